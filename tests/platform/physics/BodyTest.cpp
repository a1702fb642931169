/*
 * Drives rigid bodies through explosions, gravity, kinematic switches, force modes, lost or
 * non-finite states, high speed and a zero mass, and checks where they end up. Apart from the
 * direct calls to explosionForce, the tests build bodies with the PhysicsTest helpers, step,
 * change something, step again and read velocity, position or the log. The expected numbers rest
 * on the fixture's 0.02 s step, so a different step length would invalidate them.
 */
#include "platform/core/Log.h"
#include "platform/physics/ExplosionForce.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ExplosionForceFallsOffLinearlyAndScalesWithMass) {
  // Change of speed over one 0.02 s step: force * (1 - d / radius) * 0.02 / mass.
  struct Case {
    float distance, mass, expectedSpeed;
  };
  // At distance 5 and mass 2 the formula gives 1000 * 0.5 * 0.02 / 2 = 5. The last two cases sit
  // on and beyond the radius: without a floor at zero, distance 15 would give a factor of -0.5 and
  // pull the body inwards at 10 m/s.
  const Case cases[] = {{2, 1, 16}, {2, 4, 4}, {5, 2, 5}, {9, 10, 0.2f}, {10, 1, 0}, {15, 1, 0}};
  std::vector<Rigidbody*> bodies;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Spread along different directions so no two bodies touch.
    const float angle = glm::radians(40.0f * i);
    const Vec3 at = Vec3(std::sin(angle), 0, std::cos(angle)) * cases[i].distance;
    bodies.push_back(
        &body(box("b" + std::to_string(i), at + Vec3(0, 50, 0), Vec3(0.2f)), cases[i].mass, false));
  }
  step();
  // The bodies ignore gravity and share the centre's height of 50, so whatever velocity they have
  // after the next step comes from this push and lies in the horizontal plane.
  for (Rigidbody* b : bodies) b->addExplosionForce(1000, {0, 50, 0}, 10);
  step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Vec3 v = bodies[i]->velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-3f) << "case " << i;
    // The cases at rest have no direction to check: normalising a zero vector gives NaN, which
    // would fail the comparison.
    if (cases[i].expectedSpeed > 0) {
      const Vec3 away = glm::normalize(bodies[i]->transform().position() - Vec3(0, 50, 0));
      // A dot product above 0.999 allows the push to be about 2.5 degrees off the line from the
      // centre.
      EXPECT_GT(glm::dot(glm::normalize(v), away), 0.999f) << "case " << i;
    }
  }
}

TEST(ExplosionForceTest, UpwardsModifierLiftsAndBadInputPushesNothing) {
  // The direction is as if the centre lay 5 lower: (5, 0, 0) - (0, -5, 0) = (5, 5, 0), which is 45
  // degrees up. The strength still uses the real distance of 5, so 100 * (1 - 5 / 10) = 50; the
  // lowered centre would be 7.07 away and give about 29.
  const Vec3 lifted = explosionForce(100, {0, 0, 0}, 10, 5, {5, 0, 0});
  EXPECT_NEAR(glm::length(lifted), 50, 1e-4f);  // strength from the true distance
  EXPECT_NEAR(glm::normalize(lifted).y, std::sin(glm::radians(45.0f)), 1e-4f);
  // A zero radius would divide by zero in the falloff, and NAN would spread through the product.
  // Comparing with Vec3(0) catches both, since NaN equals nothing.
  EXPECT_EQ(explosionForce(100, {0, 0, 0}, 0, 0, {1, 0, 0}), Vec3(0));
  EXPECT_EQ(explosionForce(NAN, {0, 0, 0}, 10, 0, {1, 0, 0}), Vec3(0));
  EXPECT_EQ(explosionForce(100, {0, 0, 0}, 10, 0, {0, 0, 0}),
            Vec3(0, 100, 0));  // at the centre: up
}

TEST_F(PhysicsTest, GravityAndKinematicSwitches) {
  Rigidbody& floating = body(box("Floating", {0, 10, 0}, Vec3(1)), 1, false);
  Rigidbody& held = body(box("Held", {5, 10, 0}, Vec3(1)));
  held.isKinematic = true;  // a field write takes effect at the next step
  step(25);
  EXPECT_NEAR(floating.transform().position().y, 10, 1e-4f);
  EXPECT_NEAR(held.transform().position().y, 10, 1e-4f);
  floating.setUseGravity(true);
  held.setKinematic(false);
  step(25);  // 0.5 s of free fall: about 1.2 m
  // Stepped integration falls slightly further than the exact formula: 9.81 * 0.02 * 0.02 * (1 + 2
  // + ... + 25) is 1.275 m against 1.226 m, which the tolerance of 0.1 covers.
  EXPECT_NEAR(floating.transform().position().y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(held.transform().position().y, floating.transform().position().y, 1e-3f);
  held.setKinematic(true);
  const float y = held.transform().position().y;
  step(10);
  // Exact equality is meant here: once kinematic, the body may not drift at all, and the speed it
  // gained while falling must be gone.
  EXPECT_EQ(held.transform().position().y, y);
  EXPECT_EQ(held.velocity(), Vec3(0));
}

TEST_F(PhysicsTest, ForceModesAndFrozenRotation) {
  Rigidbody& a = body(box("A", {0, 10, 0}, Vec3(1)), 2, false);
  Rigidbody& b = body(box("B", {5, 10, 0}, Vec3(1)), 2, false);
  step();
  a.addForce({100, 0, 0});                           // 100 N over 0.02 s on 2 kg
  b.addForce({3, 0, 0}, ForceMode::VelocityChange);  // at once, ignoring mass
  // Read before any step, because a velocity change shows immediately, while the force on the
  // other body is checked after the step that applies it: 100 * 0.02 / 2 = 1.
  EXPECT_NEAR(b.velocity().x, 3, 1e-5f);
  step();
  EXPECT_NEAR(a.velocity().x, 1, 1e-4f);
  a.setFreezeRotation(true);
  a.addTorque({0, 50, 0}, ForceMode::Impulse);
  // The same torque on the unfrozen body is the control: it shows that the impulse is strong
  // enough to spin a box of this size and mass.
  b.addTorque({0, 50, 0}, ForceMode::Impulse);
  step();
  EXPECT_EQ(a.angularVelocity(), Vec3(0));
  EXPECT_GT(b.angularVelocity().y, 1);
}

TEST_F(PhysicsTest, KinematicBodyParentedToMovingObjectIsCarriedAndPushes) {
  SceneObject& camera = world().create("Camera");
  SceneObject& held = box("Held", {0, 1, 3}, Vec3(1), &camera);
  body(held).isKinematic = true;
  SceneObject& ball = world().create("Ball");
  ball.transform().setPosition({20, 1, 3});
  ball.addComponent<SphereCollider>()->radius = 0.5f;
  Rigidbody& ballBody = body(ball, 1, false);
  step();
  for (int i = 0; i < 40; ++i) {
    // Forty moves of 0.5 m take the box from x = 0 to x = 20, where the ball started, so it has to
    // run into the ball on the way.
    camera.transform().translate({0.5f, 0, 0}, true);  // 25 m/s towards the ball
    step();
  }
  RaycastHit hit;
  // The ray drops at the box's final place. If the physics body had stayed behind at x = 0, the
  // ray would not meet it.
  ASSERT_TRUE(physics().raycast({20, 10, 3}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), &held);   // the body is where its parent carried it
  EXPECT_GT(ballBody.velocity().x, 5);  // and it shoved the ball on its way
}

TEST_F(PhysicsTest, BodyLeavingTheWorldIsBroughtBackAndGoesOnOrGoingNonFiniteIsStopped) {
  physics().setWorldBounds(100);
  SceneObject& o = box("Runaway", {0, 10, 0}, Vec3(1));
  Rigidbody& runaway = body(o, 1, false);
  auto* told = o.addComponent<Recorder>();
  step();
  // 10000 m/s for 0.02 s is 200 m, twice the bound of 100.
  runaway.setVelocity({0, 0, 10000});  // out of bounds within one step
  const Vec3 before = runaway.transform().position();
  step();
  EXPECT_LT(glm::length(runaway.transform().position() - before), 0.01f)
      << "back at its last valid place";
  EXPECT_EQ(runaway.velocity(), Vec3(0));
  EXPECT_EQ(told->count("bodyRecovered"), 1);
  // Here find gives a position in the log, so a result of 0 or more means the text is there.
  EXPECT_GE(log().find("Runaway (Rigidbody): it left the world's bounds; brought back to its "
                       "last valid place (0.0, "),
            0);
  runaway.addForce({0, 0, 50});
  step(10);
  EXPECT_GT(runaway.velocity().z, 0.1f) << "simulated again: a push moves it";
  EXPECT_EQ(told->count("bodyRecovered"), 1);

  Rigidbody& poisoned = body(box("Poisoned", {5, 10, 0}, Vec3(1)), 1, false);
  step();
  // Non-finite values go in by three routes, velocity, force and transform, and none of them may
  // reach the position read below.
  poisoned.setVelocity({NAN, 0, 0});
  poisoned.addForce({0, INFINITY, 0});
  poisoned.transform().setPosition({NAN, 0, 0});
  step(3);
  const Vec3 q = poisoned.transform().position();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  EXPECT_NEAR(q.y, 10, 1e-4f);
  EXPECT_GE(log().find("Poisoned (Rigidbody): refused a non-finite velocity"), 0);
}

TEST_F(PhysicsTest, FastBodyDoesNotTunnelThroughThinWall) {
  box("Wall", {0, 5, 10}, {10, 10, 0.1f});
  SceneObject& bullet = world().create("Bullet");
  bullet.transform().setPosition({0, 5, 0});
  bullet.addComponent<SphereCollider>()->radius = 0.05f;
  Rigidbody& b = body(bullet, 0.01f, false);
  step();
  // The unhindered path would be z = 0, 8, 16, so no step ends inside the 0.1 m wall at z = 10. A
  // check of end positions alone would miss it.
  b.setVelocity({0, 0, 400});  // 8 m per step
  step(5);
  EXPECT_LT(bullet.transform().position().z, 10);
}

TEST_F(PhysicsTest, BadMassIsReportedAndReplaced) {
  Rigidbody& b = body(box("Weightless", {0, 10, 0}, Vec3(1)), 0);
  step(2);
  EXPECT_GE(log().find("field \"mass\": must be above 0, got 0"), 0);
  // The replacement is written back to the field. Bullet treats a mass of 0 as a static body, so
  // the fall checked next shows that the new mass reached the simulation too.
  EXPECT_EQ(b.mass, 1);
  EXPECT_LT(b.transform().position().y, 10);
}

}  // namespace
}  // namespace physics_test
