#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

// Busy for `micros` in each fixed step (no sleeping: the time is spent inside the hook).
class BusySubsystem : public Subsystem {
 public:
  explicit BusySubsystem(double micros) : micros_(micros) {}
  void fixedStep(Engine&, float) override {
    const auto t0 = std::chrono::steady_clock::now();
    while (
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() <
        micros_) {
    }
  }

 private:
  double micros_;
};

class BusyComponent : public Component {
 public:
  void update() override { BusySubsystem(300).fixedStep(engine(), 0); }
};

TEST(FrameTimingTest, EachSubsystemAndTheComponentsAreTimedPerFrame) {
  Engine e{EngineOptions{}};
  e.addSubsystem(std::make_unique<BusySubsystem>(0));
  e.addSubsystem(std::make_unique<BusySubsystem>(400));
  e.world().create("Busy").addComponent<BusyComponent>();
  e.frame(0.02f);  // one fixed step
  const auto& micros = e.lastFrameSubsystemMicros();
  ASSERT_EQ(micros.size(), 2u);
  EXPECT_GE(micros[1], 400);
  EXPECT_LT(micros[0], 200);
  EXPECT_GE(e.lastFrameComponentMicros(), 300);

  e.frame(0.04f);  // two fixed steps: the figures are for this frame only
  EXPECT_GE(e.lastFrameSubsystemMicros()[1], 800);
}

}  // namespace
