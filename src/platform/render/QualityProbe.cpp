#include "platform/render/QualityProbe.h"

#include <fmt/format.h>
#include <algorithm>

namespace engine {

void QualityProbe::start(RenderQuality level, Scope scope) {
  running_ = true;
  scope_ = scope;
  level_ = std::min(level, ceiling_);
  seen_ = 0;
  times_.clear();
  measured_.clear();
}

std::optional<RenderQuality> QualityProbe::frame(double ms, float scale) {
  if (!running_ || ++seen_ <= kSettleFrames) return std::nullopt;
  times_.push_back(ms);
  if (static_cast<int>(times_.size()) < kMeasuredFrames) return std::nullopt;
  // The median: a frame held up by something else on the machine does not count.
  std::nth_element(times_.begin(), times_.begin() + kMeasuredFrames / 2, times_.end());
  const double median = times_[kMeasuredFrames / 2];
  measured_ += fmt::format("{}{:.1f}{} at {}", measured_.empty() ? "" : ", ", median,
                           measured_.empty() ? " ms a frame" : "", qualityName(level_));
  seen_ = 0;
  times_.clear();
  const int at = static_cast<int>(level_);
  if (median > kBudgetMs * kSlowShare && level_ != RenderQuality::Low) {
    ceiling_ = static_cast<RenderQuality>(at - 1);
    level_ = ceiling_;
    return level_;
  }
  // Only a frame drawn at full size shows what the level costs there.
  if (median < kBudgetMs * kSpareShare && scale >= 1 && scope_ == Scope::EitherWay &&
      level_ < ceiling_) {
    level_ = static_cast<RenderQuality>(at + 1);
    return level_;
  }
  settle();
  return std::nullopt;
}

void QualityProbe::settle() {
  running_ = false;
  reason_ = fmt::format("{}: {} (60 fps needs at most {:.1f})", qualityName(level_), measured_,
                        kBudgetMs);
}

}  // namespace engine
