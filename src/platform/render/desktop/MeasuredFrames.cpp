/*
 * Measures frames by pausing vsync; the cost query returns 0 whatever time is passed.
 */
#include "platform/render/MeasuredFrames.h"

#include "platform/render/Window.h"

namespace engine {

void measureFrames(Window& window, bool measuring) {
  window.pauseVsync(measuring);
}

double measuredFrameCost(std::chrono::steady_clock::time_point) {
  return 0;
}

}  // namespace engine
