/*
 * Turns one request line into one reply line. handleLine() parses and checks the request,
 * dispatch() picks the command, and the fields it returns are merged into the reply. Commands
 * signal refusal by throwing, and the standard exceptions they throw become error replies here.
 */
#include "platform/automation/Driver.h"

#include <map>

#include "platform/automation/DriverCommands.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"

namespace engine {

using nlohmann::json;

namespace {
using Command = json (*)(Engine&, const json&);
// Searched before the registered extra commands, so an extra one with a name from this table is
// not reached.
const std::map<std::string, Command> kBuiltIn = {
    {"hello", driver::hello},
    {"load", driver::load},
    {"step", driver::step},
    {"advance", driver::advance},
    {"quit", driver::quit},
    {"objects", driver::objects},
    {"object", driver::object},
    {"get", driver::get},
    {"set", driver::set},
    {"call", driver::call},
    {"setpose", driver::setpose},
    {"setactive", driver::setactive},
    {"setenabled", driver::setenabled},
    {"click", driver::click},
    {"input", driver::input},
    {"globals", driver::globals},
    {"setglobal", driver::setglobal},
    {"settings", driver::settings},
    {"setsetting", driver::setsetting},
    {"deletesetting", driver::deletesetting},
    {"animator", driver::animator},
    {"log", driver::log},
    {"setnetwork", driver::setnetwork},
    {"statehash", driver::statehash},
    {"type", driver::type},
};
}  // namespace

bool Driver::finished() const {
  return engine_.isShutDown();
}

json Driver::dispatch(const std::string& cmd, const json& req) {
  if (auto it = kBuiltIn.find(cmd); it != kBuiltIn.end()) return it->second(engine_, req);
  const auto& extra = automationCommands();
  if (auto it = extra.find(cmd); it != extra.end()) return it->second(engine_, req);
  throw AutomationError("unknown command \"" + cmd + "\"");
}

std::string Driver::handleLine(const std::string& line) {
  json reply = json::object();
  // The false turns parse exceptions off: bad text gives a discarded value, tested below.
  json req = json::parse(line, nullptr, false);
  try {
    if (req.is_discarded()) throw AutomationError("the request is not valid JSON");
    if (!req.is_object()) throw AutomationError("the request must be a JSON object");
    // Copied before the remaining checks, so their error replies also carry the id and the caller
    // can match them.
    if (req.contains("id")) reply["id"] = req["id"];
    if (finished()) throw AutomationError("the application has quit");
    if (!req.contains("cmd") || !req["cmd"].is_string())
      throw AutomationError("the request needs a \"cmd\" string");
    json fields = dispatch(req["cmd"].get<std::string>(), req);
    reply["ok"] = true;
    // Merged last, so a command's field called "ok" or "id" would replace the one set above. A
    // result that is not an object adds nothing.
    if (fields.is_object())
      for (auto& [k, v] : fields.items()) reply[k] = v;
  } catch (const AutomationError& e) {
    reply["ok"] = false;
    reply["error"] = e.what();
  } catch (const std::exception& e) {
    reply["ok"] = false;
    reply["error"] = std::string("internal error: ") + e.what();
  }
  // Replies are ASCII-safe: invalid UTF-8 in a field (e.g. a name) must not break the line.
  return reply.dump(-1, ' ', true, json::error_handler_t::replace);
}

}  // namespace engine
