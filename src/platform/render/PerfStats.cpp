/*
 * Runs engine frames under measurement and reduces the samples to order statistics.
 * PerfRecorder::frame() appends one value per frame to every series, so they stay equally long and
 * share a frame index. The summaries are computed afresh from the raw samples at each call, and
 * the subsystem series follow the order in which the engine listed its subsystems at construction.
 */
#include "platform/render/PerfStats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

nlohmann::json toJson(const PerfSummary& s) {
  return {{"min", s.min}, {"median", s.median}, {"p95", s.p95}, {"max", s.max}};
}

}  // namespace

// Works on its own copy, so sorting leaves the recorder's samples in frame order.
PerfSummary summarize(std::vector<double> values) {
  PerfSummary s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) {
    // Nearest rank, with no interpolation: for ten values ceil(9.5) is 10, so index 9, the
    // largest, is the 95th percentile.
    const size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
  };
  s.min = values.front();
  s.max = values.back();
  // An even count averages the two middle values: 1, 2, 4, 9 gives 3.
  s.median = values.size() % 2 ? values[values.size() / 2]
                               : 0.5 * (values[values.size() / 2 - 1] + values[values.size() / 2]);
  s.p95 = at(0.95);
  return s;
}

PerfRecorder::PerfRecorder(Engine& engine) : engine_(engine) {
  for (const auto& s : engine.subsystems()) {
    const Subsystem& subsystem = *s;  // typeid of a plain reference: no side effect to evaluate
    subsystemNames_.push_back(demangledTypeName(typeid(subsystem).name()));
  }
  subsystemUs_.resize(subsystemNames_.size());
}

void PerfRecorder::frame() {
  const double cpu0 = processCpuMs();
  const auto t0 = std::chrono::steady_clock::now();
  engine_.frame();
  wallMs_.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  cpuMs_.push_back(processCpuMs() - cpu0);
  const Renderer* renderer = engine_.subsystem<Renderer>();
  // Without a renderer default figures are recorded, so these series still gain one entry per
  // frame.
  const RenderStats stats = renderer ? renderer->stats() : RenderStats{};
  renderMs_.push_back(stats.frameMilliseconds);
  drawCalls_.push_back(stats.drawCalls);
  triangles_.push_back(static_cast<double>(stats.triangles));
  shadowTriangles_.push_back(static_cast<double>(stats.shadowTriangles));
  componentsUs_.push_back(engine_.lastFrameComponentMicros());
  const auto& micros = engine_.lastFrameSubsystemMicros();
  // The set of series is fixed at construction. A subsystem with no timing this frame gets 0, and
  // timings beyond the known names are ignored.
  for (size_t i = 0; i < subsystemUs_.size(); ++i)
    subsystemUs_[i].push_back(i < micros.size() ? micros[i] : 0.0);
}

nlohmann::json PerfRecorder::report() const {
  nlohmann::json subsystems = nlohmann::json::object();
  for (size_t i = 0; i < subsystemNames_.size(); ++i)
    subsystems[subsystemNames_[i]] = toJson(summarize(subsystemUs_[i]));
  return {{"frames", frames()},
          {"wallMs", toJson(wallMs())},
          {"cpuMs", toJson(cpuMs())},
          {"renderMs", toJson(renderMs())},
          {"drawCalls", toJson(drawCalls())},
          {"triangles", toJson(triangles())},
          {"shadowTriangles", toJson(shadowTriangles())},
          {"componentsUs", toJson(summarize(componentsUs_))},
          {"subsystemsUs", subsystems}};
}

}  // namespace engine
