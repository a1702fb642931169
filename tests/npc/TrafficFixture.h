#pragma once
// Traffic cars built as the city's car prefab builds them (kinematic body, a
// sensor reaching ahead on a child, a path mover, turning wheels) in the gameplay test
// scene, and a hero body that walks in and out of their sensors.

#include "gameplay/GamePlayFixture.h"
#include "npc/StraightTraffic.h"
#include "npc/Traffic.h"
#include "platform/kits/CarController.h"
#include "platform/kits/ConstantMotion.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

class TrafficFixture : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    play(9);  // placement only: nothing else runs
    hero = engine.world().findPath("Hero");
    auto* body = hero->addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* capsule = hero->addComponent<engine::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    place({100, 0, 100});
  }

  // A car driving north (+z) from (x, 0, z) at `speed`.
  Traffic& car(const std::string& name, float x, float z, float speed = 9) {
    engine::SceneObject& o = engine.world().create(name);
    o.setTag("Traffic");
    o.transform().setPosition({x, 0, z});
    auto* body = o.addComponent<engine::Rigidbody>();
    body->mass = 1200;
    body->isKinematic = true;
    auto* shell = o.addComponent<engine::BoxCollider>();
    shell->center = {0, 0.95f, 0};
    shell->size = {2, 1.5f, 4.4f};
    engine::SceneObject& sensorObject = engine.world().create("Sensor", &o);
    sensorObject.setLayer(engine::kIgnoreRaycastLayer);
    auto* sensor = sensorObject.addComponent<engine::BoxCollider>();
    sensor->isTrigger = true;
    sensor->center = {0, 1, 1.5f};
    sensor->size = {4.5f, 2.5f, 7.5f};
    o.addComponent<engine::CarController>()->setEnabled(false);
    auto* mover = o.addComponent<engine::SplinePathMover>();
    mover->points = {{x, 0, z}, {x, 0, z + 500}};
    mover->speed = speed;
    o.addComponent<StraightTraffic>();
    engine::SceneObject& wheel = engine.world().create("Wheel", &o);
    wheel.addComponent<engine::ConstantMotion>()->angularVelocity = {360, 0, 0};
    auto* traffic = o.addComponent<Traffic>();
    traffic->gpm = gpm;
    return *traffic;
  }
  void place(engine::Vec3 p) { hero->transform().setPosition(p); }
  float z(const Traffic& t) const { return t.transform().position().z; }
  bool moving(const Traffic& t) const {
    auto* mover = t.getComponent<engine::SplinePathMover>();
    return !t.isStopped && mover->isMoving() && !mover->isPaused();
  }
  // Steps frames until `done` holds (at most `seconds`); the seconds it took.
  template <class F>
  double until(F done, double seconds = 20) {
    const double t0 = engine->clock().time();
    while (!done() && engine->clock().time() - t0 < seconds) engine.step();
    return engine->clock().time() - t0;
  }

  engine::SceneObject* hero = nullptr;
};
