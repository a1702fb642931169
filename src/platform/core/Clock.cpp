/*
 * Advances scaled and unscaled time once per frame.
 */
#include "platform/core/Clock.h"

#include <cmath>

namespace engine {

void Clock::setTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) timeScale_ = scale;
}

void Clock::beginFrame(float unscaledDt) {
  ++frame_;
  unscaledDeltaTime_ = unscaledDt;
  // Uses the scale as it is now, so a later change counts from the next frame.
  deltaTime_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += deltaTime_;
}

}  // namespace engine
