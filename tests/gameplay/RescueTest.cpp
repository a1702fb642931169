// Level 5 played in the real "GamePlay" scene: the hero flies to the injured
// civilian, picks him up, carries him to the hospital and the level is won.

#include <gtest/gtest.h>

#include "gameplay/LevelStart.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class RescueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(startLevelPastBriefing(engine, 5));
    hero = engine.world().findPath("Hero");
  }
  void TearDown() override { GameConstants::reset(); }

  // Moves the hero straight to `to`, no faster than it flies (10 units a second).
  void flyTo(Vec3 to) {
    auto* body = hero->getComponent<Rigidbody>();
    Vec3 at = hero->transform().position();
    const float step = 10.0f / 60;
    while (glm::length(to - at) > 0.01f && !body->isKinematic) {
      const Vec3 d = to - at;
      at += glm::length(d) > step ? glm::normalize(d) * step : d;
      hero->transform().setPosition(at);
      body->stop();
      engine.step(1);
    }
  }
  // Up above the roofs, across, and down onto `place`.
  void flyOnto(SceneObject& place) {
    const Vec3 p = place.transform().position();
    flyTo({hero->transform().position().x, 40, hero->transform().position().z});
    flyTo({p.x, 40, p.z});
    flyTo(p);
  }
  bool shown(const char* path) { return engine.world().findPath(path)->activeInHierarchy(); }

  testing_support::TestEngine engine;
  SceneObject* hero = nullptr;
};

TEST_F(RescueTest, TheCivilianCarriedToTheHospitalWinsTheLevel) {
  SceneObject& pickUp = engine.at("Levels/Level5/PickUp");
  SceneObject& hospital = engine.at("Levels/Level5/DropOff");
  EXPECT_FALSE(hospital.activeSelf());
  flyOnto(pickUp);
  engine.step(2);
  EXPECT_TRUE(GameConstants::isCarryingPatient);
  EXPECT_TRUE(shown("Hero/Patient"));
  EXPECT_FALSE(pickUp.activeSelf());
  ASSERT_TRUE(hospital.activeSelf());
  SceneObject* close = engine.world().findPath("DialogCanvas/Dialog/Close");
  if (close->activeInHierarchy()) close->getComponent<Button>()->click();
  flyOnto(hospital);
  EXPECT_LT(glm::length(hero->transform().position() - hospital.transform().position()), 5);
  EXPECT_TRUE(hero->getComponent<Rigidbody>()->isKinematic) << "the hero stops at the finish";
  engine.advance(1.3);
  EXPECT_TRUE(GameConstants::isLevelComplete);
  EXPECT_TRUE(shown("Panels/Complete"));
  EXPECT_FALSE(shown("Panels/Fail"));
}

}  // namespace
