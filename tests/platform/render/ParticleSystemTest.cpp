/*
 * Checks how many particles a system emits and when they die, how they move, their colour and size
 * over their life, the shapes they start from, repeatable seeds and access by reflection. Most
 * tests take a stopped, empty system from make, change its settings, then emit or play and step
 * the engine at 60 frames per second. Counts and distances follow from rate, lifetime and speed,
 * whose ranges have equal ends in make so that chance plays no part in them.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& make(bool playOnAwake = false) {
    SceneObject& o = e.world().create("Fx");
    auto* p = o.addComponent<ParticleSystem>();
    // Settings before awake need the field setters; awake already ran, so play by hand.
    p->playOnAwake = playOnAwake;
    // Awake has already run with the default settings, so whatever it started is stopped and
    // removed before the known values go in.
    p->stop();
    p->clear();
    p->rateOverTime = 10;
    p->lifetime = {1, 1};
    p->speed = {2, 2};
    return *p;
  }
  TestEngine e;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  ParticleSystem& p = make();
  p.lifetime = {0.55f, 0.55f};
  p.play();
  e.step(30);  // 0.5 s at 60 fps: 5 born, none old enough to die
  EXPECT_EQ(p.particleCount(), 5);
  // With a birth every 0.1 s, those born after 0.45 s are still alive. That is 5 or 6, depending
  // on whether the one due at exactly 1 s has appeared yet.
  e.step(30);  // 1 s: 10 born, those from the first 0.45 s are gone
  EXPECT_GE(p.particleCount(), 5);
  EXPECT_LE(p.particleCount(), 6);
  for (const auto& q : p.particles()) EXPECT_LT(q.age, 0.55f);
  p.stop();
  // 40 frames are 0.67 s, longer than the lifetime of 0.55 s, so the last particle is gone too. A
  // stopped system without particles no longer counts as playing.
  e.step(40);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, BurstsAndNonLoopingDuration) {
  ParticleSystem& p = make();
  p.rateOverTime = 0;
  p.looping = false;
  p.duration = 1;
  p.lifetime = {5, 5};
  // Listed out of time order on purpose: the burst at 0 has to fire in the first frame although it
  // comes second.
  p.bursts = {{0.5f, 7}, {0, 20}};
  p.play();
  e.step(1);
  EXPECT_EQ(p.particleCount(), 20);
  // 61 frames pass the duration of 1 s, so both bursts have fired, 20 + 7 = 27, and emission is
  // over while the particles live on.
  e.step(60);
  EXPECT_EQ(p.particleCount(), 27);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying()) << "particles still alive";
  // About 3 s in total, still below the lifetime of 5 s, so no deaths can hide a second round of
  // bursts.
  e.step(120);
  EXPECT_EQ(p.particleCount(), 27) << "a finished cycle does not repeat";
}

TEST_F(ParticleSystemTest, MovesInScaledTimeAndStandsStillWhilePaused) {
  ParticleSystem& p = make();
  p.shape = ParticleSystem::Shape::Cone;
  // No angle and no radius leave one possible start and direction, so the path can be predicted.
  p.coneAngle = 0;
  p.shapeRadius = 0;
  p.emit(1);
  e.step(30);
  ASSERT_EQ(p.particleCount(), 1);
  EXPECT_NEAR(p.particles()[0].position.y, 1.0f, 0.05f);  // 2 m/s for 0.5 s, straight up
  // Frames go on but scaled time stands still, so both position and age must keep their values.
  e->clock().setTimeScale(0);
  e.step(30);
  EXPECT_NEAR(p.particles()[0].position.y, 1.0f, 0.05f);
  EXPECT_NEAR(p.particles()[0].age, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetime) {
  ParticleSystem& p = make();
  p.colorOverLifetime = {{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 0}};
  EXPECT_EQ(p.colorAt(0), (Color{1, 1, 0, 1}));
  // Three colours lie at 0, 0.5 and 1, so 0.25 is halfway between the first two and green is
  // halfway from 1 to 0.
  const Color quarter = p.colorAt(0.25f);
  EXPECT_FLOAT_EQ(quarter.g, 0.5f);
  EXPECT_EQ(p.colorAt(0.5f), (Color{1, 0, 0, 1}));
  EXPECT_EQ(p.colorAt(1), (Color{0, 0, 0, 0}));
  // Beyond the end of life the last colour holds.
  EXPECT_EQ(p.colorAt(7), (Color{0, 0, 0, 0}));
  p.sizeOverLifetime = {1, 3};
  EXPECT_FLOAT_EQ(p.sizeAt(0.5f), 2);
}

TEST_F(ParticleSystemTest, CapAndShapes) {
  ParticleSystem& p = make();
  p.maxParticles = 50;
  p.emit(80);
  EXPECT_EQ(p.particleCount(), 50);
  p.clear();
  p.shape = ParticleSystem::Shape::Circle;
  p.shapeRadius = 2;
  p.transform().setPosition({5, 1, 0});
  p.emit(20);
  for (const auto& q : p.particles()) {
    // The circle lies flat around the transform, so the distance is measured in x and z and the
    // height stays at 1.
    EXPECT_NEAR(glm::length(Vec2(q.position.x - 5, q.position.z)), 2, 1e-4f);
    EXPECT_NEAR(q.position.y, 1, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(q.velocity), glm::normalize(q.position - Vec3(5, 1, 0))), 1,
                1e-4f)
        << "rings expand outwards";
  }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    // A fresh engine for each run, hiding the fixture's own, so that no random state carries over
    // from one run to the next.
    TestEngine e({.seed = seed});
    SceneObject& o = e.world().create("Fx");
    auto* p = o.addComponent<ParticleSystem>();
    p->shape = ParticleSystem::Shape::Sphere;
    e.step(20);
    std::vector<float> xs;
    for (const auto& q : p->particles()) xs.push_back(q.position.x);
    return xs;
  };
  EXPECT_EQ(run(3), run(3));
  // Two empty lists would also be equal, so this makes sure that the comparison above had
  // particles to compare.
  EXPECT_FALSE(run(3).empty());
  EXPECT_NE(run(3), run(4));
}

TEST_F(ParticleSystemTest, OperationsAreReflected) {
  ParticleSystem& p = make();
  const TypeInfo& t = p.type();
  ASSERT_TRUE(t.op("emit"));
  // A call or a field set returns its error text, so empty means success.
  EXPECT_TRUE(t.op("emit")->call(p, 4, nullptr).empty());
  Json count;
  EXPECT_TRUE(t.op("particleCount")->call(p, nullptr, &count).empty());
  EXPECT_EQ(count, 4);
  // The same word is refused by one field and accepted by the other, so names are checked per
  // field.
  EXPECT_TRUE(t.field("shape")->set(p, "Ring", nullptr).size() > 0) << "Ring is a sprite";
  EXPECT_TRUE(t.field("sprite")->set(p, "Ring", nullptr).empty());
}

}  // namespace
