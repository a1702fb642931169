/*
 * Sets up the world that an enemy needs before it can start, and offers helpers to place the hero,
 * build an enemy's body and make the things that strike it. SetUp runs before each test and ends
 * with the controller, which is given the hero and the arrow. The objects live in the engine's
 * world, and the fixture keeps plain pointers to them. The helpers create new objects on every
 * call and remove none, so a test that repeats a case destroys its own.
 */
#pragma once
// A flat street with a navigation mesh, the hero (tag "Player", a capsule on a
// dynamic body, Player with health 3) and a gameplay controller that names the
// hero and one direction arrow. Enemies are assembled in code from the
// components under test.

#include <gtest/gtest.h>

#include "cameras/MyLookAt.h"
#include "gameplay/GamePlayManager.h"
#include "hero/Player.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

class EnemyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset();
    engine::NavGeometry g;
    // The box reaches from -1 to 0 in height, and so does the collider below, 1 high and centred
    // on -0.5. Keep the two level, or agents and bodies would stand at different heights.
    g.addBox({-60, -1, -60}, {60, 0, 60});
    ASSERT_TRUE(engine->subsystem<engine::Navigation>()->build(g));
    engine::SceneObject& ground = world().create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>()->size = {120, 1, 120};

    hero = &world().create("Hero");
    hero->setTag("Player");
    auto* body = hero->addComponent<engine::Rigidbody>();
    body->mass = 70;
    // Keeps the capsule upright when it is pushed.
    body->freezeRotation = true;
    auto* capsule = hero->addComponent<engine::CapsuleCollider>();
    // Half of the 1.8 height, which puts the foot of the capsule at the object's origin, so a
    // position at height 0 stands on the street.
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    heroHealth = hero->addComponent<Player>();

    arrow = &world().create("Arrow");
    arrow->transform().setPosition({0, 0, -40});
    arrow->addComponent<MyLookAt>();
    engine::SceneObject& manager = world().create("GameManager");
    gpm = manager.addComponent<GamePlayManager>();
    gpm->player = hero;
    // A starting enemy sets the target of the first arrow, so the entry is put in before any enemy
    // exists.
    gpm->arrow.push_back(arrow->ref());
  }
  void TearDown() override { GameConstants::reset(); }

  engine::World& world() { return engine.world(); }
  void placeHero(engine::Vec3 at) {
    hero->transform().setPosition(at);
    // A moved body would keep the velocity it had, so it is stopped to stay where the test puts
    // it.
    if (auto* b = hero->getComponent<engine::Rigidbody>()) b->stop();
  }
  // An enemy root at `at`: a kinematic capsule body, an animator with the
  // parameters both AIs set, an agent and a health bar of `health`.
  engine::SceneObject& enemyBody(const char* name, engine::Vec3 at, float health) {
    engine::SceneObject& o = world().create(name);
    o.transform().setPosition(at);
    auto* body = o.addComponent<engine::Rigidbody>();
    body->mass = 70;
    body->isKinematic = true;
    body->freezeRotation = true;
    auto* capsule = o.addComponent<engine::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    o.addComponent<engine::Animator>();
    // The agent moves the enemy but leaves its facing to the AI.
    o.addComponent<engine::NavMeshAgent>()->updateRotation = false;
    auto* bar = world().create(std::string(name) + "Bar").addComponent<engine::Slider>();
    // The range is set first, so that the full health lies inside it when the value is set.
    bar->maxValue = health;
    bar->setValue(health);
    // Bars stay in the order of creation, so the last one belongs to the newest enemy only until
    // the next call.
    bars.push_back(bar);
    return o;
  }
  // The object must have an animator, as there is no check.
  bool param(engine::SceneObject& o, const char* name) {
    return o.getComponent<engine::Animator>()->getBool(name);
  }
  // Fills in nothing but the other object. A handler that also reads contacts or speed would see
  // the defaults of the collision.
  engine::Collision struckBy(const char* tag) {
    engine::SceneObject& thing = world().create(std::string("Thrown") + tag);
    thing.setTag(tag);
    engine::Collision c;
    c.other = &thing;
    return c;
  }
  engine::SceneObject& tagged(const char* name, const char* tag) {
    engine::SceneObject& o = world().create(name);
    o.setTag(tag);
    return o;
  }

  // Owns the world that the pointers below lead into, so they are of no use beyond a single test.
  testing_support::TestEngine engine;
  engine::SceneObject* hero = nullptr;
  engine::SceneObject* arrow = nullptr;
  Player* heroHealth = nullptr;
  GamePlayManager* gpm = nullptr;
  std::vector<engine::Slider*> bars;
};
