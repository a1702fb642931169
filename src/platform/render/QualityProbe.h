#pragma once
// Chooses the automatic quality level from frames measured in view: it skips a
// few frames after a start or a switch (programs are made at their first draw,
// batches build), takes the median of the next ones, and steps the level down
// while frames take longer than 1/60 s, or up while there is plenty of time to
// spare, until one fits. A level found too slow is not tried again in the same
// probe or in later ones. A `DownOnly` probe (a costlier scene than the one
// first measured) never climbs.

#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace engine {

class QualityProbe {
 public:
  enum class Scope { EitherWay, DownOnly };
  static constexpr int kSettleFrames = 20;    // skipped after a start or a switch
  static constexpr int kMeasuredFrames = 30;  // then measured
  static constexpr double kBudgetMs = 1000.0 / 60;
  // Too slow above this; room for the next level up below kSpareShare of the budget.
  static constexpr double kSlowShare = 1.0;
  static constexpr double kSpareShare = 0.6;

  // Starts measuring at `level`.
  void start(RenderQuality level, Scope scope);
  bool running() const { return running_; }
  // One frame drawn at `scale` (the share of the pixels), `ms` since the one
  // before. Returns the level to switch to when the measurement asks for
  // another; the probe goes on measuring there. When it settles, running() turns
  // false and reason() says why.
  std::optional<RenderQuality> frame(double ms, float scale);
  RenderQuality level() const { return level_; }
  // The settled choice and what was measured, for the log: "high: 9.8 ms a frame
  // at low, 12.1 at medium, 14.0 at high (60 fps needs at most 16.7)".
  const std::string& reason() const { return reason_; }

 private:
  void settle();

  bool running_ = false;
  Scope scope_ = Scope::EitherWay;
  RenderQuality level_ = RenderQuality::Low;
  RenderQuality ceiling_ = RenderQuality::High;  // the highest level not found too slow
  int seen_ = 0;
  std::vector<double> times_;
  std::string measured_;  // "9.8 ms a frame at low, 12.1 at medium"
  std::string reason_;
};

}  // namespace engine
