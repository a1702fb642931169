/*
 * Exposes the ragdoll link as a field and registers the component.
 */
#include "hero/HitPhysics.h"

#include "hero/RagdollSystem.h"

void HitPhysics::reflect(engine::TypeBuilder<HitPhysics>& t) {
  t.field("ragdollSystem", &HitPhysics::ragdollSystem);
}

SKY_COMPONENT(HitPhysics)
