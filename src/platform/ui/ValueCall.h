#pragma once
// A call made when a control's value changes (a slider's onValueChanged). Set
// like a button call; an operation that takes a float and is given no "arg"
// receives the new value:
//   "onValueChanged": [{"target": "Menu", "component": "MainMenu", "op": "handleMusic"},
//                      {"target": "Music", "component": "AudioSource", "op": "setVolume"}]

#include "platform/ui/Button.h"

namespace engine {

struct ValueCall : ButtonCall {};

template <>
struct FieldTraits<ValueCall> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string detail() { return "call"; }
  static Json toJson(const ValueCall& c) { return FieldTraits<ButtonCall>::toJson(c); }
  static std::string fromJson(ValueCall& c, const Json& j, const RefResolver* r) {
    return callFromJson(c, j, r, true);
  }
};

// Runs `call` with `value` where it takes the value; an error text, empty on success.
std::string runValueCall(const ValueCall& call, float value);

}  // namespace engine
