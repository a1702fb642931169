#pragma once
// The automation driver: one JSON request per line in, exactly one JSON reply
// per line out (protocol in docs/automation.md). It drives the real engine:
// scenes, time, objects, reflected fields and operations, buttons, input, the
// game's globals, stored settings and the log.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

class Driver {
 public:
  explicit Driver(Engine& engine) : engine_(engine) {}

  // Handles one request line and returns the reply line (without a newline).
  std::string handleLine(const std::string& line);
  // True once a "quit" request (or the game itself) ended the application.
  bool finished() const;

  static constexpr const char* kVersion = "1";

 private:
  nlohmann::json dispatch(const std::string& cmd, const nlohmann::json& req);
  Engine& engine_;
};

}  // namespace engine
