#include "platform/core/Settings.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {

Settings::Settings(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
  if (!dir_.empty()) load();
}

std::filesystem::path Settings::file() const {
  return dir_.empty() ? dir_ : dir_ / "settings.json";
}

namespace {
// Why `text` is not a valid settings file; empty when it is.
std::string parseSettings(const std::string& text, std::map<std::string, int>& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  if (!j.is_object()) return "not a JSON object";
  for (auto& [k, v] : j.items()) {
    if (!v.is_number_integer()) return "value of \"" + k + "\" is not an integer";
    const auto wide = v.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) return "value of \"" + k + "\" is out of range";
    out[k] = static_cast<int>(wide);
  }
  return {};
}
}  // namespace

void Settings::load() {
  const auto path = file();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string text;
  std::string problem;
  std::map<std::string, int> parsed;
  if (!readFile(path, text))
    problem = "cannot be read";
  else
    problem = parseSettings(text, parsed);
  if (problem.empty()) {
    values_ = std::move(parsed);
    return;
  }
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  const auto aside = path.string() + ".corrupt-" + std::to_string(stamp);
  std::filesystem::rename(path, aside, ec);
  log().info("Stored settings file {} is unusable ({}); moved it to {} and starting from defaults",
             path.string(), problem, ec ? "(could not move: " + ec.message() + ")" : aside);
}

int Settings::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

bool Settings::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void Settings::deleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

bool Settings::save() {
  if (dir_.empty()) {
    dirty_ = false;
    return true;
  }
  nlohmann::json j = values_;
  if (auto err = writeFileAtomically(file(), j.dump(2) + "\n"); !err.empty()) {
    log().info("Could not save stored settings: {}", err);
    return false;
  }
  dirty_ = false;
  return true;
}

void Settings::saveIfDirty() {
  if (dirty_) save();
}

}  // namespace engine
