/*
 * Supplies the ground work of the physics tests: an engine with a fixed frame time, short helpers
 * that put boxes and bodies into its world, and a log of notifications. A test builds its scene,
 * attaches a Recorder where it wants to listen, calls step, and compares the recorded lines. The
 * references the helpers return point to objects and components held by the world, so they must
 * not be used once the object is destroyed.
 */
#pragma once
// A headless engine stepping exactly one 0.02 s physics step per frame, with
// helpers to build bodies and a component that records what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

namespace physics_test {

using namespace engine;

// Lines like "triggerEnter Ball" for every notification.
class Recorder : public Component {
 public:
  std::vector<std::string> heard;
  std::vector<Collision> collisions;  // contacts valid only in the hook; kept here by copy
  float breakForce = 0;

  void onCollisionEnter(const Collision& c) override {
    heard.push_back("collisionEnter " + c.other->name());
    collisions.push_back(c);
  }
  void onCollisionExit(const Collision& c) override {
    heard.push_back("collisionExit " + c.other->name());
  }
  void onTriggerEnter(SceneObject& o) override { heard.push_back("triggerEnter " + o.name()); }
  void onTriggerStay(SceneObject& o) override { heard.push_back("triggerStay " + o.name()); }
  void onTriggerExit(SceneObject& o) override { heard.push_back("triggerExit " + o.name()); }
  void onJointBreak(float force) override {
    heard.push_back("jointBreak");
    breakForce = force;
  }
  void onParticleCollision(SceneObject& o) override { heard.push_back("particle " + o.name()); }
  void onBodyRecovered() override { heard.push_back("bodyRecovered"); }
  // Compares whole lines, so the other object's name has to be included: "triggerEnter" alone
  // finds nothing.
  int count(const std::string& line) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), line));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Many expected values are worked out from this frame time, such as 25 steps for 0.5 s.
  testing_support::TestEngine engine{{.frameTime = 0.02f}};

  Physics& physics() { return *engine->subsystem<Physics>(); }
  World& world() { return engine.world(); }

  // The position is in world space even with a parent, because it is set after the object has been
  // attached.
  SceneObject& box(const std::string& name, Vec3 position, Vec3 size,
                   SceneObject* parent = nullptr) {
    SceneObject& o = world().create(name, parent);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>()->size = size;
    return o;
  }
  // Mass and gravity are plain field writes that the simulation picks up at the next step.
  Rigidbody& body(SceneObject& o, float mass = 1, bool gravity = true) {
    auto* b = o.addComponent<Rigidbody>();
    b->mass = mass;
    b->useGravity = gravity;
    return *b;
  }
  // One metre thick and centred at -0.5, so that its top is at y = 0 and heights in the tests can
  // be read directly.
  SceneObject& ground() { return box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
  void step(int frames = 1) { engine.step(frames); }
};

}  // namespace physics_test
