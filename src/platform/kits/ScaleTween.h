#pragma once
// Scales its object (local scale) from where it is to a target over a time of
// scaled game time, with the tween library's default (linear) easing, then runs
// a completion action once: a C++ callback, or an operation by name on one of
// the object's components (the `onComplete…` fields). Starting a new tween
// replaces the running one, whose completion then never runs. A disabled or
// time-scale-0 tween holds.
//   engine::tweenScale(object, engine::Vec3(1.2f), 1.0f, [this] { scaleDown(); });

// tweeny uses the fixed-width integers without including <cstdint>.
#include <cstdint>

#include <tweeny/tweeny.h>

#include <functional>
#include <string>

#include "platform/core/TypeInfo.h"

namespace engine {

class ScaleTween : public Component {
 public:
  Vec3 targetScale{1};
  float duration = 1;               // seconds
  bool playOnStart = false;         // play() when the component starts
  std::string onCompleteComponent;  // type name of a component on this object
  std::string onCompleteOp;         // its operation (no argument) run on completion

  // Tweens to `target` over `seconds`, then calls `onComplete` (may be empty).
  void scaleTo(const Vec3& target, float seconds, std::function<void()> onComplete = {});
  // scaleTo(targetScale, duration) with the operation named by the fields.
  void play();
  // Ends the running tween where it is, without its completion.
  void cancel() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  void start() override;
  void update() override;

  static void reflect(TypeBuilder<ScaleTween>& t);

 private:
  void runCompleteOp();

  tweeny::tween<float, float, float> tween_;
  std::function<void()> onComplete_;
  double elapsed_ = 0;
  double seconds_ = 0;
  bool playing_ = false;
};

// The object's ScaleTween (added when it has none), started with scaleTo.
ScaleTween& tweenScale(SceneObject& object, const Vec3& target, float seconds,
                       std::function<void()> onComplete = {});

}  // namespace engine
