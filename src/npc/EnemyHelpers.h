#pragma once
// Steps both enemy kinds share: pointing the first direction arrow at
// themselves, facing and chasing the hero, and sinking away after death.

#include <string>

#include "platform/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
class World;
class NavMeshAgent;
class Collider;
}  // namespace engine
class GamePlayManager;

namespace enemy {

// A car, loose prop or pedestrian: what hurts an enemy that it strikes.
bool isThrownObject(const std::string& tag);
// The first entry of gpm->arrow points at `self` (the last enemy to start wins).
void pointFirstArrowAt(GamePlayManager* gpm, engine::SceneObject& self);
// The active enemy of either kind that is still alive and stands nearest `from`; nullptr when
// none is left.
engine::SceneObject* nearestAlive(const engine::World& world, const engine::Vec3& from);
// Turns `self` so its forward direction points at `faceTarget`'s origin (world
// vertical as up) and sends the agent towards `chaseTarget`.
void faceAndChase(engine::Transform& self, const engine::SceneObject& faceTarget,
                  engine::NavMeshAgent* agent, const engine::SceneObject& chaseTarget);
// Switches `sense` off once the enemy hunts the hero.
void stopSensingOnceHunting(bool playerDetected, engine::Collider* sense);
// Moves `self` down along its own vertical axis by `rate` x `dt`.
void sinkStep(engine::Transform& self, float rate, float dt);
// Starts the sinking: the body stops resting on the ground, and the object
// goes 3 s later.
void beginSinking(engine::SceneObject& self);

}  // namespace enemy
