/*
 * Checks that the car and walker prefabs carry the components the traffic code relies on and
 * behave once the engine runs. The scene tests load TrafficStreet in SetUp, find objects by path,
 * advance the engine and read the result; GameConstants is static state, so it is reset around
 * each of them. Objects that are destroyed along the way are watched through Ref handles, which
 * turn false once their object is gone. The last test needs no scene: it instantiates car prefabs
 * in an engine of its own and measures their pieces against the level-of-detail group.
 */
#include <gtest/gtest.h>

#include <set>

#include "npc/SirenScript.h"
#include "npc/StraightTraffic.h"
#include "npc/Traffic.h"
#include "npc/TrafficCars.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/kits/SplinePathMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "state/GameConstants.h"
#include "support/TestEngine.h"

using engine::SceneObject;

namespace {

// The car and walker prefabs as the city places them (tests/content/scenes/TrafficStreet.json).
class TrafficPrefabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the load, so whatever the scene's objects read while loading is already
    // free of an earlier test's values.
    GameConstants::reset();
    engine.load("TrafficStreet");
  }
  void TearDown() override { GameConstants::reset(); }
  testing_support::TestEngine engine;
};

TEST_F(TrafficPrefabsTest, CarsAndWalkersCarryWhatThePowerAndTheCarEntryNeed) {
  for (const char* path : {"Traffic/Red", "Traffic/Blue", "Traffic/Police"}) {
    SceneObject& car = engine.at(path);
    EXPECT_EQ(car.tag(), "Traffic") << path;
    EXPECT_NE(car.getComponent<Traffic>(), nullptr) << path;
    EXPECT_NE(car.getComponent<StraightTraffic>(), nullptr) << path;
    EXPECT_NE(car.getComponent<engine::SplinePathMover>(), nullptr) << path;
    EXPECT_TRUE(car.getComponent<engine::Rigidbody>()->isKinematic) << path;
    // The field must point at this car's own Explosion child, or be null if it has none; a
    // reference to another car's effect fails here.
    EXPECT_EQ(
        car.getComponent<Traffic>()->explosion.get(),
        car.transform().find("Explosion") ? &car.transform().find("Explosion")->object() : nullptr);
  }
  SceneObject& walker = engine.at("Traffic/Walker");
  EXPECT_EQ(walker.tag(), "ped");
  EXPECT_NE(walker.getComponent<StraightTraffic>(), nullptr);
  EXPECT_NE(walker.getComponent<engine::Animator>(), nullptr);
  EXPECT_TRUE(walker.getComponent<engine::Rigidbody>()->isKinematic);
  const engine::Vec3 from = walker.transform().position();
  const engine::Vec3 carFrom = engine.at("Traffic/Red").transform().position();
  engine.advance(5);
  // These are straight-line distances, not path lengths: to end more than 30 units away after 5 s,
  // the red car must average over 6 units per second.
  EXPECT_GT(glm::distance(walker.transform().position(), from), 4) << "walks its loop";
  EXPECT_GT(glm::distance(engine.at("Traffic/Red").transform().position(), carFrom), 30);
}

TEST_F(TrafficPrefabsTest, PoliceSirenAndRearLightsCycle) {
  auto lit = [&] {
    std::string s;
    for (int i = 0; i < 4; ++i)
      s += engine.at("Traffic/Police/LightBar/Lamp" + std::to_string(i)).activeSelf() ? '1' : '0';
    s += engine.at("Traffic/Police/TailLight0").activeSelf() ? 'L' : '-';
    s += engine.at("Traffic/Police/TailLight1").activeSelf() ? 'R' : '-';
    return s;
  };
  std::set<std::string> seen;
  // 70 frames are about 1.17 s. The siren's 0.4 s round fits inside each 0.5 s turn of the tail
  // lights, so all four lamps are seen with either side. The set is compared whole, so a single
  // frame with two lamps lit would fail the test.
  for (int i = 0; i < 70; ++i) {
    seen.insert(lit());
    engine.step();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"1000L-", "0100L-", "0010L-", "0001L-", "1000-R", "0100-R",
                                         "0010-R", "0001-R"}));
}

TEST_F(TrafficPrefabsTest, ExplodingCarLeavesItsBlastBehindForTwoSeconds) {
  SceneObject& car = engine.at("Traffic/Red");
  engine::Ref<SceneObject> ref(&car);
  car.getComponent<Traffic>()->explode();
  SceneObject* blast = nullptr;
  // Only root objects are searched: the copy has to stand free of the car, and one parented to it
  // would not be found.
  for (SceneObject* root : engine.world().roots())
    if (root->name() == "Explosion(Clone)") blast = root;
  ASSERT_NE(blast, nullptr);
  EXPECT_TRUE(blast->activeInHierarchy());
  EXPECT_NEAR(glm::distance(blast->transform().position(), car.transform().position()), 0, 1e-4);
  engine::Ref<SceneObject> blastRef(blast);
  // 2.05 s lies between the end of the blast at 2.0 s and that of the car at 2.1 s; the next 0.1 s
  // passes the second. The raw blast pointer must not be used after this advance.
  engine.advance(2.05);
  EXPECT_FALSE(blastRef);
  EXPECT_TRUE(ref);
  engine.advance(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(TrafficPrefabsTest, CarCountCanBeThinnedOrMultiplied) {
  TrafficCars::setCount(engine.world(), 10);
  engine.step(2);
  std::vector<Traffic*> cars = TrafficCars::all(engine.world());
  ASSERT_EQ(cars.size(), 10u);
  // Positions are cut to whole units, so two cars in the same cell count as one place.
  std::set<std::pair<int, int>> places;
  for (Traffic* car : cars) {
    const engine::Vec3 p = car->transform().position();
    places.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
  }
  EXPECT_EQ(places.size(), 10u) << "the copies start at other places of their loops";
  TrafficCars::setCount(engine.world(), 2);
  engine.step();
  EXPECT_EQ(TrafficCars::all(engine.world()).size(), 2u);
}

// From afar a car is its body and cabin; everything else is near detail. The
// group is left out whole only outside its radius, so every piece lies within it.
TEST(CarPrefabsTest, FarCarsKeepBodyAndCabinAndTheirRadiusHoldsEveryPiece) {
  testing_support::TestEngine engine;
  for (const char* prefab : {"Car", "TrafficCar", "LuxurySaloon", "VederAdidOziza"}) {
    SCOPED_TRACE(prefab);
    SceneObject* car = engine->scenes().instantiatePrefab(prefab);
    ASSERT_NE(car, nullptr) << engine->scenes().lastError();
    const auto* group = car->getComponent<engine::LodGroup>();
    ASSERT_NE(group, nullptr);
    int near = 0;
    for (engine::MeshRenderer* r : car->getComponentsInChildren<engine::MeshRenderer>()) {
      const std::string& name = r->object().name();
      if (name == "Body" || name == "Cabin") {
        EXPECT_EQ(r->lodGroup.get(), nullptr) << name << " shows in both forms";
      } else {
        // A piece in the group with farForm false belongs to the near form only, so it drops out
        // at a distance; Body and Cabin stay outside the group.
        EXPECT_EQ(r->lodGroup.get(), group) << name;
        EXPECT_FALSE(r->farForm) << name;
        ++near;
      }
      // The farthest corner of the piece's box from the car's centre.
      const engine::Mat4& m = r->transform().localToWorld();
      float reach = 0;
      // The bits of the index pick the corner of a unit cube: 5 is binary 101, so x and z are +0.5
      // and y is -0.5. The matrix then applies the piece's scale, rotation and place.
      for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        reach = std::max(
            reach, glm::distance(engine::Vec3(m * engine::Vec4(c, 1)), group->centrePosition()));
      }
      EXPECT_LT(reach, group->radius) << name;
    }
    // Without this count, a prefab with no near pieces at all would pass the loop above.
    EXPECT_GE(near, 9) << "roof, wheels and lights";
  }
}

}  // namespace
