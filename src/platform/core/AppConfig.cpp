/*
 * Builds one key-to-text map by merging JSON files from lowest to highest priority, each
 * overwriting the keys it shares with those before.
 */
#include "platform/core/AppConfig.h"

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {

void AppConfig::load(const std::vector<std::filesystem::path>& contentRoots,
                     const std::filesystem::path& dataDir) {
  // Values put in with set() before this call are dropped too.
  values_.clear();
  // Goes backwards so that the first root is merged last and wins: for roots A and B, B is read
  // first and A overwrites it.
  for (auto it = contentRoots.rbegin(); it != contentRoots.rend(); ++it)
    merge(*it / "config" / "app.json");
  if (!dataDir.empty()) merge(dataDir / "config.json");
}

void AppConfig::merge(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string text;
  nlohmann::json j;
  // Parsing without exceptions yields a discarded value on bad JSON, and an unreadable file leaves
  // j null. Neither is an object, so both reach the error below.
  if (readFile(file, text)) j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    log().contentError(file.string(), "configuration must be a JSON object of strings; ignored");
    return;
  }
  for (auto& [k, v] : j.items()) {
    if (v.is_string())
      values_[k] = v.get<std::string>();
    else
      log().contentError(file.string(), "value of \"" + k + "\" must be a string; ignored");
  }
}

std::string AppConfig::get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace engine
