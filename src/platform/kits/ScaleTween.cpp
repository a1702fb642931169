/*
 * Animates the local scale from its current value to a target and then fires a completion action.
 * Every start goes through scaleTo, which resets the clock and stores the action; update advances
 * the time, seeks the tween by progress and finishes it. Tweens started from the fields complete
 * by looking up an operation by name.
 */
#include "platform/kits/ScaleTween.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;  // frame times summed in float fall short by a hair
constexpr uint16_t kSteps = 10000;  // tween length in its own (16-bit) units; driven by progress
}  // namespace

void ScaleTween::scaleTo(const Vec3& target, float seconds, std::function<void()> onComplete) {
  // Starting from the present scale lets a replacement tween carry on without a jump.
  const Vec3 from = transform().localScale();
  tween_ = tweeny::from(from.x, from.y, from.z).to(target.x, target.y, target.z).during(kSteps);
  onComplete_ = std::move(onComplete);
  elapsed_ = 0;
  // A negative time counts as 0, which completes on the next update.
  seconds_ = std::max(0.0f, seconds);
  playing_ = true;
}

void ScaleTween::play() {
  scaleTo(targetScale, duration, [this] { runCompleteOp(); });
}

void ScaleTween::start() {
  if (playOnStart) play();
}

void ScaleTween::update() {
  if (!playing_) return;
  elapsed_ += engine().clock().deltaTime();
  const bool done = elapsed_ + kTimeTolerance >= seconds_;
  // A zero duration is already done, so the division is never reached with 0. After 0.25 s of a 1
  // s tween, progress is 0.25.
  const float progress = done ? 1.0f : static_cast<float>(elapsed_ / seconds_);
  const auto& scale = tween_.seek(progress, true);
  transform().setLocalScale(Vec3(scale[0], scale[1], scale[2]));
  if (!done) return;
  playing_ = false;
  // The action may start the next tween on this component, so it runs last.
  auto action = std::move(onComplete_);
  // A moved-from std::function has an unspecified state, so it is emptied by hand. Doing this
  // after the action would erase the callback of a tween the action had just started.
  onComplete_ = {};
  if (action) action();
}

void ScaleTween::runCompleteOp() {
  // Having no operation named is a normal setup, not an error.
  if (onCompleteOp.empty()) return;
  Component* target = object().findComponent(onCompleteComponent);
  const OpInfo* op = target ? target->type().op(onCompleteOp) : nullptr;
  if (!op) {
    log().contentError(describe(), fmt::format("no operation \"{}\" on a component \"{}\" here",
                                               onCompleteOp, onCompleteComponent));
    return;
  }
  // The call returns an error text, empty on success.
  if (std::string e = op->call(*target, Json(), nullptr); !e.empty())
    log().contentError(describe(), fmt::format("\"{}\": {}", onCompleteOp, e));
}

void ScaleTween::reflect(TypeBuilder<ScaleTween>& t) {
  t.field("targetScale", &ScaleTween::targetScale)
      .field("duration", &ScaleTween::duration)
      .field("playOnStart", &ScaleTween::playOnStart)
      .field("onCompleteComponent", &ScaleTween::onCompleteComponent)
      .field("onCompleteOp", &ScaleTween::onCompleteOp)
      .op("play", &ScaleTween::play)
      .op("cancel", &ScaleTween::cancel)
      .op("isPlaying", &ScaleTween::isPlaying);
}

ScaleTween& tweenScale(SceneObject& object, const Vec3& target, float seconds,
                       std::function<void()> onComplete) {
  ScaleTween* tween = object.getComponent<ScaleTween>();
  if (!tween) tween = object.addComponent<ScaleTween>();
  tween->scaleTo(target, seconds, std::move(onComplete));
  return *tween;
}

}  // namespace engine

SKY_COMPONENT(engine::ScaleTween)
