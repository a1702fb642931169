// One physics step of a city block: static buildings and streets, 200 dynamic
// props, 50 kinematic cars moved by their transforms and 100 triggers.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace engine;

// The constructor places everything and step() advances it. The engine owns the physics and the
// cars, so both kinds of pointer hold only as long as this struct lives.
struct City {
  Engine engine{EngineOptions{}};
  Physics* physics = nullptr;
  std::vector<SceneObject*> cars;

  City() {
    addRegisteredSubsystems(engine);
    // Found only once the subsystems have been added above.
    physics = engine.subsystem<Physics>();
    World& world = engine.world();
    Random& random = engine.random();
    SceneObject& ground = world.create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {2000, 1, 2000};
    // 400 buildings 30 m wide, centred every 50 m, leave 20 m streets between them. Those centred
    // at 0 and 50 end at 15 and start at 35, so the street's middle is 25.
    for (int x = -10; x < 10; ++x)
      for (int z = -10; z < 10; ++z) {
        SceneObject& b = world.create("Building");
        b.transform().setPosition({x * 50.0f, 15, z * 50.0f});
        b.addComponent<BoxCollider>()->size = {30, 30, 30};
      }
    for (int i = 0; i < 200; ++i) {
      SceneObject& prop = world.create("Prop");
      // z is a street's centre line, so a prop starts clear of the buildings whatever its x.
      prop.transform().setPosition({random.range(-500.0f, 500.0f), random.range(0.5f, 5.0f),
                                    25.0f + 50.0f * random.range(-10, 9)});
      if (i % 2)
        prop.addComponent<BoxCollider>()->size = Vec3(random.range(0.5f, 2.0f));
      else
        prop.addComponent<SphereCollider>()->radius = random.range(0.3f, 1.0f);
      auto* body = prop.addComponent<Rigidbody>();
      body->mass = random.range(1.0f, 50.0f);
      body->setVelocity({random.range(-5.0f, 5.0f), 0, random.range(-5.0f, 5.0f)});
    }
    for (int i = 0; i < 50; ++i) {
      SceneObject& car = world.create("Car");
      // Cars stand 20 m apart in x while z cycles through 20 streets: car 0 is at z = -475, car 19
      // at 475 and car 20 at -475 again. A height of 0.75 rests the 1.5 m box on the ground.
      car.transform().setPosition({-500.0f + 20 * i, 0.75f, 25.0f + 50.0f * (i % 20 - 10)});
      car.addComponent<BoxCollider>()->size = {1.8f, 1.5f, 4};
      SceneObject& sensor = world.create("Sensor", &car);
      // The car reaches 2 m ahead of its centre and the sensor covers 2 to 6 m, so it starts at
      // the bumper and moves with the car.
      sensor.transform().setLocalPosition({0, 0, 4});
      auto* trigger = sensor.addComponent<BoxCollider>();
      trigger->size = {2, 2, 4};
      trigger->isTrigger = true;
      car.addComponent<Rigidbody>()->isKinematic = true;
      cars.push_back(&car);
    }
    for (int i = 0; i < 50; ++i) {
      SceneObject& zone = world.create("Zone");
      zone.transform().setPosition(
          {random.range(-500.0f, 500.0f), 1, 25.0f + 50.0f * random.range(-10, 9)});
      auto* trigger = zone.addComponent<BoxCollider>();
      trigger->size = Vec3(6);
      trigger->isTrigger = true;
    }
  }

  void step() {
    for (SceneObject* car : cars) car->transform().translate({0, 0, 0.2f});  // 10 m/s
    // Stepping the physics directly keeps the rest of the engine's frame out of the timing.
    physics->fixedStep(engine, Clock::kFixedStep);
  }
};

void BM_PhysicsCityFixedStep(benchmark::State& state) {
  City city;
  for (int i = 0; i < 100; ++i) city.step();  // let the props land and settle into traffic
  for (auto _ : state) city.step();
  state.counters["bodies"] = static_cast<double>(city.physics->bodies().size());
  state.counters["colliders"] = static_cast<double>(city.physics->colliders().size());
}
BENCHMARK(BM_PhysicsCityFixedStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsCityRaycast(benchmark::State& state) {
  City city;
  // Nothing steps after this, so all the rays meet the same still city.
  city.step();
  RaycastHit hit;
  float x = -400;
  for (auto _ : state) {
    // From z = -480 the next building face is at -465: at x = -400 the ray meets it after 15 m,
    // while at x = -375 it runs between the buildings. The sweep so mixes both.
    benchmark::DoNotOptimize(city.physics->raycast({x, 2, -480}, {0, 0, 1}, 100, hit));
    x = x > 400 ? -400 : x + 1;
  }
}
BENCHMARK(BM_PhysicsCityRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
