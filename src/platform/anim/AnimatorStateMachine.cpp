/*
 * Steps one animator graph through time: each advance picks at most one transition, moves the
 * current state and any state blending out, collects the events they pass, then moves the blend
 * on. A state's time is never wrapped, so exit times and event loops can be counted from it;
 * clipTime turns it into a time in the clip. The blend lives in source_, blendTime_ and
 * blendDuration_, which play, start and the end of advance reset together. Collected events point
 * into the graph, so they last only as long as it does.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A single frame never fires one event more often than this, however long the frame.
constexpr int kMaxLoopsPerFrame = 64;

}  // namespace

bool AnimatorParameterView::getBool(const std::string& name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

float AnimatorParameterView::getFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorGraph> graph)
    : graph_(std::move(graph)) {
  current_.state = graph_->entry;
}

void AnimatorStateMachine::play(int state) {
  if (state < 0 || state >= static_cast<int>(graph_->states.size())) return;
  current_ = {state, 0, true};
  source_ = {};
  blendTime_ = blendDuration_ = 0;
}

float AnimatorStateMachine::blendWeight() const {
  return blending() ? std::clamp(blendTime_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
}

float AnimatorStateMachine::clipTime(const StatePlayback& p) const {
  const AnimatorState& s = graph_->states[p.state];
  return s.clip ? s.clip->clipTime(p.time, s.loop) : 0.0f;
}

float AnimatorStateMachine::normalizedTime() const {
  const float length = graph_->states[current_.state].length();
  return length > 0 ? static_cast<float>(current_.time / length) : 1.0f;
}

bool AnimatorStateMachine::transitionAllowed(const AnimatorTransition& t,
                                             const AnimatorParameterView& params) const {
  // An any-state transition to the state already playing is refused; otherwise it would restart
  // that state every frame while its conditions held.
  if (t.from == AnimatorTransition::kAnyState ? t.to == current_.state : t.from != current_.state)
    return false;
  // Loops count here: an exit time of 1.5 passes halfway through the second loop. A state of zero
  // length reads as 1.
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  using Test = AnimatorCondition::Test;
  for (const AnimatorCondition& c : t.conditions) {
    const bool holds = c.test == Test::IsTrue    ? params.getBool(c.parameter)
                       : c.test == Test::IsFalse ? !params.getBool(c.parameter)
                       : c.test == Test::Above   ? params.getFloat(c.parameter) > c.threshold
                                                 : params.getFloat(c.parameter) < c.threshold;
    if (!holds) return false;
  }
  return true;
}

bool AnimatorStateMachine::start(const AnimatorTransition& t) {
  bool fromHeldPose = false;
  if (t.blend <= 0) {
    // A zero blend clears the source, so the new state shows at full weight at once.
    source_ = {};
  } else if (blending()) {
    // One source cannot stand for a mix of two states, so an interrupted blend leaves it empty and
    // asks the caller, through the return value, to blend from its last pose.
    source_ = {};
    fromHeldPose = true;
  } else {
    source_ = current_;
  }
  current_ = {t.to, 0, true};
  blendTime_ = 0;
  blendDuration_ = t.blend;
  return fromHeldPose;
}

bool AnimatorStateMachine::advance(float dt, const AnimatorParameterView& params,
                                   std::vector<const AnimatorEvent*>& fired) {
  bool fromHeldPose = false;
  // Graph order is priority: the first transition allowed wins.
  for (const AnimatorTransition& t : graph_->transitions) {
    if (transitionAllowed(t, params)) {
      fromHeldPose = start(t);
      break;
    }
  }
  if (source_.state >= 0) advanceState(source_, dt, params, fired);
  advanceState(current_, dt, params, fired);
  if (blending()) {
    blendTime_ += dt;
    // With a blend of 0.25 and dt of 0.1 the weight reads 0.4, then 0.8, then the third step ends
    // the blend.
    if (blendTime_ >= blendDuration_) {
      source_ = {};
      blendTime_ = blendDuration_ = 0;
    }
  }
  return fromHeldPose;
}

void AnimatorStateMachine::advanceState(StatePlayback& p, float dt,
                                        const AnimatorParameterView& params,
                                        std::vector<const AnimatorEvent*>& fired) {
  const AnimatorState& s = graph_->states[p.state];
  float speed = s.speed;
  if (!s.speedParameter.empty()) speed *= params.getFloat(s.speedParameter);
  const double before = p.time;
  // A negative speed holds the state still, as does a speed parameter that is missing.
  p.time += static_cast<double>(dt) * std::max(speed, 0.0f);
  const bool fresh = p.fresh;
  p.fresh = false;
  const double length = s.length();
  for (const AnimatorEvent& e : s.events) {
    if (!s.loop || length <= 0) {
      // A clip that does not loop passes each point once, then holds at its end.
      const double lo = fresh ? -1.0 : std::min(before, length);
      if (e.time > lo && e.time <= std::min(p.time, length)) fired.push_back(&e);
      continue;
    }
    const double lo = fresh ? -1e-9 : before;
    // First loop whose event lies after `lo`. With length 2, event 0.5 and a step from 1.9 to 4.6,
    // k starts at 1 and the event fires for 2.5 and 4.5.
    double k = std::floor((lo - e.time) / length) + 1;
    for (int n = 0; n < kMaxLoopsPerFrame && e.time + k * length <= p.time; ++n, ++k)
      fired.push_back(&e);
  }
}

}  // namespace engine
