#pragma once
// Runs the automation driver over standard input and output.

namespace engine {
class Engine;
}

// Headless: frames advance only when requests ask for them. With a window, the
// game runs in real time and requests are handled between frames.
// `runFrame` runs one real-time frame; returns false when the window closed.
int runAutomation(engine::Engine& engine, bool headless, bool (*runFrame)(engine::Engine&));
