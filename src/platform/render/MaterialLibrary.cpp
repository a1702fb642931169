/*
 * Finds a material by name, first in the cache and then in each content root in turn. The name is
 * checked before it is used in a path, and only materials that parsed are cached, so a failed name
 * is looked up afresh next time.
 */
#include "platform/render/MaterialLibrary.h"

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/PlainName.h"

namespace engine {
namespace {

// A material's name becomes its file's name.
bool isMaterialName(const std::string& name) {
  return name.size() <= 64 && isPlainName(name);
}

}  // namespace

MaterialLibrary& MaterialLibrary::instance() {
  static MaterialLibrary library;
  return library;
}

MaterialPtr MaterialLibrary::find(Engine& engine, const std::string& name, std::string* error) {
  return find(name, engine.options().contentRoots, error);
}

MaterialPtr MaterialLibrary::find(const std::string& name,
                                  const std::vector<std::filesystem::path>& roots,
                                  std::string* error) {
  if (!isMaterialName(name)) {
    if (error)
      *error = fmt::format("material name \"{}\" must be letters, digits, '_' or '-'", name);
    return nullptr;
  }
  std::string key;
  // The same name can mean another file under other roots, so they belong in the key: roots a and
  // b with name Brick give "a\nb\nBrick".
  for (const auto& r : roots) key += r.string() + "\n";
  key += name;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;

  for (const auto& root : roots) {
    const auto file = root / "materials" / (name + ".json");
    std::error_code ec;
    // With `ec` a file system error does not throw; the next root is tried.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file);
    Json json = Json::parse(in, nullptr, false);
    // A broken file ends the search; a later root's file of that name does not stand in.
    if (json.is_discarded()) {
      if (error) *error = fmt::format("{}: material \"{}\": not valid JSON", file.string(), name);
      return nullptr;
    }
    std::string what;
    MaterialPtr m = parseMaterial(json, name, &what);
    if (!m) {
      if (error) *error = fmt::format("{}: material \"{}\": {}", file.string(), name, what);
      return nullptr;
    }
    cache_.emplace(key, m);
    return m;
  }
  if (error) *error = fmt::format("no material \"{}\" (looked for materials/{}.json)", name, name);
  return nullptr;
}

}  // namespace engine
