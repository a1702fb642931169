// Destinations, the objective box, the garbage truck and the obstacles, placed
// in the gameplay test scene and reached by moving the hero's body into them.

#include "cameras/MyLookAt.h"
#include "gameplay/DestinationPoint.h"
#include "gameplay/DialogScript.h"
#include "gameplay/GamePlayFixture.h"
#include "gameplay/GarbageTruck.h"
#include "gameplay/LevelTableChange.h"
#include "gameplay/ObjectiveBox.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/kits/ConstantMotion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

using engine::SceneObject;

namespace {

// Gives each test a hero with a physical body, an arrow whose target tells which destination was
// last pointed out, and place() for building trigger boxes. start() has to come first: hero, body
// and arrow are null until then, and place() hands gpm on to the new component.
class MissionPlacesTest : public GamePlayFixture {
 protected:
  // The level's scene with the hero on a floating body (no gravity) at the origin.
  void start(int level) {
    // Marked before the level is played, so lines logged during its opening count for this test
    // and those of earlier tests do not.
    logFrom = engine::log().total();
    play(level);
    // Fetched anew at each start, since a test may start a second level and must not keep the hero
    // of the first.
    hero = gpm->player.get();
    body = hero->addComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    auto* capsule = hero->addComponent<engine::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    hero->transform().setPosition({0, 0, 0});
    arrow = &engine.world().create("Arrow");
    arrow->addComponent<MyLookAt>();
    // Destinations turn the arrows they find in this list, so the test's own arrow has to be in it
    // for lookTarget() to show anything.
    gpm->arrow.push_back(arrow->ref());
    engine.step(1);
  }
  // A trigger box of 2 units at `at`, created hidden, with a component of type T.
  template <class T>
  T& place(const char* name, const char* tag, engine::Vec3 at) {
    SceneObject& o = engine.world().create(name);
    // Hidden until the test shows it: gpm and the fields a test sets must be in place first,
    // because a destination takes the arrows at the moment it is shown.
    o.setActive(false);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto* box = o.addComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    T* t = o.addComponent<T>();
    t->gpm = gpm;
    return *t;
  }
  // Sets the position outright, so nothing between the two places is touched, then runs two frames
  // in which the contact at the new place can be reported.
  void moveHeroTo(engine::Vec3 at) {
    hero->transform().setPosition(at);
    engine.step(2);
  }
  // Null until a destination has taken the arrows.
  SceneObject* lookTarget() { return arrow->getComponent<MyLookAt>()->target.get(); }
  // Counts the lines holding the text, logged since start() and still kept by the log.
  int logCount(const std::string& line) {
    int n = 0;
    const auto& lines = engine::log().lines();
    // logFrom counts from the log's very first line, but lines() has lost the dropped ones. With
    // logFrom 500 and 120 dropped the search begins at index 380; with 600 dropped, min makes it 0
    // where a plain subtraction would wrap round to a huge index.
    for (size_t i = logFrom - std::min(logFrom, engine::log().dropped()); i < lines.size(); ++i)
      n += lines[i].find(line) != std::string::npos;
    return n;
  }
  bool faded() { return shown("ScreenFader/Overlay"); }

  SceneObject* hero = nullptr;
  engine::Rigidbody* body = nullptr;
  SceneObject* arrow = nullptr;
  size_t logFrom = 0;
};

TEST_F(MissionPlacesTest, EveryDestinationButWaterHeliAndPlayerTakesTheArrowsWhenShown) {
  start(3);
  struct Case {
    const char* tag;
    bool takes;
  };
  // A destination that takes the arrows first gives the cases below a real target to keep or to
  // lose.
  auto& first = place<DestinationPoint>("First", "Finish", {50, 0, 0});
  first.object().setActive(true);
  ASSERT_EQ(lookTarget(), &first.object());
  // The three that take nothing come first, so the arrows stay on First through them; from Start
  // onwards each case takes them from the one before.
  for (Case c : {Case{"Water", false}, Case{"Heli", false}, Case{"Player", false},
                 Case{"Start", true}, Case{"Enemy", true}, Case{"basket", true}, Case{"sno", true},
                 Case{"fire", true}, Case{"Finish", true}}) {
    SceneObject* before = lookTarget();
    auto& d = place<DestinationPoint>("Next", c.tag, {60, 0, 0});
    // A frame passes while it is still hidden, to show that being in the scene is not enough.
    engine.step(1);
    EXPECT_EQ(lookTarget(), before) << c.tag << ": not while hidden";
    d.object().setActive(true);
    EXPECT_EQ(lookTarget(), c.takes ? &d.object() : before) << c.tag;
    d.object().setActive(false);
    d.object().setActive(true);
    EXPECT_EQ(lookTarget(), c.takes ? &d.object() : before) << c.tag << ": only when first shown";
  }
}

TEST_F(MissionPlacesTest, TheHerosCarAtTheFinishStopsAndCompletesOnceThoughReachedTwice) {
  start(9);
  SceneObject& car = engine.world().create("PresidentCar");
  // The finish is reached by the car here and not by the hero's own body, so the car needs the
  // tag, a body and a collider.
  car.setTag("Player");  // while the hero drives it
  auto* carBody = car.addComponent<engine::Rigidbody>();
  carBody->useGravity = false;
  car.addComponent<engine::BoxCollider>()->size = {2, 1.5f, 4};
  car.transform().setPosition({0, 0, -30});
  auto& finish = place<DestinationPoint>("Estate", "Finish", {0, 0, 30});
  finish.object().setActive(true);
  engine.step(2);
  car.transform().setPosition({0, 0, 30});
  engine.step(2);
  const double reached = engine->clock().time();
  EXPECT_TRUE(carBody->isKinematic) << "the car stops";
  EXPECT_TRUE(faded());
  car.transform().setPosition({0, 0, 0});  // out and back in within 1.2 s
  engine.step(10);
  car.transform().setPosition({0, 0, 30});
  engine.step(2);
  // The trip out and back took 12 frames, 0.2 s, so this waits the other 0.9 s and looks 1.1 s
  // after the car was first seen at the finish.
  engine.advance(1.1 - (engine->clock().time() - reached));
  EXPECT_FALSE(GameConstants::isLevelComplete) << "not before 1.2 s";
  engine.advance(0.1);
  ASSERT_TRUE(GameConstants::isLevelComplete);
  EXPECT_TRUE(shown("Panels/Complete"));
  EXPECT_TRUE(shown("Canvas"));
  // Hidden by hand after the first completion, so that a second one showing it again would be
  // noticed.
  gpm->mainCanvas->setActive(false);
  // The second arrival came about 0.2 s after the first, so its completion is due near 1.4 s; this
  // wait goes past it.
  engine.advance(0.3);
  EXPECT_EQ(logCount("DP Complete"), 2);
  EXPECT_FALSE(shown("Canvas")) << "the second completion does nothing";
  // Level 9 moves on to 10 once; a completion counted twice would go further.
  EXPECT_EQ(GameConstants::activeLevel, 10);
}

TEST_F(MissionPlacesTest, TheHeroTouchingWaterFailsTheLevel) {
  start(2);
  SceneObject& water = engine.world().create("Lake");
  water.setActive(false);
  water.setTag("Water");
  water.transform().setPosition({0, -3, 0});
  // Built without place() because the lake is a solid box and not a trigger. It reaches from 4 to
  // 2 below the origin.
  water.addComponent<engine::BoxCollider>()->size = {20, 2, 20};
  water.addComponent<DestinationPoint>()->gpm = gpm;
  water.setActive(true);
  // start() leaves the hero floating; with gravity on he drops from the origin onto the water.
  body->useGravity = true;
  engine.advance(1.5);
  EXPECT_TRUE(shown("Panels/Fail"));
  EXPECT_EQ(logCount("Game Over"), 1);
  EXPECT_EQ(lookTarget(), nullptr) << "water takes no arrows";
}

TEST_F(MissionPlacesTest, PickUpHandsTheCivilianToTheHeroAndShowsTheHospital) {
  start(5);
  // The carried figure is a hidden child of the hero, so picking up only has to show it.
  SceneObject& carried = engine.world().create("Carried", hero);
  carried.setActive(false);
  gpm->patinet = &carried;
  auto& hospital = place<DestinationPoint>("Hospital", "Finish", {0, 0, 60});
  auto& pickUp = place<DestinationPoint>("Civilian", "Start", {0, 0, 20});
  pickUp.nextDestination = &hospital.object();
  pickUp.object().setActive(true);
  // Must be showing now, or finding it hidden after the pick-up would prove nothing.
  ASSERT_TRUE(shown("CutScenes/Cut5"));
  // Hidden for the same reason: the dialog seen later must have been opened by the pick-up.
  gpm->dialogScript->object().setActive(false);
  moveHeroTo({0, 0, 20});
  EXPECT_TRUE(carried.activeSelf());
  EXPECT_FALSE(pickUp.object().activeSelf()) << "fires once";
  EXPECT_TRUE(hospital.object().activeSelf());
  EXPECT_EQ(lookTarget(), &hospital.object());
  EXPECT_TRUE(hero->getComponent<engine::Animator>()->getBool("isPatient"));
  EXPECT_TRUE(shown("Dialog"));
  EXPECT_FALSE(shown("CutScenes/Cut5"));
  EXPECT_TRUE(GameConstants::isCarryingPatient);
  EXPECT_TRUE(faded());
  EXPECT_FALSE(body->isKinematic) << "the hero walks on with him";
}

TEST_F(MissionPlacesTest, AStartStationHoldsTheHeroThroughTheFadeThenShowsItsScene) {
  start(10);
  for (const char* tag : {"fire", "sno", "basket"}) {
    // Lets the hero go before each round, so that a held body afterwards is the new station's
    // doing.
    body->setKinematic(false);
    auto& station = place<DestinationPoint>("Station", tag, {0, 0, 20});
    SceneObject& scene = engine.world().create("StationScene");
    scene.setActive(false);
    station.sceneToShow = &scene;
    station.object().setActive(true);
    moveHeroTo({0, 0, 20});
    EXPECT_TRUE(body->isKinematic) << tag;
    EXPECT_TRUE(faded()) << tag;
    // The basket station stays in view after it is reached, while the other two hide themselves.
    EXPECT_EQ(station.object().activeSelf(), std::string(tag) == "basket") << tag;
    // The move's two frames come on top, so the first look is at about 1.28 s and the second at
    // 1.38 s, on either side of 1.3 s.
    engine.advance(1.25);
    EXPECT_FALSE(scene.activeSelf()) << tag << ": not before 1.3 s";
    engine.advance(0.1);
    EXPECT_TRUE(scene.activeSelf()) << tag;
    EXPECT_FALSE(body->isKinematic) << tag << ": the hero moves again";
    // Each round uses the same spot, so the hero leaves it and the old station is destroyed before
    // the next one is placed there.
    moveHeroTo({0, 0, 0});
    engine.world().destroy(station.object());
  }
}

TEST_F(MissionPlacesTest, AnEndStationRunsItsSceneAndResumesAt62Seconds) {
  start(10);
  auto& end = place<DestinationPoint>("Rescue", "Enemy", {0, 0, 40});
  // Makes each part hidden, so that finding it shown later means the station showed it.
  auto make = [&](const char* name, SceneObject* parent = nullptr) -> SceneObject& {
    SceneObject& o = engine.world().create(name, parent);
    o.setActive(false);
    return o;
  };
  end.explosion = &make("Blast");
  end.sceneToShow = &make("Scene");
  end.patient = &make("Patient");
  end.cam = &make("SceneCam");
  end.nextDestination = &make("Hospital");
  SceneObject& rotor = engine.world().create("Rotor", &end.object());
  auto* spin = rotor.addComponent<engine::ConstantMotion>();
  end.object().setActive(true);
  // Sets the view as it is while a scene plays, its own camera on and the main camera, controls
  // and dialog off, so the resume has something to give back.
  end.cam->setActive(true);
  gpm->mainCam->setActive(false);
  gpm->mainCanvas->setActive(false);
  gpm->dialogScript->object().setActive(false);
  SceneObject& snow = engine.world().create("Snow");
  snow.setTag("sno");
  // The handler is called directly: the snow has no collider, and its tag is what matters here.
  end.onTriggerEnter(snow);
  EXPECT_TRUE(end.explosion->activeSelf());
  EXPECT_TRUE(end.sceneToShow->activeSelf());
  EXPECT_TRUE(end.patient->activeSelf());
  EXPECT_FALSE(spin->enabled());
  // The looks fall at 4.95, 5.05, 6.15 and 6.25 s after the contact, so the fade is pinned near 5
  // s and the return of the view near 6.2 s.
  engine.advance(4.95);
  EXPECT_FALSE(faded());
  engine.advance(0.1);
  EXPECT_TRUE(faded()) << "the fade at 5 s";
  engine.advance(1.1);
  EXPECT_TRUE(end.cam->activeSelf());
  engine.advance(0.1);
  EXPECT_FALSE(end.cam->activeSelf());
  EXPECT_TRUE(end.nextDestination->activeSelf());
  EXPECT_TRUE(shown("MainCamera"));
  EXPECT_TRUE(shown("Dialog"));

  SceneObject& basket = engine.world().create("Basket");
  basket.setTag("basket");
  auto* anim = basket.addComponent<engine::Animator>();
  // A basket is answered on its own animator, which the snow above did not need to have.
  end.onTriggerEnter(basket);
  EXPECT_TRUE(anim->getBool("hit"));
}

// A destination's delays are its fields, as a scene sets them by name.
TEST_F(MissionPlacesTest, AStationsFollowUpAndTheFinishsCompletionWaitTheirFields) {
  start(10);
  auto& station = place<DestinationPoint>("Station", "sno", {0, 0, 20});
  auto& finish = place<DestinationPoint>("Hospital", "Finish", {0, 0, 40});
  // Both delays are set while the objects are hidden and not yet reached; an empty string from set
  // means the value was taken.
  ASSERT_EQ(station.type().field("followUpAfter")->set(station, engine::Json(0.5), nullptr), "");
  ASSERT_EQ(finish.type().field("completeAfter")->set(finish, engine::Json(0.5), nullptr), "");
  SceneObject& scene = engine.world().create("StationScene");
  scene.setActive(false);
  station.sceneToShow = &scene;
  station.object().setActive(true);
  finish.object().setActive(true);
  // With the move's two frames the looks are at about 0.43 and 0.58 s, around the 0.5 s set above;
  // the finish below is timed in the same way.
  moveHeroTo({0, 0, 20});
  engine.advance(0.4);
  EXPECT_FALSE(scene.activeSelf());
  engine.advance(0.15);
  EXPECT_TRUE(scene.activeSelf()) << "0.5 s after the station";
  moveHeroTo({0, 0, 40});
  engine.advance(0.4);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  engine.advance(0.15);
  EXPECT_TRUE(GameConstants::isLevelComplete) << "0.5 s after the finish";
}

TEST_F(MissionPlacesTest, AnEndedScenesFadeAndResumeWaitTheirFields) {
  start(10);
  auto& end = place<DestinationPoint>("Rescue", "Enemy", {0, 0, 40});
  ASSERT_EQ(end.type().field("sceneFadeAfter")->set(end, engine::Json(1), nullptr), "");
  ASSERT_EQ(end.type().field("sceneResumeAfter")->set(end, engine::Json(2), nullptr), "");
  end.cam = &engine.world().create("SceneCam");
  end.object().setActive(true);
  SceneObject& snow = engine.world().create("Snow");
  snow.setTag("sno");
  end.onTriggerEnter(snow);
  // Looks at 0.95, 1.05, 1.95 and 2.05 s: both delays run from the contact, so the resume comes at
  // 2 s and not at 1 + 2 = 3 s.
  engine.advance(0.95);
  EXPECT_FALSE(faded());
  engine.advance(0.1);
  EXPECT_TRUE(faded()) << "the fade at 1 s";
  engine.advance(0.9);
  EXPECT_TRUE(end.cam->activeSelf());
  engine.advance(0.1);
  EXPECT_FALSE(end.cam->activeSelf()) << "the view given back at 2 s";
}

TEST_F(MissionPlacesTest, AMovingDestinationGoesTenUnitsASecondAheadAndHoldsWhilePaused) {
  start(10);
  auto& mover = place<DestinationPoint>("Mover", "Heli", {5, 0, 0});
  mover.object().transform().setRotation(engine::eulerToQuat({0, 90, 0}));  // facing +x
  mover.updateCheck = true;
  mover.object().setActive(true);
  engine.step(1);
  const engine::Vec3 from = mover.object().transform().position();
  engine.advance(1.5);
  // Facing +x, 1.5 s at ten units a second makes 15 units on x and none on z.
  const engine::Vec3 to = mover.object().transform().position();
  EXPECT_NEAR(to.x - from.x, 15, 0.2);
  EXPECT_NEAR(to.z, from.z, 1e-3);
  // With time stopped frames still run, so the mover must go by scaled time and not by a fixed
  // distance a frame.
  engine->clock().setTimeScale(0);
  engine.step(30);
  EXPECT_NEAR(mover.object().transform().position().x, to.x, 1e-4) << "paused";
  engine->clock().setTimeScale(1);
  mover.updateCheck = false;
  engine.step(30);
  EXPECT_NEAR(mover.object().transform().position().x, to.x, 1e-4) << "without updateCheck";
}

TEST_F(MissionPlacesTest, ReturnToGameHidesTheSceneAndFailEndsTheLevel) {
  start(10);
  auto& station = place<DestinationPoint>("Station", "Heli", {0, 0, 30});
  SceneObject& scene = engine.world().create("StationScene");
  station.sceneToShow = &scene;
  station.object().setActive(true);
  // Going back to the game must not end the level, so the fail panel is checked before Fail() is
  // called as well as after.
  station.returnToGame();
  EXPECT_FALSE(scene.activeSelf());
  EXPECT_FALSE(shown("Panels/Fail"));
  station.Fail();
  EXPECT_TRUE(shown("Panels/Fail"));
  EXPECT_FALSE(shown("Panels/Complete"));
}

TEST_F(MissionPlacesTest, ObjectiveBoxShowsItsLineAndHides) {
  start(3);
  SceneObject& box = engine.world().create("Objective");
  // Hidden at first, so showObjBox has to show the box as well as write its line.
  box.setActive(false);
  auto* text = engine.world().create("Line", &box).addComponent<engine::Text>();
  auto* obj = box.addComponent<ObjectiveBox>();
  obj->objText = text;
  obj->showObjBox("Reach the hospital");
  EXPECT_TRUE(box.activeSelf());
  EXPECT_EQ(text->text, "Reach the hospital");
  obj->hideObjBox();
  EXPECT_FALSE(box.activeSelf());
}

// --- the garbage truck -------------------------------------------------------

class GarbageTruckTest : public MissionPlacesTest {
 protected:
  // Builds a truck with the parts a collection uses: the can and the hooks are its children, the
  // garbage lies loose in the world and the next stop is hidden. The truck is shown only once its
  // fields are set.
  GarbageTruck& truck() {
    SceneObject& o = engine.world().create("Truck");
    o.setActive(false);
    o.transform().setPosition({10, 0, 0});
    o.addComponent<engine::Animator>();
    auto* t = o.addComponent<GarbageTruck>();
    t->gpm = gpm;
    t->trashCan = &engine.world().create("TrashCan", &o);
    t->hooks = &engine.world().create("Hooks", &o);
    t->hooks->transform().setLocalPosition({0, 2, 1});
    t->garbage = &engine.world().create("Garbage");
    SceneObject& next = engine.world().create("NextStop");
    next.setActive(false);
    t->nextDestination = &next;
    o.setActive(true);
    return *t;
  }
  bool truckParam(GarbageTruck& t, const char* name) {
    return t.object().getComponent<engine::Animator>()->getBool(name);
  }
};

TEST_F(GarbageTruckTest, Level1OneCollectionCompletes168SecondsAfterThePickUp) {
  start(1);
  GarbageTruck& t = truck();
  body->setKinematic(true);  // held while the truck works
  // The camera is off and the hero held, as during a collection, so that the return to play can be
  // seen to undo both.
  gpm->mainCam->setActive(false);
  t.pickUpGarbage();
  // The can hangs from the hooks while it is lifted, and goes back under the truck, hidden, when
  // play resumes.
  EXPECT_EQ(t.trashCan->transform().parent(), &t.hooks->transform());
  EXPECT_TRUE(truckParam(t, "isPick"));
  // The looks come at 6.95, 7.05, 14.05, 15.35 and 16.85 s, since each wait adds to the one
  // before; the level is still open at the fourth and complete at the last.
  engine.advance(6.95);
  EXPECT_FALSE(truckParam(t, "isDrop"));
  engine.advance(0.1);
  EXPECT_TRUE(truckParam(t, "isDrop"));
  engine.advance(7.0);
  EXPECT_TRUE(faded()) << "the fade at 14 s";
  engine.advance(1.3);
  EXPECT_EQ(t.trashCan->transform().parent(), &t.transform());
  EXPECT_FALSE(t.trashCan->activeSelf());
  EXPECT_FALSE(t.garbage->activeSelf());
  EXPECT_TRUE(shown("MainCamera"));
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  engine.advance(1.5);
  EXPECT_TRUE(GameConstants::isLevelComplete);
}

TEST_F(GarbageTruckTest, FromLevel4TheFirstCollectionShowsTheNextStopAndTheSecondCompletes) {
  start(4);
  GarbageTruck& t = truck();
  t.pickUpGarbage();
  engine.advance(15.4);
  EXPECT_TRUE(t.nextDestination->activeSelf());
  EXPECT_TRUE(GameConstants::firstObjectiveCleared);
  // Brings the first collection to 18.4 s, well past the point where it would complete level 1.
  engine.advance(3);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  t.pickUpGarbage();
  engine.advance(16.9);
  EXPECT_TRUE(GameConstants::isLevelComplete);
}

TEST_F(GarbageTruckTest, TheCollectionThatCompletesIsTheLevelTables) {
  // Gets the engine going before the table is swapped; start(1) below then plays the level again
  // under the changed rows.
  play(1);
  LevelTableChange table([](nlohmann::json& levels) {
    // Index 0 is level 1. The two rows trade their usual rules, so a rule tied to the level's
    // number would fail both halves of the test.
    levels[0]["garbageCollections"] = 0;
    levels[1]["garbageCollections"] = 1;
  });
  start(1);
  truck().pickUpGarbage();
  engine.advance(20);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  start(2);
  truck().pickUpGarbage();
  engine.advance(17);
  EXPECT_TRUE(GameConstants::isLevelComplete);
}

TEST_F(GarbageTruckTest, AtLevel2ACollectionCompletesNothing) {
  start(2);
  GarbageTruck& t = truck();
  t.pickUpGarbage();
  // Longer than a completing collection takes, so a late completion would be caught too.
  engine.advance(20);
  EXPECT_FALSE(t.trashCan->activeSelf());
  EXPECT_FALSE(t.nextDestination->activeSelf());
  EXPECT_FALSE(GameConstants::firstObjectiveCleared);
  EXPECT_FALSE(GameConstants::isLevelComplete);
}

TEST_F(GarbageTruckTest, EnemiesStruckCostThreeSecondsEachOfTheRunningLevelsTimer) {
  start(4);
  GarbageTruck& t = truck();
  Timer* timer = engine.world().findPath("Levels/Level4/Timer")->getComponent<Timer>();
  ASSERT_EQ(gpm->time.get(), timer) << "the running level's timer";
  SceneObject& enemy = engine.world().create("Gunner");
  enemy.setTag("Enemy");
  SceneObject& car = engine.world().create("Car");
  car.setTag("Traffic");
  // Hands the truck a collision made by hand with only the other object filled in, which keeps the
  // physics out of the sums.
  auto hit = [&](SceneObject& o) {
    engine::Collision c;
    c.other = &o;
    t.onCollisionEnter(c);
  };
  const float before = timer->timeLeft;
  hit(enemy);
  hit(car);
  hit(enemy);
  // Two enemies at 3 s each make 6; the car between them costs nothing.
  EXPECT_FLOAT_EQ(timer->timeLeft, before - 6);
  // With 2 s left a 3 s penalty uses up the time, and the frames that follow let the level end.
  timer->timeLeft = 2;
  hit(enemy);
  engine.step(3);
  EXPECT_TRUE(shown("Panels/Fail")) << "one second was left";
}

TEST_F(GarbageTruckTest, TheCivilianWalksBackThenIsGone) {
  start(4);
  GarbageTruck& t = truck();
  SceneObject& civilian = engine.world().create("Civilian");
  auto* anim = civilian.addComponent<engine::Animator>();
  t.civilian = &civilian;
  t.CivilianReturn();
  EXPECT_TRUE(anim->getBool("isIdle"));
  EXPECT_TRUE(anim->getBool("isWalking"));
  // Looks at 4.9 and 5.1 s, so he has to vanish close to 5 s after the call.
  engine.advance(4.9);
  EXPECT_TRUE(civilian.activeSelf());
  engine.advance(0.2);
  EXPECT_FALSE(civilian.activeSelf());
}

// The collection's timings and the penalty are the truck's fields, as a prefab sets them by name.
TEST_F(GarbageTruckTest, TheCollectionsTimingsArePrefabFields) {
  start(1);
  GarbageTruck& t = truck();
  const std::pair<const char*, double> fields[] = {
      {"dropAfter", 1}, {"fadeAfter", 2}, {"returnAfter", 0.5}, {"completeAfter", 0.5}};
  for (auto [name, value] : fields)
    ASSERT_EQ(t.type().field(name)->set(t, engine::Json(value), nullptr), "") << name;
  // Each delay runs from the end of the one before: drop at 1 s, fade at 1 + 2 = 3, play back at
  // 3.5 and completion at 4. The looks come 0.05 s after each.
  t.pickUpGarbage();
  engine.advance(1.05);
  EXPECT_TRUE(truckParam(t, "isDrop"));
  engine.advance(2);
  EXPECT_TRUE(faded()) << "the fade at 3 s";
  EXPECT_TRUE(t.trashCan->activeSelf());
  engine.advance(0.5);
  EXPECT_FALSE(t.trashCan->activeSelf()) << "play resumed at 3.5 s";
  EXPECT_FALSE(GameConstants::isLevelComplete);
  engine.advance(0.5);
  EXPECT_TRUE(GameConstants::isLevelComplete);
}

TEST_F(GarbageTruckTest, TheEnemyPenaltyAndTheCiviliansWalkArePrefabFields) {
  start(4);
  GarbageTruck& t = truck();
  ASSERT_EQ(t.type().field("enemyHitPenalty")->set(t, engine::Json(5), nullptr), "");
  ASSERT_EQ(t.type().field("civilianGoAfter")->set(t, engine::Json(1), nullptr), "");
  ASSERT_EQ(t.type().field("civilianGoneAfter")->set(t, engine::Json(1), nullptr), "");
  Timer* timer = gpm->time.get();
  ASSERT_NE(timer, nullptr);
  SceneObject& enemy = engine.world().create("Gunner");
  enemy.setTag("Enemy");
  engine::Collision c;
  c.other = &enemy;
  const float before = timer->timeLeft;
  t.onCollisionEnter(c);
  EXPECT_FLOAT_EQ(timer->timeLeft, before - 5);
  SceneObject& civilian = engine.world().create("Civilian");
  civilian.addComponent<engine::Animator>();
  t.civilian = &civilian;
  t.CivilianReturn();
  // The two waits add up, 1 s before he goes and 1 s until he is gone, so he is still there at 1.9
  // s and away at 2.1 s.
  engine.advance(1.9);
  EXPECT_TRUE(civilian.activeSelf());
  engine.advance(0.2);
  EXPECT_FALSE(civilian.activeSelf());
}

// --- obstacles ---------------------------------------------------------------

class ObstaclesTest : public MissionPlacesTest {
 protected:
  // Places an obstacle wearing its own material, with the warning one ready to blink to, and shows
  // it at once.
  Obstacles& obstacle(const char* name, const char* tag, engine::Vec3 at, bool animated) {
    Obstacles& o = place<Obstacles>(name, tag, at);
    auto* renderer = o.object().addComponent<engine::MeshRenderer>();
    renderer->setMaterial(own);
    o.materialToRender = warning;
    o.isAnimator = animated;
    // Added even when animated is false, so that a test can check that such an obstacle leaves its
    // animator running.
    o.object().addComponent<engine::Animator>();
    o.object().setActive(true);
    return o;
  }
  engine::MaterialPtr material(const char* name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
  }
  // Two separate objects: most checks compare the pointers, so the obstacle must swap the material
  // itself and not alter it in place.
  engine::MaterialPtr own = material("Own");
  engine::MaterialPtr warning = material("Warning");
};

TEST_F(ObstaclesTest, TheHeroHittingAnAnimatedObstacleStopsBothBlinksAndFailsThreeSecondsLater) {
  start(6);
  Obstacles& o = obstacle("Pole", "obstacle", {0, 0, 10}, true);
  auto* renderer = o.object().getComponent<engine::MeshRenderer>();
  auto* anim = o.object().getComponent<engine::Animator>();
  engine.step(1);
  moveHeroTo({0, 0, 10});
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(anim->speed, 0);
  EXPECT_EQ(renderer->material(), warning);
  std::vector<std::string> seen;
  // The hit shows the warning at once and each half second swaps it, so the first sample is its
  // own material and the sixth, at 3 s, the warning again.
  for (int i = 0; i < 6; ++i) {
    engine.advance(0.5);
    seen.push_back(renderer->material()->name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Own", "Warning", "Own", "Warning", "Own", "Warning"}));
  EXPECT_TRUE(shown("Panels/Fail")) << "3 s after the hit";
  EXPECT_EQ(logCount("player triggered True"), 1);
}

TEST_F(ObstaclesTest, TwoHitsBlinkBothButFailOnceAndOthersPassThrough) {
  start(6);
  Obstacles& a = obstacle("BarrierA", "obstacle", {0, 0, 10}, false);
  Obstacles& b = obstacle("BarrierB", "obstacle", {0, 0, 20}, false);
  SceneObject& walker = engine.world().create("Walker");
  walker.setTag("ped");
  // Called directly with a walker's tag, which must leave the material alone.
  a.onTriggerEnter(walker);
  EXPECT_EQ(a.object().getComponent<engine::MeshRenderer>()->material(), own);
  moveHeroTo({0, 0, 10});
  engine.advance(1);
  // The first hit holds the hero; he is let go so that he can run into the second barrier.
  body->setKinematic(false);
  moveHeroTo({0, 0, 20});
  EXPECT_EQ(b.object().getComponent<engine::MeshRenderer>()->material(), warning);
  EXPECT_EQ(a.object().getComponent<engine::Animator>()->speed, 1) << "not animated: not stopped";
  // The hits are about 1 s apart, so their failures would fall near 3 s and 4 s. This wait ends
  // near 5 s, after both, and still only one may be logged.
  engine.advance(4);
  EXPECT_EQ(logCount("Game Over"), 1);
}

TEST_F(ObstaclesTest, TheEndZoneHidesTheControlsAndCompletesThreeSecondsLater) {
  start(6);
  obstacle("Gate", "End", {0, 0, 10}, false);
  moveHeroTo({0, 0, 10});
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(shown("Canvas"));
  // With the move's two frames the looks are at about 2.93 and 3.13 s after the gate.
  engine.advance(2.9);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  engine.advance(0.2);
  EXPECT_TRUE(GameConstants::isLevelComplete);
  EXPECT_TRUE(shown("Canvas"));
}

// The blink and the delays are the obstacle's fields, as a scene sets them by name.
TEST_F(ObstaclesTest, AHazardsBlinkAndFailureWaitTheirFields) {
  start(6);
  Obstacles& o = obstacle("Pole", "obstacle", {0, 0, 10}, false);
  // Set after the obstacle is shown but before the hit, so the delays in force are those the hit
  // finds.
  ASSERT_EQ(o.type().field("blinkSeconds")->set(o, engine::Json(0.25), nullptr), "");
  ASSERT_EQ(o.type().field("failAfter")->set(o, engine::Json(1), nullptr), "");
  auto* renderer = o.object().getComponent<engine::MeshRenderer>();
  moveHeroTo({0, 0, 10});
  // The looks are at about 0.33, 0.58 and 1.08 s: one swap, two swaps, then past the failure at 1
  // s.
  engine.advance(0.3);
  EXPECT_EQ(renderer->material(), own) << "back after 0.25 s";
  engine.advance(0.25);
  EXPECT_EQ(renderer->material(), warning) << "again after 0.5 s";
  EXPECT_FALSE(shown("Panels/Fail"));
  engine.advance(0.5);
  EXPECT_TRUE(shown("Panels/Fail")) << "1 s after the hit";
}

TEST_F(ObstaclesTest, TheEndZonesCompletionWaitsItsField) {
  start(6);
  Obstacles& gate = obstacle("Gate", "End", {0, 0, 10}, false);
  ASSERT_EQ(gate.type().field("completeAfter")->set(gate, engine::Json(1), nullptr), "");
  moveHeroTo({0, 0, 10});
  // About 0.93 s after the gate, and 1.08 s at the next look, around the 1 s set above.
  engine.advance(0.9);
  EXPECT_FALSE(GameConstants::isLevelComplete);
  engine.advance(0.15);
  EXPECT_TRUE(GameConstants::isLevelComplete);
}

}  // namespace
