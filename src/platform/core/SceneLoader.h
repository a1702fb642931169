#pragma once
// Loads scenes by name from content/scenes/<Name>.json. A request made during a
// frame takes effect at the end of that frame (the calling operation runs to its
// end first); objects kept across loads stay. A scene that fails to load leaves
// the current one running and logs why.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  void requestLoad(const std::string& name) {
    pending_ = name;
    lastRequest_ = name;
  }
  // The scene most recently asked for with requestLoad (empty before any request).
  const std::string& lastRequest() const { return lastRequest_; }
  bool hasPendingLoad() const { return !pending_.empty(); }
  // Loads now; false with `error` set when the scene is missing or broken.
  bool loadNow(const std::string& name, std::string* error = nullptr);
  // Applies a pending request (end of frame).
  void applyPending();

  const std::string& activeScene() const { return active_; }
  bool exists(const std::string& name) const;
  // Builds a prefab from content/prefabs/<name>.json; nullptr (and a log line) on error.
  SceneObject* instantiatePrefab(const std::string& name, SceneObject* parent = nullptr);
  // How many scenes have been loaded; lets a caller see that a load happened.
  uint64_t loadCount() const { return loads_; }
  const std::string& lastError() const { return lastError_; }

 private:
  Engine& engine_;
  std::string active_;
  std::string pending_;
  std::string lastRequest_;
  std::string lastError_;
  uint64_t loads_ = 0;
};

}  // namespace engine
