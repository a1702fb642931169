#pragma once
// Runs the automation driver over standard input and output.

#include <filesystem>

namespace engine {
class Engine;
}

// Headless: frames advance only when requests ask for them. With a window, the
// game runs in real time and requests are handled between frames.
// `runFrame` runs one real-time frame; returns false when the window closed.
// With `record` set, every request line is appended to that file as it arrives: fed to a
// game started with the same options, the file replays the run.
int runAutomation(engine::Engine& engine, bool headless, bool (*runFrame)(engine::Engine&),
                  const std::filesystem::path& record = {});
