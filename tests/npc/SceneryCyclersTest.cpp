/*
 * Checks four scenery scripts by stepping a small engine and watching which objects are active or
 * where they stand. The light and arrow tests share one path: lamps() creates the objects, the
 * test hands them to the script, one step lets it begin, and trace() records each change of the
 * lit() pattern with its time. Gaps are compared within about one frame, since a change can only
 * be seen at a frame boundary. The pause and orbit tests instead compare the state before and
 * after the engine is advanced.
 */
#include <gtest/gtest.h>

#include "npc/BackLightsEffect.h"
#include "npc/DirectionArrowAnim.h"
#include "npc/RotateAround.h"
#include "npc/SirenScript.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using engine::SceneObject;

namespace {

class SceneryCyclersTest : public ::testing::Test {
 protected:
  std::vector<engine::Ref<SceneObject>> lamps(const std::string& prefix, int n) {
    std::vector<engine::Ref<SceneObject>> out;
    for (int i = 0; i < n; ++i)
      out.emplace_back(&engine.world().create(prefix + std::to_string(i)));
    return out;
  }
  // Which of `set` are shown, as a string of 0/1.
  static std::string lit(const std::vector<engine::Ref<SceneObject>>& set) {
    std::string s;
    for (auto& o : set) s += o->activeSelf() ? '1' : '0';
    return s;
  }
  // The lit pattern sampled every frame for `seconds`, with repeats collapsed,
  // and the time of each change.
  template <class F>
  std::vector<std::pair<std::string, double>> trace(F pattern, double seconds) {
    // The pattern is read before each step, so the first entry has time 0 and the state after the
    // last step is not recorded.
    std::vector<std::pair<std::string, double>> out;
    const double t0 = engine->clock().time();
    while (engine->clock().time() - t0 < seconds) {
      const std::string p = pattern();
      if (out.empty() || out.back().first != p) out.emplace_back(p, engine->clock().time() - t0);
      engine.step();
    }
    return out;
  }
  testing_support::TestEngine engine{{.withSubsystems = false}};
};

TEST_F(SceneryCyclersTest, SirenShowsOneLampAtATimeThroughAllFourIn04Seconds) {
  SceneObject& o = engine.world().create("Siren");
  auto* siren = o.addComponent<SirenScript>();
  siren->siren = lamps("Lamp", 5);  // a fifth entry is never touched
  // With the spare lamp off, its digit is 0 in each expected pattern; lighting it would add a
  // pattern ending in 1.
  siren->siren[4]->setActive(false);
  engine.step();
  // Changes fall at 0.1 to 0.8 s, which gives nine patterns: two full rounds and the first lamp
  // again. Ending midway between two changes keeps a small drift from altering the count.
  const auto seen = trace([&] { return lit(siren->siren); }, 0.85);
  std::vector<std::string> order;
  for (auto& [p, t] : seen) order.push_back(p);
  EXPECT_EQ(order, (std::vector<std::string>{"10000", "01000", "00100", "00010", "10000", "01000",
                                             "00100", "00010", "10000"}));
  for (size_t i = 1; i < seen.size(); ++i)
    EXPECT_NEAR(seen[i].second - seen[i - 1].second, 0.1, 1.01 / 60) << i;
}

TEST_F(SceneryCyclersTest, RearLightSetsTakeTurnsNeverBothOn) {
  SceneObject& o = engine.world().create("Rear");
  auto* rear = o.addComponent<BackLightsEffect>();
  rear->firstLights = lamps("First", 2);
  rear->secondLights = lamps("Second", 3);  // the third is not paired: left alone
  // Left on, the unpaired lamp gives a constant last digit: 11001 is the first set lit, 00111 the
  // second.
  rear->secondLights[2]->setActive(true);
  engine.step();
  const auto seen = trace([&] { return lit(rear->firstLights) + lit(rear->secondLights); }, 2.1);
  ASSERT_EQ(seen.size(), 5u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, i % 2 == 0 ? "11001" : "00111") << i;
    if (i > 0) {
      EXPECT_NEAR(seen[i].second - seen[i - 1].second, 0.5, 1.01 / 60) << i;
    }
  }
}

TEST_F(SceneryCyclersTest, ArrowsLightZeroOneTwoEverySevenTenths) {
  SceneObject& o = engine.world().create("Arrows");
  auto* chain = o.addComponent<DirectionArrowAnim>();
  chain->Arrows = lamps("Arrow", 3);
  engine.step();
  // Changes at 0.7, 1.4, 2.1 and 2.8 s make five patterns; the fourth, at 2.1 s, closes one full
  // round.
  const auto seen = trace([&] { return lit(chain->Arrows); }, 2.9);
  std::vector<std::string> order;
  for (auto& [p, t] : seen) order.push_back(p);
  EXPECT_EQ(order, (std::vector<std::string>{"100", "010", "001", "100", "010"}));
  EXPECT_NEAR(seen[3].second, 2.1, 1.01 / 60);
}

TEST_F(SceneryCyclersTest, CyclesStandStillWhileTheGameIsPaused) {
  SceneObject& o = engine.world().create("Siren");
  auto* siren = o.addComponent<SirenScript>();
  siren->siren = lamps("Lamp", 4);
  // Eight frames are about 0.13 s, past the first change, so the pattern held during the pause is
  // not merely the starting one.
  engine.step(8);
  const std::string before = lit(siren->siren);
  engine->clock().setTimeScale(0);
  engine.advance(2);
  EXPECT_EQ(lit(siren->siren), before);
}

TEST_F(SceneryCyclersTest, CircleOf200DegreesPerSecondFacingTheCentre) {
  SceneObject& centre = engine.world().create("Centre");
  centre.transform().setPosition({5, 0, 5});
  SceneObject& o = engine.world().create("Orbiter");
  o.transform().setPosition({5, 0, 9});
  auto* spin = o.addComponent<RotateAround>();
  spin->target = &centre;
  // This step must run before the target moves, because the script reads the centre in it. p0 is
  // taken afterwards, so the turn is measured from there.
  engine.step();
  centre.transform().setPosition({50, 0, 50});  // taken once: not followed
  const engine::Vec3 p0 = o.transform().position();
  engine.advance(0.45);  // a quarter turn
  const engine::Vec3 p = o.transform().position();
  EXPECT_NEAR(glm::distance(p, engine::Vec3(5, 0, 5)), 4, 1e-3);
  // A positive turn about world up takes +z towards +x.
  const engine::Vec3 expected = engine::Vec3(5, 0, 5) + engine::Vec3(p0.z - 5, 0, -(p0.x - 5));
  // A quarter turn (200 x 0.45 = 90 degrees) carries the offset (0, 4) to (4, 0). One frame's turn
  // is about 0.23 units at radius 4, so the tolerance is tighter than a frame.
  EXPECT_NEAR(glm::distance(p, expected), 0, 0.05);
  const engine::Vec3 toCentre = glm::normalize(engine::Vec3(5, 0, 5) - p);
  EXPECT_NEAR(glm::dot(o.transform().forward(), toCentre), 1, 1e-3);
  engine.advance(1.35);  // 1.8 s in all: the full circle
  EXPECT_NEAR(glm::distance(o.transform().position(), p0), 0, 0.05);
}

}  // namespace
