#pragma once
// Extra commands of the automation driver, registered by the subsystems that
// serve them (e.g. "screenshot" by the renderer, "events" by analytics), so the
// driver needs no dependency on them. A handler returns the reply's fields or
// throws AutomationError with a human-readable message.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Macros.h"

namespace engine {

class Engine;

struct AutomationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using AutomationHandler = std::function<nlohmann::json(Engine&, const nlohmann::json& request)>;

void registerAutomationCommand(const std::string& name, AutomationHandler handler);
const std::map<std::string, AutomationHandler>& automationCommands();

}  // namespace engine

#define SKY_AUTOMATION_COMMAND(name, handler)                            \
  namespace {                                                            \
  [[maybe_unused]] const bool SKY_CONCAT(kAutomationCommand, __LINE__) = \
      (::engine::registerAutomationCommand(name, handler), true);        \
  }
