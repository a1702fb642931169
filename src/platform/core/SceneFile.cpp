#include "platform/core/SceneFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/AtomicFile.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace engine {

using nlohmann::json;

namespace {

// Limits `depth`, the number of prefab files entered on the way to an object. It is separate from
// `nesting`, which counts object levels whichever file they come from.
constexpr int kMaxPrefabDepth = 16;
// Deeper trees are refused rather than risking the stack on the recursive walks.
constexpr int kMaxNesting = 100;

// Paths in a scene file start at the scene's top-level objects (then objects kept across loads);
// paths in a prefab file start below the prefab's root, and "" names the root itself. A path
// that starts with "/" names an object of the scene the file is built into, in either file.
class FileResolver : public RefResolver {
 public:
  // Used in three forms: scene roots alone for a scene file, both for a prefab file, and a prefab
  // root alone to look up override paths.
  FileResolver(const World& world, const std::vector<SceneObject*>* sceneRoots,
               SceneObject* prefabRoot)
      : world_(&world), sceneRoots_(sceneRoots), prefabRoot_(prefabRoot) {}
  // Called only once every object of the file exists, so the roots no longer change.
  SceneObject* resolve(std::string_view path) const override {
    const bool fromScene = !path.empty() && path.front() == '/';
    // From inside a prefab, "/Door/Handle" becomes "Door/Handle" and is looked up among the scene
    // roots, skipping the prefab's own root. In a scene file the slash changes nothing.
    if (fromScene) path.remove_prefix(1);
    if (prefabRoot_ && !fromScene) return World::findBelow(*prefabRoot_, path);
    if (!sceneRoots_) return world_->findPath(path);
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    // The index is filled on the first lookup and not refreshed, so a root added after that would
    // be missed here. Queued fields are resolved after the walk, when the list is complete.
    if (rootsByName_.empty())
      for (SceneObject* r : *sceneRoots_) rootsByName_[r->name()].push_back(r);
    // Roots may share a name. For "A/B" each root called A is tried in file order until one has a
    // B below it.
    if (auto it = rootsByName_.find(std::string(head)); it != rootsByName_.end())
      for (SceneObject* r : it->second)
        if (SceneObject* hit = World::findBelow(*r, rest)) return hit;
    // Nothing built by this load matched, so the world's own lookup decides.
    return world_->findPath(path);
  }

 private:
  const World* world_;
  // Not owned: this is the list the load is still filling while resolvers are handed out.
  const std::vector<SceneObject*>* sceneRoots_;
  SceneObject* prefabRoot_;
  // Scene roots by name, in file order.
  mutable std::unordered_map<std::string, std::vector<SceneObject*>> rootsByName_;
};

// The string at `key`, "" when absent; an error when present but not a string.
bool optionalString(const json& j, const char* key, std::string& out, std::string& error) {
  // Cleared first, so an absent key leaves "" even when the caller reuses the string. A JSON null
  // counts as present and is refused.
  out.clear();
  if (!j.contains(key)) return true;
  if (!j[key].is_string()) {
    error = fmt::format("\"{}\" must be a string, got {}", key, j[key].dump());
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

// Keys an object entry may carry. Any other key is an error that refuses the file, so a new key
// has to be added here as well as read in the code.
const std::set<std::string> kObjectKeys{"name",     "tag",    "layer",      "active", "position",
                                        "rotation", "scale",  "persistent", "parent", "components",
                                        "children", "prefab", "overrides"};

}  // namespace

// What the walk needs to know about the file it is in. Each prefab instance gets a Context of its
// own, so messages name the prefab file and its paths start at its own root.
struct SceneBuilder::Context {
  std::string file;
  // Shared with the queued assignments, which are applied after a prefab's Context has gone out of
  // scope.
  std::shared_ptr<FileResolver> resolver;
  std::vector<SceneObject*>* sceneRoots = nullptr;
  std::vector<std::string> prefabChain;  // prefabs being built around this file, outermost first
};

// A field value to set once every object exists. Where it came from is spelled out
// only for an error: a scene sets tens of thousands of fields.
struct SceneBuilder::Assignment {
  // Points into the builder's `fileNames_`, so thousands of fields share one string.
  const std::string* file;
  Ref<SceneObject> at;       // the object, or the prefab instance of an override
  std::string overridePath;  // an override's path below the instance; empty otherwise
  bool isOverride = false;
  Ref<Component> component;
  const FieldInfo* field;
  const json* value;  // in the file's JSON, kept until the load ends
  std::shared_ptr<FileResolver> resolver;

  // file: object: component: field
  std::string where() const;
};

SceneBuilder::SceneBuilder(World& world, std::vector<std::filesystem::path> contentRoots)
    : world_(world), roots_(std::move(contentRoots)) {}

std::filesystem::path SceneBuilder::findFile(const std::string& kind,
                                             const std::string& name) const {
  // Names are plain identifiers: no way out of the content folders.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
      name.find("..") != std::string::npos)
    return {};
  for (auto& r : roots_) {
    auto p = r / kind / (name + ".json");
    // With the error_code overload, a folder that cannot be examined counts as not having the
    // file, and the next root is tried, instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

bool SceneBuilder::readJson(const std::filesystem::path& file, json& out,
                            std::vector<std::string>& errors) {
  std::string text;
  if (!readFile(file, text)) {
    errors.push_back(fmt::format("{}: cannot be read", file.string()));
    return false;
  }
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    errors.push_back(fmt::format("{}: not valid JSON: {}", file.string(), e.what()));
    return false;
  }
  return true;
}

const json* SceneBuilder::prefabJson(const std::filesystem::path& file) {
  // A scene places the same prefab many times: each file is read once per load.
  if (auto it = prefabCache_.find(file); it != prefabCache_.end()) return &it->second;
  json j;
  if (!readJson(file, j, *errors_)) return nullptr;
  // Map nodes do not move on insertion, so this pointer, and the queued pointers to values inside
  // the document, stay good until `build` clears the cache. A file that fails to read is not
  // cached, so each further use reports it again.
  return &prefabCache_.emplace(file, std::move(j)).first->second;
}

const std::filesystem::path& SceneBuilder::prefabFile(const std::string& name) {
  // Hundreds of instances of a few prefabs: one search of the content folders each.
  auto it = prefabFiles_.find(name);
  // An empty result is stored too, so a missing prefab is searched for only once per load.
  if (it == prefabFiles_.end()) it = prefabFiles_.emplace(name, findFile("prefabs", name)).first;
  return it->second;
}

static std::string where(const std::string& file, const SceneObject& o,
                         const std::string& extra = {}) {
  std::string w = fmt::format("{}: object \"{}\"", file, o.path());
  if (!extra.empty()) w += ": " + extra;
  return w;
}

std::string SceneBuilder::Assignment::where() const {
  // The component is held by reference and may be gone by the time a message is wanted; it then
  // shows as "?".
  const Component* c = component.get();
  const std::string type = c ? c->type().name : std::string("?");
  const std::string what =
      isOverride ? fmt::format("override \"{}\" {}.{}", overridePath, type, field->name)
                 : fmt::format("component \"{}\": field \"{}\"", type, field->name);
  // The qualifier is needed because this member function hides the free function of the same name.
  return at ? engine::where(*file, *at, what) : *file + ": " + what;
}

const std::string* SceneBuilder::fileName(const std::string& file) {
  // Inserting a name already in the set returns the existing element, and set elements keep their
  // address, so assignments can hold the pointer for the whole load.
  return &*fileNames_.insert(file).first;
}

void SceneBuilder::buildComponents(const json& list, SceneObject& o, Context& ctx) {
  if (!list.is_array()) {
    errors_->push_back(where(ctx.file, o, "\"components\" must be a list"));
    return;
  }
  for (auto& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      errors_->push_back(where(ctx.file, o, "each component needs a \"type\" name"));
      continue;
    }
    const std::string typeName = cj["type"];
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type || !type->create) {
      errors_->push_back(
          where(ctx.file, o, fmt::format("unknown component type \"{}\"", typeName)));
      continue;
    }
    Component* c = o.addComponent(*type);
    declared_.push_back({c, fileName(ctx.file)});
    for (auto& [key, value] : cj.items()) {
      if (key == "type") continue;
      const std::string& fieldName = key;  // a lambda may not capture a structured binding
      auto w = [&] {
        return where(ctx.file, o,
                     fmt::format("component \"{}\": field \"{}\"", typeName, fieldName));
      };
      if (key == "enabled") {
        if (!value.is_boolean())
          errors_->push_back(w() + ": expected true or false");
        else
          c->setEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* f = type->field(key);
      if (!f) {
        errors_->push_back(w() + ": no such field");
        continue;
      }
      assignments_->push_back({fileName(ctx.file), o.ref(), {}, false, c, f, &value, ctx.resolver});
    }
  }
}

bool SceneBuilder::mayBuild(const json& j, SceneObject* parent, const Context& ctx, int nesting) {
  auto under = [parent] { return parent ? parent->path() : std::string("(scene)"); };
  if (!j.is_object()) {
    errors_->push_back(
        fmt::format("{}: an object under \"{}\" is not a JSON object", ctx.file, under()));
    return false;
  }
  if (nesting >= kMaxNesting) {
    errors_->push_back(fmt::format("{}: objects under \"{}\" nest deeper than {} levels", ctx.file,
                                   under(), kMaxNesting));
    return false;
  }
  if (created_ >= maxObjects_) {
    if (!tooMany_)
      errors_->push_back(
          fmt::format("{}: the load would create more than {} objects", ctx.file, maxObjects_));
    tooMany_ = true;
    return false;
  }
  return true;
}

SceneObject* SceneBuilder::buildObject(const json& j, SceneObject* parent, Context& ctx, int depth,
                                       int nesting) {
  if (!mayBuild(j, parent, ctx, nesting)) return nullptr;
  std::string name, prefab, problem;
  if (!optionalString(j, "name", name, problem) || !optionalString(j, "prefab", prefab, problem)) {
    errors_->push_back(fmt::format("{}: an object under \"{}\": {}", ctx.file,
                                   parent ? parent->path() : std::string("(scene)"), problem));
    return nullptr;
  }
  const bool prefabInstance = j.contains("prefab");
  if (name.empty() && !(prefabInstance && !j.contains("name"))) {
    errors_->push_back(fmt::format("{}: an object under \"{}\" has no \"name\"", ctx.file,
                                   parent ? parent->path() : std::string("(scene)")));
    name = "(unnamed)";
  }
  SceneObject* o = prefabInstance ? buildPrefabInstance(prefab, name, parent, ctx, depth, nesting)
                                  : &newObject(name, parent);
  if (!parent && ctx.sceneRoots && depth == 0) ctx.sceneRoots->push_back(o);
  if (!name.empty()) o->setName(name);  // a prefab instance without a name keeps the prefab's

  applyObjectKeys(j, *o, ctx);
  if (j.contains("components")) buildComponents(j["components"], *o, ctx);
  if (j.contains("children")) {
    if (!j["children"].is_array())
      errors_->push_back(where(ctx.file, *o, "\"children\" must be a list"));
    else
      for (auto& cj : j["children"]) buildChild(cj, *o, prefabInstance, ctx, depth, nesting + 1);
  }
  if (j.contains("overrides")) {
    if (!j["overrides"].is_array() || !prefabInstance)
      errors_->push_back(where(ctx.file, *o, "\"overrides\" must be a list, on a prefab instance"));
    else
      applyOverrides(j["overrides"], *o, ctx);
  }
  return o;
}

SceneObject* SceneBuilder::buildPrefabInstance(const std::string& prefab, const std::string& name,
                                               SceneObject* parent, Context& ctx, int depth,
                                               int nesting) {
  SceneObject* o = nullptr;
  const auto& file = prefabFile(prefab);
  const json* pj = nullptr;
  const auto& chain = ctx.prefabChain;
  if (std::find(chain.begin(), chain.end(), prefab) != chain.end()) {
    errors_->push_back(fmt::format("{}: prefab \"{}\" contains itself ({} -> {})", ctx.file, prefab,
                                   fmt::join(chain, " -> "), prefab));
  } else if (depth >= kMaxPrefabDepth) {
    errors_->push_back(fmt::format("{}: prefab \"{}\" nests more than {} prefabs deep", ctx.file,
                                   prefab, kMaxPrefabDepth));
  } else if (file.empty()) {
    errors_->push_back(
        fmt::format("{}: object \"{}\": no prefab named \"{}\"", ctx.file, name, prefab));
  } else if ((pj = prefabJson(file))) {
    if (!pj->is_object() || !pj->contains("root")) {
      errors_->push_back(fmt::format("{}: a prefab file needs a \"root\" object", file.string()));
    } else {
      Context prefabCtx;
      prefabCtx.file = file.string();
      prefabCtx.sceneRoots = ctx.sceneRoots;
      prefabCtx.prefabChain = ctx.prefabChain;
      prefabCtx.prefabChain.push_back(prefab);
      // The resolver learns its root once the root exists (below).
      auto resolverSlot = std::make_shared<FileResolver>(world_, ctx.sceneRoots, nullptr);
      prefabCtx.resolver = resolverSlot;
      o = buildObjectRootedPrefab((*pj)["root"], parent, prefabCtx, depth + 1, nesting);
    }
  }
  // A prefab that could not be built still gets its object, so later errors can name it.
  return o ? o : &newObject(name.empty() ? prefab : name, parent);
}

void SceneBuilder::applyObjectKeys(const json& j, SceneObject& o, const Context& ctx) {
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.count(key))
      errors_->push_back(where(ctx.file, o, fmt::format("unknown key \"{}\"", key)));

  auto vec3 = [&](const char* key, auto apply) {
    if (!j.contains(key)) return;
    Vec3 v;
    if (auto err = FieldTraits<Vec3>::fromJson(v, j[key], nullptr); !err.empty())
      errors_->push_back(where(ctx.file, o, fmt::format("\"{}\": {}", key, err)));
    else
      apply(v);
  };
  vec3("position", [&](Vec3 v) { o.transform().setLocalPosition(v); });
  vec3("rotation", [&](Vec3 v) { o.transform().setLocalEulerAngles(v); });
  vec3("scale", [&](Vec3 v) { o.transform().setLocalScale(v); });
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      o.setTag(j["tag"]);
    else
      errors_->push_back(where(ctx.file, o, "\"tag\" must be a string"));
  }
  if (j.contains("layer")) {
    std::optional<int> layer;
    if (j["layer"].is_string()) layer = layerFromName(j["layer"].get<std::string>());
    if (auto i = outsideInt(j["layer"]); i && *i >= 0 && *i < 32) layer = *i;
    if (layer)
      o.setLayer(*layer);
    else
      errors_->push_back(where(ctx.file, o, "\"layer\" must be a layer name or 0..31"));
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      o.setActive(j["active"]);
    else
      errors_->push_back(where(ctx.file, o, "\"active\" must be true or false"));
  }
  if (j.contains("persistent")) {
    if (!j["persistent"].is_boolean())
      errors_->push_back(where(ctx.file, o, "\"persistent\" must be true or false"));
    else if (j["persistent"].get<bool>())
      o.keepAcrossLoads();
  }
}

// [{"path": "Child/Grandchild", "component": "Type", "field": "name", "value": ...}] with paths
// below the prefab instance `o`, values resolved in this file's terms.
void SceneBuilder::applyOverrides(const json& list, SceneObject& o, const Context& ctx) {
  FileResolver below(world_, nullptr, &o);
  for (size_t i = 0; i < list.size(); ++i) {
    const json& ov = list[i];
    std::string path, comp, field, problem;
    if (!ov.is_object()) {
      errors_->push_back(where(ctx.file, o,
                               fmt::format("override [{}]: must be an object with \"path\", "
                                           "\"component\", \"field\" and \"value\"",
                                           i)));
      continue;
    }
    if (!optionalString(ov, "path", path, problem) ||
        !optionalString(ov, "component", comp, problem) ||
        !optionalString(ov, "field", field, problem)) {
      errors_->push_back(where(ctx.file, o, fmt::format("override [{}]: {}", i, problem)));
      continue;
    }
    const std::string w =
        where(ctx.file, o, fmt::format("override \"{}\" {}.{}", path, comp, field));
    SceneObject* target = below.resolve(path);
    Component* c = target ? target->findComponent(comp) : nullptr;
    if (c && field == "enabled") {  // the component's own switch, as in a component entry
      if (!ov.contains("value") || !ov["value"].is_boolean())
        errors_->push_back(w + ": expected true or false");
      else
        c->setEnabled(ov["value"].get<bool>());
      continue;
    }
    const FieldInfo* f = c ? c->type().field(field) : nullptr;
    if (!target)
      errors_->push_back(w + ": no such object in the prefab");
    else if (!c)
      errors_->push_back(w + ": no such component");
    else if (!f || !ov.contains("value"))
      errors_->push_back(w + ": no such field, or no \"value\"");
    else
      assignments_->push_back(
          {fileName(ctx.file), o.ref(), path, true, c, f, &ov["value"], ctx.resolver});
  }
}

void SceneBuilder::buildChild(const json& j, SceneObject& o, bool ofPrefabInstance, Context& ctx,
                              int depth, int nesting) {
  // A child of a prefab instance may go deeper into the instance: "parent" is a path below it.
  SceneObject* parent = &o;
  if (j.is_object() && j.contains("parent")) {
    // Dumps whatever "name" holds, so a missing name shows as null and one of the wrong type
    // cannot throw here.
    const std::string w =
        where(ctx.file, o, fmt::format("child {}: \"parent\"", j.value("name", json()).dump()));
    const json& path = j["parent"];
    if (!ofPrefabInstance) {
      errors_->push_back(w + ": only a child of a prefab instance may name a parent");
      return;
    }
    // A "parent" that is not a string ends in the same error as a path that leads nowhere.
    parent = path.is_string() ? World::findBelow(o, path.get<std::string>()) : nullptr;
    if (!parent) {
      errors_->push_back(fmt::format("{}: no object {} in the prefab", w, path.dump()));
      return;
    }
  }
  // An entry that is not a JSON object also arrives here; `buildObject` reports it.
  buildObject(j, parent, ctx, depth, nesting);
}

SceneObject* SceneBuilder::buildObjectRootedPrefab(const json& rootJson, SceneObject* parent,
                                                   Context& prefabCtx, int depth, int nesting) {
  // Build with a placeholder resolver, then point it at the new root: references
  // inside the prefab are resolved only after every object of the file exists.
  SceneObject* root = buildObject(rootJson, parent, prefabCtx, depth, nesting);
  // Overwrites the resolver object itself, not the pointer to it. Assignments queued while the
  // prefab was built already share that object, and a new pointer would leave them with the
  // placeholder that has no root. If the root was refused, the placeholder stays, but the recorded
  // error keeps the queue from being applied.
  if (root) *prefabCtx.resolver = FileResolver(world_, prefabCtx.sceneRoots, root);
  return root;
}

// The one place where the builder creates objects. Going around it would leave an object
// uncounted, unchecked and not removed when the load fails.
SceneObject& SceneBuilder::newObject(const std::string& name, SceneObject* parent) {
  ++created_;
  SceneObject& o = world_.create(name, parent);
  built_.push_back(&o);
  return o;
}

void SceneBuilder::applyAssignments(std::vector<std::string>& errors) {
  // Queue order matters: when a prefab sets a field to 5 and an override sets it to 8, both are
  // applied in turn and 8 remains. A failed value does not stop the others, so all bad values are
  // reported together.
  for (auto& a : *assignments_) {
    Component* c = a.component.get();
    if (!c) continue;
    if (auto err = a.field->set(*c, *a.value, a.resolver.get()); !err.empty())
      errors.push_back(a.where() + ": " + err);
  }
}

void SceneBuilder::checkComponents(std::vector<std::string>& errors) {
  for (const auto& [c, file] : declared_) {
    std::vector<std::string> problems;
    c->checkContent(problems);
    for (auto& p : problems)
      errors.push_back(
          where(*file, c->object(), fmt::format("component \"{}\": {}", c->type().name, p)));
  }
}

bool SceneBuilder::build(const std::string& file, const std::function<void(Context&)>& buildAll,
                         std::vector<SceneObject*>& roots, std::vector<std::string>& errors,
                         const std::function<void()>& beforeCommit) {
  std::vector<Assignment> assignments;
  assignments_ = &assignments;
  errors_ = &errors;
  created_ = 0;
  tooMany_ = false;
  built_.clear();
  world_.beginBatch();
  try {
    Context ctx;
    ctx.file = file;
    ctx.sceneRoots = &roots;
    ctx.resolver = std::make_shared<FileResolver>(world_, &roots, nullptr);
    buildAll(ctx);
    if (errors.empty()) applyAssignments(errors);
    if (errors.empty()) checkComponents(errors);
  } catch (const std::exception& e) {
    // A fault in the loader itself: still refuse the file cleanly.
    errors.push_back(fmt::format("{}: could not be read: {}", file, e.what()));
  }
  assignments_ = nullptr;
  errors_ = nullptr;
  prefabCache_.clear();
  prefabFiles_.clear();
  declared_.clear();
  fileNames_.clear();
  if (!errors.empty()) {
    // Remove the tops of everything built, listed or not: the world is left as it was.
    std::unordered_set<SceneObject*> mine(built_.begin(), built_.end());
    std::vector<SceneObject*> tops;
    for (SceneObject* o : built_)
      if (!o->parent() || !mine.count(o->parent())) tops.push_back(o);
    built_.clear();
    world_.abortBatch(tops);
    roots.clear();
    return false;
  }
  built_.clear();
  if (beforeCommit) beforeCommit();
  world_.commitBatch(roots);
  return true;
}

bool SceneBuilder::buildScene(const std::filesystem::path& file, std::vector<SceneObject*>& roots,
                              std::vector<std::string>& errors,
                              const std::function<void()>& beforeCommit) {
  json j;
  // A file that cannot be read or has the wrong shape is refused before the batch opens, so the
  // world is not touched and `beforeCommit` does not run.
  if (!readJson(file, j, errors)) return false;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    errors.push_back(fmt::format("{}: a scene file needs an \"objects\" list", file.string()));
    return false;
  }
  return build(
      file.string(),
      [&](Context& ctx) {
        // `j` stays alive until `build` returns, as the queue points into it. A refused entry does
        // not stop the ones after it.
        for (auto& oj : j["objects"]) buildObject(oj, nullptr, ctx, 0, 0);
      },
      roots, errors, beforeCommit);
}

SceneObject* SceneBuilder::instantiatePrefab(const std::string& name, SceneObject* parent,
                                             std::vector<std::string>& errors) {
  // Written as a nameless scene entry, so the instance passes through the same checks as one in a
  // file and keeps the name of the prefab's root. It outlives the build, like any other parsed
  // document.
  const json instance = {{"prefab", name}};
  // The batch wakes up the instance itself, a scene root or not.
  std::vector<SceneObject*> top;
  // The first argument takes the place of a file name in error messages.
  const bool ok = build("prefab instance",
                        [&](Context& ctx) {
                          // Without a parent the instance is a scene root and lands in `top` by
                          // itself.
                          SceneObject* o = buildObject(instance, parent, ctx, 0, 0);
                          if (o && parent) top.push_back(o);
                        },
                        top, errors, {});
  // On success `top` cannot be empty: a refused instance records an error, and that makes `build`
  // return false.
  return ok ? top.front() : nullptr;
}

}  // namespace engine
