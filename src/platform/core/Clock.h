#pragma once
// The game clock. Scaled values stop while the time scale is 0; unscaled ones do not.
// Inside fixedUpdate, deltaTime() is the fixed step.

#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;

  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  float timeScale() const { return timeScale_; }
  // Negative or non-finite scales are refused (kept as they were).
  void setTimeScale(float scale);
  uint64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }

  // --- frame loop ---------------------------------------------------------
  void beginFrame(float unscaledDt);
  void setInFixedStep(bool v) { inFixedStep_ = v; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
