#pragma once
// An animator's state machine as data: its parameters, its states (each
// playing one clip) and the transitions between them. Read from
// content/animators/<Name>.json by AnimatorGraphFile; the format is in
// docs/animation.md.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

// A call of an operation on the animator's object when the clip reaches `time`.
struct AnimatorEvent {
  float time = 0;  // seconds of clip time
  std::string op;
  nlohmann::json arg;  // null: the operation takes no argument
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state animates nothing
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying `speed`; empty for none
  bool loop = false;
  std::vector<AnimatorEvent> events;  // by rising time

  float length() const { return clip ? clip->length() : 0; }
};

struct AnimatorCondition {
  enum class Test { IsTrue, IsFalse, Above, Below };
  std::string parameter;
  Test test = Test::IsTrue;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  std::optional<float> exitTime;              // normalised time of `from` it waits for
  float blend = 0.25f;                        // seconds
};

struct AnimatorGraph {
  std::string name;
  std::map<std::string, bool> boolParameters;  // with their starting values
  std::map<std::string, float> floatParameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in file order; any-state ones are tried first
  int entry = 0;

  // Index of the state called `name`; -1 when none.
  int stateIndex(const std::string& name) const;
};

}  // namespace engine
