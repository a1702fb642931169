// The automation driver's "quality {level?, renderScale?}": switches the
// renderer's quality level ("low", "medium", "high", or "automatic" to let the
// machine choose; stored as the player's choice) and fixes the render scale (0 hands it back to the
// dynamic resolution), then answers the level, the scale in use and whether it follows the frame
// rate. Needs a window.

#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

nlohmann::json quality(Engine& e, const nlohmann::json& req) {
  Renderer* r = e.subsystem<Renderer>();
  if (!r || !r->window())
    throw AutomationError("quality levels need a window (run without --headless)");
  if (req.contains("level")) {
    const std::string level = req["level"].is_string() ? req["level"].get<std::string>() : "";
    const auto q = parseQuality(level);
    if (level == kAutomaticQualityName)
      r->setAutomaticQuality();
    else if (q)
      r->setQuality(*q);
    else
      throw AutomationError("\"level\" must be \"low\", \"medium\", \"high\" or \"automatic\"");
  }
  if (req.contains("renderScale")) {
    const auto& s = req["renderScale"];
    if (!s.is_number() || s.get<double>() < 0 || s.get<double>() > 1)
      throw AutomationError("\"renderScale\" must be a number from 0 (dynamic) to 1");
    r->setRenderScale(s.get<float>());
  }
  return {{"level", qualityName(r->quality())},
          {"automatic", r->automaticQuality()},
          {"renderScale", r->renderScale()},
          {"dynamic", r->dynamicResolution()}};
}

}  // namespace
}  // namespace engine

SKY_AUTOMATION_COMMAND("quality", engine::quality)
