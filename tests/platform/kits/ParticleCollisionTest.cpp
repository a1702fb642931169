/*
 * Checks that particles striking a solid collider are reported to the struck object through
 * onParticleCollision, and that excluded cases stay silent. The fixture holds one world with a
 * particle source, and wall() adds boxes whose Hits component counts the reports. A test places
 * its objects first, then advances simulated time and reads the counts.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/kits/ParticleCollision.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Compares the frame number with lastFrame before overwriting it, so sameFrame grows when two
// reports arrive within one frame. Since lastFrame starts at 0, a report in frame 0 would also
// count as a repeat.
class Hits : public Component {
 public:
  int count = 0;
  uint64_t lastFrame = 0;
  int sameFrame = 0;
  void onParticleCollision(SceneObject&) override {
    if (engine().clock().frameCount() == lastFrame) ++sameFrame;
    lastFrame = engine().clock().frameCount();
    ++count;
  }
};

class ParticleCollisionTest : public ::testing::Test {
 protected:
  SceneObject& wall(const std::string& name, Vec3 at, bool trigger) {
    SceneObject& o = engine.world().create(name);
    o.transform().setPosition(at);
    auto* box = o.addComponent<BoxCollider>();
    box->size = {4, 0.5f, 4};
    box->isTrigger = trigger;
    o.addComponent<Hits>();
    return o;
  }
  // Must stay above fire and particles: members are initialised in declaration order, and both of
  // those use the engine.
  testing_support::TestEngine engine;
  SceneObject& fire = engine.world().create("Fire");
  ParticleSystem* particles = fire.addComponent<ParticleSystem>();
};

TEST_F(ParticleCollisionTest, ParticlesTouchingAColliderReportOncePerFrame) {
  particles->rateOverTime = 200;
  particles->speed = {3, 3};
  fire.addComponent<ParticleCollision>();
  SceneObject& ceiling = wall("Ceiling", {0, 1.5f, 0}, false);
  engine.advance(1);
  const Hits& hits = *ceiling.getComponent<Hits>();
  EXPECT_GT(hits.count, 20);
  EXPECT_EQ(hits.sameFrame, 0) << "at most one report per system per frame";
}

TEST_F(ParticleCollisionTest, TriggersOtherLayersAndSystemsWithoutTheComponentAreLeftAlone) {
  particles->rateOverTime = 200;
  fire.addComponent<ParticleCollision>();
  SceneObject& zone = wall("Zone", {0, 1.5f, 0}, true);
  // The three cases stand 20 units apart along x, so the particles of one source do not stray into
  // the box above another.
  SceneObject& plain = engine.world().create("PlainFire");
  plain.transform().setPosition({20, 0, 0});
  plain.addComponent<ParticleSystem>()->rateOverTime = 200;
  SceneObject& ceiling = wall("Ceiling", {20, 1.5f, 0}, false);
  SceneObject& shy = engine.world().create("ShyFire");
  shy.transform().setPosition({40, 0, 0});
  shy.addComponent<ParticleSystem>()->rateOverTime = 200;
  // A mask of 0 selects no layer, so this system has the component but nothing it may hit.
  shy.addComponent<ParticleCollision>()->layerMask = 0;
  SceneObject& shyCeiling = wall("ShyCeiling", {40, 1.5f, 0}, false);
  engine.advance(1);
  EXPECT_EQ(zone.getComponent<Hits>()->count, 0);
  EXPECT_EQ(ceiling.getComponent<Hits>()->count, 0);
  EXPECT_EQ(shyCeiling.getComponent<Hits>()->count, 0);
}

}  // namespace
