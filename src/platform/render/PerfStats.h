#pragma once
// Per-frame cost figures over a run of frames: wall time, process CPU time (all
// threads, so a software rasteriser's workers count), the renderer's own CPU
// time, draw calls, triangles (every pass) and each subsystem's share. The
// driver's "perfstats" and the render benchmarks read the same figures the
// developer overlay shows.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct PerfSummary {
  double min = 0, median = 0, p95 = 0, max = 0;
};
// Order statistics of `values` (all zero when empty).
PerfSummary summarize(std::vector<double> values);

class PerfRecorder {
 public:
  explicit PerfRecorder(Engine& engine);
  // Runs one engine frame (the engine's fixed frame time) and records it.
  void frame();
  int frames() const { return static_cast<int>(wallMs_.size()); }

  PerfSummary wallMs() const { return summarize(wallMs_); }
  PerfSummary cpuMs() const { return summarize(cpuMs_); }
  PerfSummary renderMs() const { return summarize(renderMs_); }
  PerfSummary drawCalls() const { return summarize(drawCalls_); }
  PerfSummary triangles() const { return summarize(triangles_); }
  PerfSummary shadowTriangles() const { return summarize(shadowTriangles_); }

  // {"frames", "wallMs", "cpuMs", "renderMs", "drawCalls", "triangles", "shadowTriangles",
  //  "componentsUs", "subsystemsUs": {name: summary}}, each summary {min, median, p95, max}.
  nlohmann::json report() const;

 private:
  Engine& engine_;
  std::vector<double> wallMs_, cpuMs_, renderMs_, drawCalls_, triangles_, shadowTriangles_;
  std::vector<double> componentsUs_;
  std::vector<std::string> subsystemNames_;
  std::vector<std::vector<double>> subsystemUs_;
};

}  // namespace engine
