#pragma once
// Scene and prefab files (JSON) turned into objects. Everything is validated
// before anything goes live: a file with any error is refused whole, and each
// error names the file, the object path, the component and the field.
// The format is described in docs/content.md.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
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

  // The most objects one load may create (a prefab used many times inside others multiplies).
  static constexpr size_t kMaxObjectsPerLoad = 250'000;
  void setObjectLimit(size_t limit) { maxObjects_ = limit; }

 private:
  struct Context;
  struct Assignment;
  // Builds in one batch: `buildAll` creates the objects, then fields are set and
  // components checked; any error (or exception) removes everything built.
  bool build(const std::string& file, const std::function<void(Context&)>& buildAll,
             std::vector<SceneObject*>& roots, std::vector<std::string>& errors,
             const std::function<void()>& beforeCommit);
  SceneObject* buildObject(const nlohmann::json& j, SceneObject* parent, Context& ctx, int depth,
                           int nesting);
  // False (with an error) for an entry that is no object, nests too deep or exceeds the limit.
  bool mayBuild(const nlohmann::json& j, SceneObject* parent, const Context& ctx, int nesting);
  SceneObject* buildPrefabInstance(const std::string& prefab, const std::string& name,
                                   SceneObject* parent, Context& ctx, int depth, int nesting);
  // The object's own keys: transform, tag, layer, active, persistent (and unknown keys refused).
  void applyObjectKeys(const nlohmann::json& j, SceneObject& o, const Context& ctx);
  void applyOverrides(const nlohmann::json& list, SceneObject& o, const Context& ctx);
  void buildChild(const nlohmann::json& j, SceneObject& o, bool ofPrefabInstance, Context& ctx,
                  int depth, int nesting);
  SceneObject* buildObjectRootedPrefab(const nlohmann::json& rootJson, SceneObject* parent,
                                       Context& prefabCtx, int depth, int nesting);
  SceneObject& newObject(const std::string& name, SceneObject* parent);
  void buildComponents(const nlohmann::json& list, SceneObject& o, Context& ctx);
  bool readJson(const std::filesystem::path& file, nlohmann::json& out,
                std::vector<std::string>& errors);
  // The parsed prefab file, read once per load; nullptr (with an error) when unreadable.
  const nlohmann::json* prefabJson(const std::filesystem::path& file);
  // findFile("prefabs", name), looked up once per load.
  const std::filesystem::path& prefabFile(const std::string& name);
  // `file`, kept for the messages of this load.
  const std::string* fileName(const std::string& file);
  void applyAssignments(std::vector<std::string>& errors);
  void checkComponents(std::vector<std::string>& errors);

  World& world_;
  std::vector<std::filesystem::path> roots_;
  std::vector<Assignment>* assignments_ = nullptr;
  std::vector<std::string>* errors_ = nullptr;
  size_t maxObjects_ = kMaxObjectsPerLoad;
  size_t created_ = 0;
  bool tooMany_ = false;
  std::vector<SceneObject*> built_;  // every object created by this load
  // Every component this load added, with the file that declared it (for its checks).
  std::vector<std::pair<const Component*, const std::string*>> declared_;
  std::map<std::filesystem::path, nlohmann::json> prefabCache_;  // prefab files of this load
  std::map<std::string, std::filesystem::path> prefabFiles_;     // and where they are
  std::set<std::string> fileNames_;
};

}  // namespace engine
