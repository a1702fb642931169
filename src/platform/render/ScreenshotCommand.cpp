// The automation driver's "screenshot {file}": saves the last drawn frame
// as a PNG in the data folder's screenshots/ folder. File names from requests
// are plain names, so a request cannot write elsewhere.

#include <fmt/format.h>

#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

bool plainPngName(const std::string& name) {
  if (name.size() < 5 || name.substr(name.size() - 4) != ".png" || name[0] == '.') return false;
  return name.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
             std::string::npos &&
         name.find("..") == std::string::npos;
}

nlohmann::json screenshot(Engine& e, const nlohmann::json& req) {
  if (!req.contains("file") || !req["file"].is_string())
    throw AutomationError("\"file\" must be a file name ending in .png");
  const std::string name = req["file"].get<std::string>();
  if (!plainPngName(name))
    throw AutomationError(
        "\"file\" must be a plain file name (letters, digits, _ - .) ending in .png");
  Renderer* r = e.subsystem<Renderer>();
  if (!r || e.options().headless)
    throw AutomationError("screenshots need a window (run without --headless)");
  const auto dir = e.options().dataDir / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string path = (dir / name).string();
  std::string error;
  if (!r->saveScreenshot(path, &error)) throw AutomationError(error);
  return {{"path", path}};
}

}  // namespace
}  // namespace engine

SKY_AUTOMATION_COMMAND("screenshot", engine::screenshot)
