#pragma once
// Which per-frame hooks a component type overrides, found at compile time, so
// the frame loop skips components for hooks they do not use.

#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"

namespace engine {

enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
};

template <class T>
constexpr uint32_t hookMaskOf() {
  uint32_t m = 0;
  if (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) m |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
    m |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
    m |= kHookFixedUpdate;
  return m;
}

}  // namespace engine
