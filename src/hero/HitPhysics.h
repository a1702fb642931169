#pragma once
// Marks a rigid body of a character that can become a ragdoll and leads back
// to the character's RagdollSystem, which adds it to every body when its scene
// starts. Objects entering the body's trigger volume are ignored.

#include "platform/core/TypeInfo.h"

class RagdollSystem;

class HitPhysics : public engine::Component {
 public:
  engine::Ref<RagdollSystem> ragdollSystem;

  static void reflect(engine::TypeBuilder<HitPhysics>& t);
};
