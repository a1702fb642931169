#pragma once
// An interface button. Each click runs its calls: an operation by name on a
// component of a target object, with an optional argument, as set in the scene:
//   "onClick": [{"target": "GameManager", "component": "GamePlayManager",
//                "op": "pauseGame"}, {"target": "...", "component": "...", "op": "setLevel", "arg": 3}]

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace engine {

struct ButtonCall {
  Ref<SceneObject> target;
  std::string component;
  std::string op;
  Json arg;  // null: no argument
};

template <>
struct FieldTraits<ButtonCall> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string detail() { return "call"; }
  static Json toJson(const ButtonCall& c);
  static std::string fromJson(ButtonCall& c, const Json& j, const RefResolver* r);
};

class Button : public Component {
 public:
  std::vector<ButtonCall> onClick;
  bool interactable = true;

  // Whether a player could press it now: active, enabled and interactable.
  bool clickable() const;
  // Runs the calls in order (what a completed press does). Refused when not clickable.
  bool click();
  uint64_t clickCount() const { return clicks_; }

  static void reflect(TypeBuilder<Button>& t);

 private:
  uint64_t clicks_ = 0;
};

// Runs `call` now; returns an error text, empty on success.
std::string runButtonCall(const ButtonCall& call);

}  // namespace engine
