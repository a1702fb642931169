#pragma once
// Bullet's dispatcher, but a trigger box and a body made of boxes are only
// tested for overlap: a trigger needs to know that it touches, not where, and
// working out box-against-box contact points (a crowd of cars' sensors against
// the cars round them) costs many times the test. Internal to the physics library.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class Collider;

// A trigger and a collider it touched in the last step, found without contact points.
struct TriggerTouch {
  Collider* trigger = nullptr;
  Collider* other = nullptr;
};

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* configuration);
  // Filled during a step (what touches what after it), emptied by the reader.
  std::vector<TriggerTouch> touches;
};

}  // namespace engine
