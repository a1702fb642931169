#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace engine {

float Input::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::beginFrame(Engine& engine) {
  frame_ = engine.clock().frameCount();
  for (States* s : {&buttons_, &keys_})
    for (auto& [name, st] : *s)
      if (st.pendingEdge) {
        st.pendingEdge = false;
        st.changedFrame = frame_;
      }
}

bool Input::held(const States& s, const std::string& n) const {
  auto it = s.find(n);
  return it != s.end() && it->second.down;
}

bool Input::pressedNow(const States& s, const std::string& n) const {
  auto it = s.find(n);
  return it != s.end() && it->second.down && it->second.changedFrame == frame_ && frame_ != 0;
}

bool Input::releasedNow(const States& s, const std::string& n) const {
  auto it = s.find(n);
  return it != s.end() && !it->second.down && it->second.changedFrame == frame_ && frame_ != 0;
}

void Input::set(States& s, const std::string& n, bool down) {
  State& st = s[n];
  if (st.down == down) return;
  st.down = down;
  st.pendingEdge = true;
}

}  // namespace engine

#include "platform/core/SubsystemRegistry.h"
SKY_SUBSYSTEM(engine::kOrderInput,
              [](const engine::EngineOptions&) { return std::make_unique<engine::Input>(); })
