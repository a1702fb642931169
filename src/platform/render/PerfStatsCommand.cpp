// The automation driver's "perfstats {frames}": runs that many frames (the fixed
// frame time, as "step" does) and answers the cost figures of PerfRecorder.

#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/render/PerfStats.h"

namespace engine {
namespace {

constexpr long long kMaxFrames = 100'000;

nlohmann::json perfstats(Engine& e, const nlohmann::json& req) {
  long long frames = 60;
  if (req.contains("frames")) {
    if (!req["frames"].is_number_integer()) throw AutomationError("\"frames\" must be an integer");
    frames = req["frames"].get<long long>();
  }
  if (frames < 1 || frames > kMaxFrames)
    throw AutomationError("\"frames\" must be between 1 and 100000");
  PerfRecorder recorder(e);
  for (long long i = 0; i < frames && !e.isShutDown(); ++i) recorder.frame();
  return recorder.report();
}

}  // namespace
}  // namespace engine

SKY_AUTOMATION_COMMAND("perfstats", engine::perfstats)
