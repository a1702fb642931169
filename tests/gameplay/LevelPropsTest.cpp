// Props placed in the real "GamePlay" scene, stepped headless: level 7's
// garbage truck takes 3 s off the level's time when a robber falls on it, and
// the hero touching it costs nothing.

#include "gameplay/LevelStart.h"
#include "gameplay/Timer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

TEST(LevelPropsTest, ARobberLetGoOverLevel7sGarbageTruckCostsThreeSeconds) {
  testing_support::TestEngine engine;
  ASSERT_NO_FATAL_FAILURE(startLevelPastBriefing(engine, 7));
  auto* timer = engine.world().findPath("Levels/Level7/Timer")->getComponent<Timer>();
  const Vec3 truck =
      engine.world().findPath("Levels/Level7/Props/GarbageTruck")->transform().position();
  // Let go over the truck as the power lets go of a robber: his agent off, his body falling.
  SceneObject& robber = engine.at("Levels/Level7/Enemies/Robber0");
  robber.getComponent<NavMeshAgent>()->setEnabled(false);
  robber.getComponent<Rigidbody>()->setKinematic(false);
  robber.transform().setPosition(truck + Vec3(0, 5, 0));
  const float before = timer->timeLeft;
  engine.step(60);
  EXPECT_NEAR(before - timer->timeLeft, 4, 0.05f) << "3 s for the strike, 1 s gone by";

  // The hero walking into it costs nothing.
  SceneObject& hero = engine.at("Hero");
  hero.transform().setPosition(truck + Vec3(0, 0.1f, -3));
  hero.getComponent<Rigidbody>()->addForce({0, 0, 8}, ForceMode::VelocityChange);
  const float later = timer->timeLeft;
  engine.step(30);
  EXPECT_NEAR(later - timer->timeLeft, 0.5f, 0.05f);
  GameConstants::reset();
}

}  // namespace
