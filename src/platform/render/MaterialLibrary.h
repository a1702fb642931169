#pragma once
// Named materials from content/materials/<Name>.json, loaded on first use and
// shared by everything that names them. The first content root holding the
// file wins. A file is validated when loaded; errors name the file and field.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace engine {

class Engine;

class MaterialLibrary {
 public:
  static MaterialLibrary& instance();

  // The material `name`; nullptr with `error` set when the name is not a plain
  // name, no file exists or the file is broken.
  MaterialPtr find(const std::string& name, const std::vector<std::filesystem::path>& roots,
                   std::string* error);
  // Same, searching the content roots of `engine`.
  MaterialPtr find(Engine& engine, const std::string& name, std::string* error);

 private:
  std::map<std::string, MaterialPtr> cache_;  // key: roots, then name
};

}  // namespace engine
