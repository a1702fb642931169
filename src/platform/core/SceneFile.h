#pragma once
// Scene and prefab files (JSON) turned into objects. Everything is validated
// before anything goes live: a file with any error is refused whole, and each
// error names the file, the object path, the component and the field.
// The format is described in docs/content.md.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;
class SceneObject;

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::vector<std::filesystem::path> contentRoots);

  // Builds every object of `file`. On success the objects are live (awake and
  // enabled) and returned; on failure nothing is left behind and `errors` says why.
  // `beforeCommit` runs after validation and before the new objects wake up.
  bool buildScene(const std::filesystem::path& file, std::vector<SceneObject*>& roots,
                  std::vector<std::string>& errors, const std::function<void()>& beforeCommit = {});
  // Builds the prefab `name` (content/prefabs/<name>.json) under `parent`.
  SceneObject* instantiatePrefab(const std::string& name, SceneObject* parent,
                                 std::vector<std::string>& errors);

  // content/<kind>/<name>.json from the first root that has it; empty when none.
  std::filesystem::path findFile(const std::string& kind, const std::string& name) const;

 private:
  struct Context;
  struct Assignment;
  SceneObject* buildObject(const nlohmann::json& j, SceneObject* parent, Context& ctx, int depth);
  SceneObject* buildObjectRootedPrefab(const nlohmann::json& rootJson, SceneObject* parent,
                                       Context& prefabCtx, int depth);
  void buildComponents(const nlohmann::json& list, SceneObject& o, Context& ctx);
  bool readJson(const std::filesystem::path& file, nlohmann::json& out,
                std::vector<std::string>& errors);
  void applyAssignments(std::vector<std::string>& errors);

  World& world_;
  std::vector<std::filesystem::path> roots_;
  std::vector<Assignment>* assignments_ = nullptr;
  std::vector<std::string>* errors_ = nullptr;
};

}  // namespace engine
