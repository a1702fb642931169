#pragma once
// Text settings of the application (store package identifier, link prefixes,
// service ids): defaults from content/config/app.json, overridden by
// config.json in the data folder.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AppConfig {
 public:
  // Reads app.json from each content root (first root wins) and then the data folder's config.json.
  void load(const std::vector<std::filesystem::path>& contentRoots,
            const std::filesystem::path& dataDir);
  // The value, or `fallback` when the key is not set anywhere.
  std::string get(const std::string& key, const std::string& fallback = {}) const;
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  const std::map<std::string, std::string>& all() const { return values_; }

 private:
  void merge(const std::filesystem::path& file);
  std::map<std::string, std::string> values_;
};

}  // namespace engine
