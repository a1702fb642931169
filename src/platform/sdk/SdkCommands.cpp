// The driver's commands for the simulated services: "ads", "adconfig", "events".

#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/AnalyticsService.h"

namespace engine::sdk {
namespace {

using nlohmann::json;

// Throws when the engine runs without this subsystem, so the handlers can use the reference
// unchecked.
AdService& ads(Engine& e) {
  auto* s = e.subsystem<AdService>();
  if (!s) throw AutomationError("the ad networks are not running in this engine");
  return *s;
}

AnalyticsService& analytics(Engine& e) {
  auto* s = e.subsystem<AnalyticsService>();
  if (!s) throw AutomationError("the analytics service is not running in this engine");
  return *s;
}

// The press is optional and is made before the state is read, so the reply already shows its
// effect.
json adsCommand(Engine& e, const json& req) {
  AdService& s = ads(e);
  if (req.contains("press")) {
    if (!req["press"].is_string()) throw AutomationError("\"press\" must be a string");
    if (std::string error = s.press(req["press"].get<std::string>()); !error.empty())
      throw AutomationError(error);
  }
  return s.state();
}

// The whole request goes to configure; the reply is the full configuration after the change, not
// just the keys sent.
json adconfigCommand(Engine& e, const json& req) {
  AdService& s = ads(e);
  if (std::string error = s.configure(req); !error.empty()) throw AutomationError(error);
  return {{"config", s.config().toJson()}};
}

// "add" returns early with the new event's seq, so a "send" in the same request is not acted on.
json eventsCommand(Engine& e, const json& req) {
  AnalyticsService& s = analytics(e);
  if (req.contains("add")) {
    if (!req["add"].is_string()) throw AutomationError("\"add\" must be a design event id");
    // Checking the id first gives the caller the exact reason; after that, a seq of 0 can only be
    // reported as a storage failure.
    if (std::string error = AnalyticsService::eventIdError(req["add"].get<std::string>());
        !error.empty())
      throw AutomationError("\"add\": " + error);
    const int64_t seq = s.designEvent(req["add"].get<std::string>());
    if (!seq) throw AutomationError("the event could not be stored");
    return {{"seq", seq}};
  }
  if (req.contains("send")) {
    if (!req["send"].is_boolean()) throw AutomationError("\"send\" must be true or false");
    // False is accepted and sends nothing; the reply then lists the events as usual.
    if (req["send"].get<bool>()) s.sendNow();
  }
  return s.events();
}

}  // namespace
}  // namespace engine::sdk

SKY_AUTOMATION_COMMAND("ads", engine::sdk::adsCommand)
SKY_AUTOMATION_COMMAND("adconfig", engine::sdk::adconfigCommand)
SKY_AUTOMATION_COMMAND("events", engine::sdk::eventsCommand)
