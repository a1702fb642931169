#pragma once
// The driver's built-in commands, grouped by what they touch. Each returns the
// reply's fields or throws AutomationError.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Engine;
class SceneObject;
class Component;

namespace driver {
using nlohmann::json;

// Time and scenes: hello, load, step, advance, quit.
json hello(Engine& e, const json& req);
json load(Engine& e, const json& req);
json step(Engine& e, const json& req);
json advance(Engine& e, const json& req);
json quit(Engine& e, const json& req);

// Objects: objects, object, get, set, call, setpose, setactive, setenabled, click.
json objects(Engine& e, const json& req);
json object(Engine& e, const json& req);
json get(Engine& e, const json& req);
json set(Engine& e, const json& req);
json call(Engine& e, const json& req);
json setpose(Engine& e, const json& req);
json setactive(Engine& e, const json& req);
json setenabled(Engine& e, const json& req);
json click(Engine& e, const json& req);

// State: input, globals, setglobal, settings, setsetting, deletesetting, animator, log, setnetwork,
// statehash.
json input(Engine& e, const json& req);
json globals(Engine& e, const json& req);
json setglobal(Engine& e, const json& req);
json settings(Engine& e, const json& req);
json setsetting(Engine& e, const json& req);
json deletesetting(Engine& e, const json& req);
json animator(Engine& e, const json& req);
json log(Engine& e, const json& req);
json setnetwork(Engine& e, const json& req);
json statehash(Engine& e, const json& req);

// Reflection: type.
json type(Engine& e, const json& req);

// Helpers shared by the command files: every field of a request is checked here,
// with a message naming the field (never the JSON library's own text).
std::string quotedName(std::string_view text);  // for names and paths inside messages
std::string requireString(const json& req, const char* key);
bool requireBool(const json& req, const char* key);
bool optionalBool(const json& req, const char* key, bool otherwise);
long long requireInt(const json& req, const char* key, long long lo, long long hi);
long long optionalInt(const json& req, const char* key, long long otherwise, long long lo,
                      long long hi);
float requireNumber(const json& req, const char* key);  // finite, within float range
SceneObject& requireObject(Engine& e, const json& req);
Component& requireComponent(Engine& e, const json& req);
json timeReply(Engine& e);

}  // namespace driver
}  // namespace engine
