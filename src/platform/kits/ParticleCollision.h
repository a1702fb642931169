#pragma once
// Lets the particles of the ParticleSystem on the same object touch colliders:
// each frame every living particle is tested as a small sphere, and physics
// passes at most one collision per frame on to both sides
// (Component::onParticleCollision). Triggers are not touched.

#include "platform/core/Layers.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class ParticleCollision : public Component {
 public:
  // Particle sphere radius as a share of its current size.
  float radiusScale = 0.5f;
  // Layers the particles touch (by default all but the ignore-rays layer).
  int layerMask = static_cast<int>(kDefaultRaycastLayers);

  void update() override;

  static void reflect(TypeBuilder<ParticleCollision>& t);
};

}  // namespace engine
