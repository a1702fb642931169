// The automatic level's probe fed scripted frame times: stand-ins for faster and
// slower machines than this one.

#include "platform/render/QualityProbe.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Frame times of a stand-in machine at each level (low, medium, high).
using Machine = std::function<double(RenderQuality, int frame)>;

Machine costs(double low, double medium, double high) {
  return [=](RenderQuality q, int) {
    return q == RenderQuality::Low ? low : q == RenderQuality::Medium ? medium : high;
  };
}

// Runs the probe on `machine` from `start` until it settles; the levels it went through.
std::vector<RenderQuality> settle(QualityProbe& probe, RenderQuality start,
                                  QualityProbe::Scope scope, const Machine& machine,
                                  float scale = 1) {
  std::vector<RenderQuality> levels{start};
  probe.start(start, scope);
  if (probe.level() != start) levels.push_back(probe.level());
  for (int frame = 0; probe.running() && frame < 10000; ++frame)
    if (auto next = probe.frame(machine(probe.level(), frame), scale)) levels.push_back(*next);
  EXPECT_FALSE(probe.running());
  return levels;
}

using Q = RenderQuality;

TEST(QualityProbeTest, PicksTheHighestLevelThatHolds60Fps) {
  const struct {
    const char* machine;
    Q start;
    Machine times;
    std::vector<Q> levels;  // went through, the last one kept
  } cases[] = {
      {"fast: every level in 5 ms", Q::Low, costs(5, 5, 5), {Q::Low, Q::Medium, Q::High}},
      {"fast, from medium", Q::Medium, costs(5, 5, 5), {Q::Medium, Q::High}},
      {"slow: 30 ms at every level", Q::Medium, costs(30, 30, 30), {Q::Medium, Q::Low}},
      {"slow, from high", Q::High, costs(30, 30, 30), {Q::High, Q::Medium, Q::Low}},
      {"high is too slow: back to medium",
       Q::Low,
       costs(6, 9, 20),
       {Q::Low, Q::Medium, Q::High, Q::Medium}},
      {"medium fits without room for more", Q::Medium, costs(8, 14, 20), {Q::Medium}},
      {"this machine's street, roughly", Q::Low, costs(5.5, 8, 9.5), {Q::Low, Q::Medium, Q::High}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    QualityProbe probe;
    EXPECT_EQ(settle(probe, c.start, QualityProbe::Scope::EitherWay, c.times), c.levels);
    EXPECT_EQ(probe.level(), c.levels.back());
    EXPECT_EQ(probe.reason().rfind(std::string(qualityName(c.levels.back())) + ": ", 0), 0u)
        << probe.reason();
  }
}

TEST(QualityProbeTest, SaysWhatItMeasured) {
  QualityProbe probe;
  settle(probe, Q::Low, QualityProbe::Scope::EitherWay, costs(6, 9, 20));
  EXPECT_EQ(probe.reason(),
            "medium: 6.0 ms a frame at low, 9.0 at medium, 20.0 at high, 9.0 at medium "
            "(60 fps needs at most 16.7)");
}

// The first frames after a start or a switch (programs being made at their
// first draw) and the odd frame held up by other work do not count.
TEST(QualityProbeTest, FirstFramesAndOddSlowFramesDoNotCount) {
  QualityProbe probe;
  const Machine machine = [](Q, int frame) {
    if (frame < QualityProbe::kSettleFrames) return 400.0;  // compiling
    return frame % 5 == 0 ? 60.0 : 5.0;                     // a fifth held up
  };
  EXPECT_EQ(settle(probe, Q::High, QualityProbe::Scope::EitherWay, machine),
            std::vector<Q>{Q::High});
}

// A scene costlier than the first one measured may only lower the level; a
// level found too slow is not tried again, nor climbed to at a reduced scale.
TEST(QualityProbeTest, NeverClimbsWhereItShouldNot) {
  QualityProbe probe;
  EXPECT_EQ(settle(probe, Q::Low, QualityProbe::Scope::DownOnly, costs(5, 5, 5)),
            std::vector<Q>{Q::Low});
  EXPECT_EQ(settle(probe, Q::Medium, QualityProbe::Scope::EitherWay, costs(5, 5, 5), 0.8f),
            std::vector<Q>{Q::Medium})
      << "a frame drawn at a reduced scale does not show what the next level costs";
  EXPECT_EQ(settle(probe, Q::High, QualityProbe::Scope::DownOnly, costs(5, 10, 25)),
            (std::vector<Q>{Q::High, Q::Medium}));
  EXPECT_EQ(settle(probe, Q::Medium, QualityProbe::Scope::EitherWay, costs(5, 5, 5)),
            std::vector<Q>{Q::Medium})
      << "high was too slow before";
  EXPECT_EQ(settle(probe, Q::High, QualityProbe::Scope::EitherWay, costs(5, 5, 5)),
            (std::vector<Q>{Q::High, Q::Medium}))
      << "nor started at again";
}

}  // namespace
