/*
 * Handlers that control the passage of time for the automation driver. Frames run synchronously
 * inside the request, so the reply from timeReply describes the engine after the last of them.
 */
#include <cmath>

#include "platform/automation/Driver.h"
#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"

namespace engine::driver {
namespace {
// The error text in advance spells this number out, so change both together.
constexpr long long kMaxFramesPerRequest = 1'000'000;

// Runs frames until done or until the game quits.
void runFrames(Engine& e, long long frames) {
  for (long long i = 0; i < frames && !e.isShutDown(); ++i) e.frame();
}
}  // namespace

json hello(Engine& e, const json&) {
  return {{"version", Driver::kVersion}, {"scene", e.scenes().activeScene()}};
}

json load(Engine& e, const json& req) {
  const std::string scene = requireString(req, "scene");
  std::string error;
  if (!e.scenes().loadNow(scene, &error)) throw AutomationError(error);
  // One frame runs so that the reply comes after the new scene's first frame.
  runFrames(e, 1);
  return timeReply(e);
}

json step(Engine& e, const json& req) {
  runFrames(e, optionalInt(req, "frames", 1, 0, kMaxFramesPerRequest));
  return timeReply(e);
}

json advance(Engine& e, const json& req) {
  if (!req.contains("seconds") || !req["seconds"].is_number())
    throw AutomationError("\"seconds\" must be a number");
  const double seconds = req["seconds"].get<double>();
  // A part of a frame counts as a whole one: with a frameTime of 0.25, 0.6 seconds gives 2.4 and
  // so 3 frames. The small subtraction keeps a quotient such as 3.0000000001 from becoming 4.
  const double frames = std::ceil(seconds / e.options().frameTime - 1e-6);
  // Checked before the cast below, since converting a double that does not fit in the integer is
  // undefined.
  if (!std::isfinite(seconds) || seconds < 0 || frames > kMaxFramesPerRequest)
    throw AutomationError("\"seconds\" must be between 0 and what 1000000 frames cover");
  runFrames(e, static_cast<long long>(frames));
  return timeReply(e);
}

json quit(Engine& e, const json&) {
  e.app().quit();
  e.shutdown();
  return json::object();
}

}  // namespace engine::driver
