/*
 * Holds the steps that the melee enemy and the gunner have in common, plus a search for the
 * closest living one. The functions keep no state: callers pass in their own flags and components,
 * and missing optional ones are tolerated. After death beginSinking is called once, then sinkStep
 * on each frame until the object is removed.
 */
#include "npc/EnemyHelpers.h"

#include "cameras/MyLookAt.h"
#include "gameplay/GamePlayManager.h"
#include "npc/EnemyAI.h"
#include "npc/EnemyAI2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

namespace enemy {

bool isThrownObject(const std::string& tag) {
  return tag == Tags::Traffic || tag == Tags::Moveable || tag == Tags::Pedestrian;
}

void pointFirstArrowAt(GamePlayManager* gpm, engine::SceneObject& self) {
  if (!gpm || gpm->arrow.empty() || !gpm->arrow.front()) return;
  if (auto* look = gpm->arrow.front()->getComponent<MyLookAt>()) look->target = self.ref();
}

engine::SceneObject* nearestAlive(const engine::World& world, const engine::Vec3& from) {
  engine::SceneObject* nearest = nullptr;
  float best = 0;
  // The first candidate is taken whatever best holds. Later ones must be strictly nearer, so on a
  // tie the earlier stays, and gunners are looked at before melee enemies.
  const auto consider = [&](engine::SceneObject* o, bool dead) {
    if (dead || o->isDestroying()) return;
    const float d = glm::distance(o->transform().position(), from);
    if (!nearest || d < best) nearest = o, best = d;
  };
  for (engine::SceneObject* o : world.findAllWithTag(Tags::Enemy))
    if (auto* ai = o->getComponent<EnemyAI2>()) consider(o, ai->isDead);
  for (engine::SceneObject* o : world.findAllWithTag(Tags::Enemy2))
    if (auto* ai = o->getComponent<EnemyAI>()) consider(o, ai->isDead);
  return nearest;
}

void faceAndChase(engine::Transform& self, const engine::SceneObject& faceTarget,
                  engine::NavMeshAgent* agent, const engine::SceneObject& chaseTarget) {
  // Facing does not depend on the agent: an enemy without one still turns on the spot.
  self.lookAt(faceTarget.transform().position(), engine::kUp);
  if (agent) agent->setDestination(chaseTarget.transform().position());
}

void stopSensingOnceHunting(bool playerDetected, engine::Collider* sense) {
  // Called from update on every hunting frame; the enabled test limits the switch to the first.
  if (playerDetected && sense && sense->enabled()) sense->setEnabled(false);
}

void sinkStep(engine::Transform& self, float rate, float dt) {
  // Scaled by frame time: rate 2.5 over a 0.02 s frame lowers it 0.05 units.
  self.translate(engine::Vec3(0, -rate * dt, 0), false);
}

void beginSinking(engine::SceneObject& self) {
  // A body resting on the ground would be pushed back up as it sinks.
  if (auto* body = self.getComponent<engine::Rigidbody>()) body->setKinematic(true);
  self.world().destroy(self, 3.0f);
}

}  // namespace enemy
