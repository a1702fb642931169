/*
 * Keeps the process-wide table of driver commands by name. Registering a name again replaces its
 * handler.
 */
#include "platform/core/AutomationCommands.h"

namespace engine {
namespace {
std::map<std::string, AutomationHandler>& table() {
  // Built on first use, so static initializers may register in any order.
  static std::map<std::string, AutomationHandler> t;
  return t;
}
}  // namespace

void registerAutomationCommand(const std::string& name, AutomationHandler handler) {
  table()[name] = std::move(handler);
}

const std::map<std::string, AutomationHandler>& automationCommands() {
  return table();
}

}  // namespace engine
