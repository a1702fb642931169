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
  // Any of the physics notifications (collisions, triggers, joint breaks, recovered
  // bodies, particles): the physics tells only components that listen.
  kHookPhysicsEvents = 1u << 3,
};

template <class T>
constexpr bool overridesPhysicsEvents() {
  return !std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)> ||
         !std::is_same_v<decltype(&T::onCollisionExit), decltype(&Component::onCollisionExit)> ||
         !std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)> ||
         !std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)> ||
         !std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)> ||
         !std::is_same_v<decltype(&T::onJointBreak), decltype(&Component::onJointBreak)> ||
         !std::is_same_v<decltype(&T::onBodyRecovered), decltype(&Component::onBodyRecovered)> ||
         !std::is_same_v<decltype(&T::onParticleCollision),
                         decltype(&Component::onParticleCollision)>;
}

template <class T>
constexpr uint32_t hookMaskOf() {
  uint32_t m = 0;
  if (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) m |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
    m |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
    m |= kHookFixedUpdate;
  if (overridesPhysicsEvents<T>()) m |= kHookPhysicsEvents;
  return m;
}

}  // namespace engine
