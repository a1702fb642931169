// Rammed vehicles, the chain, the ground switch, the swinging pole, the
// circling and pulsing props and the spark trail, stepped headless.

#include "hero/AnimationSet.h"
#include "hero/CarHealth.h"
#include "hero/ChainBreak.h"
#include "hero/GroundCollision.h"
#include "hero/HeartBeat.h"
#include "hero/RotateAroundBlackHole.h"
#include "hero/ScalingObject.h"
#include "npc/EnemyFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/FixedJoint.h"
#include "state/MyScreenFader.h"

using namespace engine;

namespace {

// Drives vehicle and prop components by hand in a small headless world and checks what they leave
// in shared game state, transforms, animators and the log. A test builds objects, sets component
// fields, then steps the engine so that start-up code sees those fields before collisions or
// triggers are delivered by direct calls. The step call counts frames, sixty to the second, while
// advance counts seconds. Results are read from GameConstants, from the controller's adCheck flag
// or from the components themselves, so the order of building, stepping and striking matters
// throughout.
class VehicleDamageTest : public EnemyFixture {
 protected:
  // A rammed vehicle with its health slider (0 to 100) at `health`.
  CarHealth& vehicle(const char* tag, float health = 100) {
    SceneObject& o = world().create(std::string(tag) + "Car");
    o.setTag(tag);
    // Vehicles made in one test get bars of the same name, so a bar is reached through its car's
    // healthBar and not by a name lookup.
    auto* bar = world().create("HealthBar").addComponent<Slider>();
    // The range has to be widened before the value is set, because the slider holds its value
    // within its range.
    bar->maxValue = 100;
    bar->setValue(health);
    auto* car = o.addComponent<CarHealth>();
    car->gpm = gpm;
    car->healthBar = bar;
    return *car;
  }
  // Builds a fader whose overlay starts inactive, so that faded() can take the overlay becoming
  // active as proof of a fade. Needed only by tests that go as far as the fade.
  void setUpFader() {
    SceneObject& f = world().create("Fader");
    f.addComponent<Animator>();
    SceneObject& overlay = world().create("Overlay", &f);
    overlay.setActive(false);
    gpm->screenFader = f.addComponent<MyScreenFader>();
    gpm->screenFader->anim = f.getComponent<Animator>();
  }
  bool faded() { return world().findPath("Fader/Overlay")->activeSelf(); }
  // Counts the log lines containing the text that were written since this fixture was built, so
  // output of earlier tests is left out.
  int logCount(const std::string& line) {
    int n = 0;
    const auto& lines = log().lines();
    // logFrom counts lines from the start of the log, but the log discards old ones, so the index
    // is moved back by the number dropped. With logFrom 120 and 100 dropped the scan starts at 20;
    // with 150 dropped it starts at 0, where the min keeps the unsigned subtraction from wrapping.
    for (size_t i = logFrom - std::min(logFrom, log().dropped()); i < lines.size(); ++i)
      n += lines[i].find(line) != std::string::npos;
    return n;
  }
  size_t logFrom = log().total();
};

TEST_F(VehicleDamageTest, AVehicleSurvivesThreeRamsAndTheFourthEndsTheGameOnce) {
  CarHealth& car = vehicle("Vehicle");
  engine.step(1);
  // Collects the slider after each ram. A ram costs 33, so 100 goes to 67, 34 and 1, and the
  // vehicle is still alive with 1 left.
  std::vector<float> left;
  for (int i = 0; i < 3; ++i) {
    car.onCollisionEnter(struckBy("playerCar"));
    left.push_back(car.healthBar->value);
  }
  EXPECT_EQ(left, (std::vector<float>{67, 34, 1}));
  EXPECT_FALSE(gpm->adCheck);
  car.onCollisionEnter(struckBy("playerCar"));
  EXPECT_TRUE(gpm->adCheck) << "the game is over";
  EXPECT_TRUE(car.oneTimeCheck);
  gpm->adCheck = false;  // were the end not guarded here, a fifth ram would end it again
  car.onCollisionEnter(struckBy("playerCar"));
  EXPECT_FALSE(gpm->adCheck);
  // The slider still shows 1, so neither the ram that ended the game nor the one after it took any
  // health.
  EXPECT_EQ(car.healthBar->value, 1);
}

TEST_F(VehicleDamageTest, AnEnemyVehicleCountsFiveRamsThenFadesOnce) {
  setUpFader();
  auto* scream = world().create("Scream").addComponent<AudioSource>();
  gpm->shortScreamSound = scream;
  CarHealth& car = vehicle("Enemy");
  engine.step(1);
  // Five rams are counted in the shared hitCount while the bar falls by 23 each time: 77, 54, 31,
  // 8, and then 0 instead of -15. An empty bar alone does not start the fade.
  for (int i = 1; i <= 5; ++i) {
    car.onCollisionEnter(struckBy("playerCar"));
    EXPECT_EQ(GameConstants::hitCount, i);
  }
  EXPECT_EQ(car.healthBar->value, 0) << "100 - 5 x 23, held at the slider's range";
  EXPECT_FALSE(faded());
  car.onCollisionEnter(struckBy("playerCar"));
  EXPECT_TRUE(faded()) << "the sixth ram";
  EXPECT_EQ(GameConstants::hitCount, 5);
  Animator* fader = gpm->screenFader->anim.get();
  // The overlay stays active after the first fade and could not reveal a second one. Clearing the
  // animator's flag by hand does, since another fade would set it again.
  fader->setBool("start", false);
  car.onCollisionEnter(struckBy("playerCar"));
  EXPECT_FALSE(fader->getBool("start")) << "a seventh ram does nothing";
}

TEST_F(VehicleDamageTest, ARamByAnythingButThePlayersCarOnlyWritesTheLogLine) {
  // Starts with 1 health, the level at which the next counted ram ends the game, so a single
  // wrongly accepted hit would show in adCheck.
  CarHealth& car = vehicle("Vehicle", 1);
  CarHealth& enemy = vehicle("Enemy");
  engine.step(1);
  for (const char* tag : {"Traffic", "Player", "Enemy"}) {
    car.onCollisionEnter(struckBy(tag));
    enemy.onCollisionEnter(struckBy(tag));
  }
  EXPECT_FALSE(gpm->adCheck);
  EXPECT_EQ(GameConstants::hitCount, 0);
  EXPECT_EQ(enemy.healthBar->value, 100);
  // Both cars were struck by Traffic, but the text also names the struck car's tag, so just one
  // line matches.
  EXPECT_EQ(logCount("Traffic Vehicle"), 1);
}

TEST_F(VehicleDamageTest, VehiclesButHomeAndHeliTakeTheArrowsWhenTheyStart) {
  CarHealth& escape = vehicle("Vehicle");
  // The arrows are handed over when the component starts, which takes a step after the vehicle is
  // made. Each group of new vehicles below therefore gets its own step before the target is read.
  engine.step(1);
  auto* look = arrow->getComponent<MyLookAt>();
  EXPECT_EQ(look->target.get(), &escape.object());
  vehicle("Home");
  vehicle("Heli");
  engine.step(1);
  EXPECT_EQ(look->target.get(), &escape.object());
  CarHealth& robbers = vehicle("Enemy");
  engine.step(1);
  EXPECT_EQ(look->target.get(), &robbers.object()) << "the last vehicle to start wins";
}

TEST_F(VehicleDamageTest, ABrokenChainFailsTheLevel) {
  SceneObject& load = world().create("Load");
  load.transform().setPosition({0, 10, 0});
  load.addComponent<BoxCollider>();
  load.addComponent<Rigidbody>()->mass = 20;  // 196 N on a chain that holds 50 N
  load.addComponent<FixedJoint>()->breakForce = 50;
  load.addComponent<ChainBreak>();
  // The joint needs simulated time to give way: the load weighs 20 x 9.8 = 196 N, nearly four
  // times what the joint holds.
  engine.step(2);
  engine.advance(0.5);
  EXPECT_TRUE(GameConstants::isLevelFail);
  // Exactly one line, so the break is reported once even though the simulation runs on for half a
  // second.
  EXPECT_EQ(logCount("chain broke: "), 1);
  engine.step(1);
  EXPECT_TRUE(gpm->adCheck) << "the controller shows the failure";
}

class PropsTest : public EnemyFixture {};

TEST_F(PropsTest, GroundCollisionHoldsTheBodyAtOrAboveTheGroundAndFreesItBelow) {
  SceneObject& ground = tagged("GroundMark", "ground");
  ground.transform().setPosition({0, 5, 0});
  SceneObject& prop = world().create("Crate");
  auto* body = prop.addComponent<Rigidbody>();
  // Without gravity a freed body stays at the height the test gave it, so the distance can be
  // compared exactly.
  body->useGravity = false;
  auto* gc = prop.addComponent<GroundCollision>();
  gc->isControlled = true;
  struct Case {
    float y;
    float dist;
    bool kinematic;
  };
  // The distance is the ground's height minus the prop's, so it is negative above the ground: 5 -
  // 6 = -1, 5 - 5 = 0, 5 - 3 = 2. Zero still counts as held. The case below the ground comes last
  // because it leaves the body free for the uncontrolled check that follows.
  for (Case c : {Case{6, -1, true}, Case{5, 0, true}, Case{3, 2, false}}) {
    prop.transform().setPosition({0, c.y, 0});
    engine.step(1);
    EXPECT_FLOAT_EQ(gc->floorDist2, c.dist) << c.y;
    EXPECT_EQ(body->isKinematic, c.kinematic) << c.y;
  }
  gc->isControlled = false;
  // At height 8 a controlled body would be made kinematic, so a body that stays free shows that
  // the switch was left alone.
  prop.transform().setPosition({0, 8, 0});
  engine.step(1);
  EXPECT_FLOAT_EQ(gc->floorDist2, -3);
  EXPECT_FALSE(body->isKinematic) << "not controlled: only the distance";
}

TEST_F(PropsTest, APoleSwingsOnItsRhythmAndLiftsWhenTheHeroTouchesIt) {
  // Makes two objects that differ in nothing but their tag, so any difference in how they react
  // comes from the tag.
  auto pole = [&](const char* tag) -> AnimationSet& {
    SceneObject& o = tagged("Pole", tag);
    auto* set = o.addComponent<AnimationSet>();
    set->animator = o.addComponent<Animator>();
    set->time = 2;
    return *set;
  };
  AnimationSet& swinging = pole("pole");
  AnimationSet& plain = pole("Untagged");
  engine.step(1);
  std::vector<bool> seen;
  // Samples just before and just after 2, 4 and 6 seconds, where goBack flips with a time of 2.
  for (double t : {1.9, 2.1, 3.9, 4.1, 5.9, 6.1}) {
    // Advancing by the difference to the engine's clock aims at an absolute time, so rounding to
    // whole frames does not add up over the samples.
    engine.advance(t - engine->clock().time());
    seen.push_back(swinging.animator->getBool("goBack"));
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false, true}));
  swinging.onTriggerEnter(tagged("Walker", "ped"));
  EXPECT_FALSE(swinging.animator->getBool("goUp"));
  swinging.onTriggerEnter(*hero);
  plain.onTriggerEnter(*hero);
  EXPECT_TRUE(swinging.animator->getBool("goUp"));
  EXPECT_FALSE(plain.animator->getBool("goUp")) << "only a pole lifts";
  // Three more seconds take the pole past its next swing at 8 seconds, which must not clear goUp.
  engine.advance(3);
  EXPECT_TRUE(swinging.animator->getBool("goUp")) << "never set back";
}

TEST_F(PropsTest, ObjectsCircleTheBlackHoleAsItMoves) {
  SceneObject& hole = world().create("BlackHole");
  hole.transform().setPosition({10, 0, 0});
  SceneObject& prop = world().create("Debris");
  prop.transform().setPosition({13, 2, 0});
  auto* spin = prop.addComponent<RotateAroundBlackHole>();
  spin->Target = &hole;
  spin->Speed = 90;
  engine.step(1);
  // Together with the single step before it this makes one whole second, so a speed of 90 gives a
  // quarter turn.
  engine.advance(1.0 - 1.0 / 60);
  const Vec3 p = prop.transform().position();
  // The prop starts 3 units from the hole along x and 2 above it. The circle lies in the
  // horizontal plane, so the offset (3, 0) becomes (0, 3) or (0, -3) and the height is kept; the
  // absolute values accept either sense of turning.
  EXPECT_NEAR(glm::length(Vec2(p.x - 10, p.z)), 3, 1e-3) << "keeps its distance";
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(std::abs(p.z), 3, 0.05) << "a quarter turn in a second";
  // The remainder folds the angle into -180 to 180, so a heading of 270 reads as -90 and passes as
  // a quarter turn too.
  EXPECT_NEAR(std::abs(std::remainder(prop.transform().eulerAngles().y, 360.0f)), 90, 1)
      << "turned with it";
  // The radius is now the distance from the new centre, about the length of (10, 3) or 10.4, and
  // no longer 3.
  hole.transform().setPosition({0, 0, 0});
  engine.advance(1);
  EXPECT_NEAR(glm::length(Vec2(prop.transform().position().x, prop.transform().position().z)),
              glm::length(Vec2(p.x, p.z)), 1e-3)
      << "circles the hole where it is now";
}

TEST_F(PropsTest, ScalingObjectShrinksFromItsStartThenPulsesBetweenOneAndTwo) {
  SceneObject& o = world().create("Pulse");
  // A start scale other than 1 shows that sizes are multiples of it: the first step gives 3 x 2 =
  // 6.
  o.transform().setLocalScale({2, 1, 1});
  auto* s = o.addComponent<ScalingObject>();
  engine.step(1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 6);
  float lowest = 100, highest = 0;
  std::vector<float> turns;  // the factor at each change of direction
  // Any value above the first factor serves as the start, since the pulse begins by shrinking.
  float last = 6, dir = -1;
  for (int i = 0; i < 60 * 12; ++i) {
    engine.step(1);
    const float f = o.transform().localScale().x / 2;
    // A turn is a change against the current direction, and the value before it is the extreme. An
    // unchanged factor gives a product of zero and is not taken for a turn.
    if ((f - last) * dir < 0) {
      turns.push_back(last);
      dir = -dir;
    }
    last = f;
    // Skips the opening three seconds, so the initial shrink from 3 does not count towards the
    // range of the steady pulse.
    if (i > 60 * 3) {
      lowest = std::min(lowest, f);
      highest = std::max(highest, f);
    }
  }
  ASSERT_GE(turns.size(), 3u);
  EXPECT_NEAR(turns[0], 1, 1e-4) << "3 x down to 2 x, then on to 1 x";
  EXPECT_NEAR(turns[1], 2, 1e-4);
  EXPECT_NEAR(turns[2], 1, 1e-4);
  EXPECT_NEAR(lowest, 1, 1e-3);
  EXPECT_NEAR(highest, 2, 1e-3) << "never back to 3 x nor to the largest size";
  EXPECT_FLOAT_EQ(s->currScale, s->targetScale.x / 2);
}

TEST_F(PropsTest, ScalingObjectWithOneSizeSettlesThere) {
  SceneObject& o = world().create("Still");
  auto* s = o.addComponent<ScalingObject>();
  s->minSize = s->maxSize = 4;
  engine.step(1);
  engine.advance(3);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 4);
  engine.advance(2);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 4) << "stops changing";
  // Asking for growth when already at the upper limit must leave the size at 4.
  s->ChangeSize(true);
  EXPECT_FLOAT_EQ(s->currScale, 4) << "clamped";
}

TEST_F(PropsTest, HeartBeatSparksKeepTheirTemplatesState) {
  SceneObject& runner = world().create("Runner");
  auto* beat = runner.addComponent<HeartBeat>();
  beat->z = 0;
  SceneObject& spark = world().create("Spark", &runner);
  // The template is hidden before the collision, because the copy takes over the state the
  // template has when it is copied.
  spark.setActive(false);
  beat->spark = &spark;
  Collision c = struckBy("Untagged");
  beat->onCollisionEnter(c);
  SceneObject* copy = nullptr;
  // The template is a child of the runner and so is not among the roots; a root with Spark in its
  // name can only be the copy. The search is by substring, so the copy's name need not match
  // exactly.
  for (SceneObject* root : world().roots())
    if (root->name().find("Spark") != std::string::npos) copy = root;
  ASSERT_NE(copy, nullptr) << "the copy stands on its own";
  EXPECT_FALSE(copy->activeSelf()) << "a hidden spark makes hidden copies";
}

}  // namespace
