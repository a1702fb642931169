#pragma once
// How the automatic quality level and the dynamic resolution's climb see what a
// frame costs, on each back-end.
// On the desktop the swap interval drops to 0 while it measures: frames follow
// one another at once, and the time between two is what one costs. A browser
// paces frames by its animation frames whatever the swap interval says (at 0
// the main loop turns into a timer that runs ahead of the GPU process: the page
// stops showing frames while the game's clock sees only its own share of the
// work, as WebGL draws in another process). There frames stay paced, and a
// measured frame ends by waiting until its drawing is done.

#include <chrono>

namespace engine {

class Window;

// Measuring starts (true) or ends.
void measureFrames(Window& window, bool measuring);
// At the end of a measured frame begun at `started`: the milliseconds until its
// drawing is done, or 0 where the time between frames tells it (the desktop).
double measuredFrameCost(std::chrono::steady_clock::time_point started);

}  // namespace engine
