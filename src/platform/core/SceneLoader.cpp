/*
 * Turns a scene or prefab name into live objects, giving a fresh SceneBuilder the world and the
 * content roots each time. A requested load waits in pending_ until applyPending hands it to
 * loadNow, which gathers error strings and joins them into lastError_.
 */
#include "platform/core/SceneLoader.h"

#include <fmt/ranges.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

namespace engine {

bool SceneLoader::exists(const std::string& name) const {
  return !SceneBuilder(engine_.world(), engine_.options().contentRoots)
              .findFile("scenes", name)
              .empty();
}

bool SceneLoader::loadNow(const std::string& name, std::string* error) {
  SceneBuilder builder(engine_.world(), engine_.options().contentRoots);
  const auto file = builder.findFile("scenes", name);
  std::vector<std::string> errors;
  std::vector<SceneObject*> roots;
  bool ok = false;
  if (file.empty()) {
    errors.push_back(fmt::format("no scene named \"{}\"", name));
  } else {
    // The new scene is validated while the old one still stands; the old one goes
    // just before the new objects wake up.
    ok = builder.buildScene(file, roots, errors, [&] {
      // Subsystems hear of the unload before the world drops the old scene. active_ and loads_
      // change in this callback, so a name with no file leaves both as they were.
      for (auto& s : engine_.subsystems()) s->sceneUnloading(engine_);
      engine_.world().unloadScene(roots);
      active_ = name;
      ++loads_;
    });
  }
  if (!ok) {
    lastError_ = fmt::format("Could not load scene \"{}\": {}", name, fmt::join(errors, "; "));
    log().write(lastError_);
    if (error) *error = lastError_;
    return false;
  }
  for (auto& s : engine_.subsystems()) s->sceneLoaded(engine_);
  return true;
}

void SceneLoader::applyPending() {
  if (pending_.empty()) return;
  // Taking the name out first lets a request made while loadNow runs stay pending for the next
  // call.
  const std::string name = std::move(pending_);
  // A moved-from string has an unspecified value; the clear makes hasPendingLoad() false.
  pending_.clear();
  loadNow(name);
}

SceneObject* SceneLoader::instantiatePrefab(const std::string& name, SceneObject* parent) {
  SceneBuilder builder(engine_.world(), engine_.options().contentRoots);
  std::vector<std::string> errors;
  SceneObject* o = builder.instantiatePrefab(name, parent, errors);
  if (!o) log().info("Could not build prefab \"{}\": {}", name, fmt::join(errors, "; "));
  return o;
}

}  // namespace engine
