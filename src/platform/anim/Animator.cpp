#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

bool Animator::declared(const std::string& name, const std::vector<std::string>& list) const {
  if (boolParameters.empty() && floatParameters.empty()) return true;
  if (std::find(list.begin(), list.end(), name) != list.end()) return true;
  log().contentError(describe(), "no animator parameter \"" + name + "\"");
  return false;
}

void Animator::setBool(const std::string& name, bool value) {
  if (declared(name, boolParameters)) bools_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::setFloat(const std::string& name, float value) {
  if (declared(name, floatParameters)) floats_[name] = value;
}

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("boolParameters", &Animator::boolParameters)
      .field("floatParameters", &Animator::floatParameters)
      .field("speed", &Animator::speed);
}

}  // namespace engine

SKY_COMPONENT(engine::Animator)
