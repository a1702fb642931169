/*
 * Holds the settings in an in-memory map and mirrors it to one JSON file. The constructor reads
 * that file once; afterwards getInt and setInt touch only the map, and dirty_ marks changes that
 * save() has yet to write. Values are checked against SettingRanges on both ways in, parsing and
 * setInt, but the default a caller passes to getInt is returned unchecked.
 */
#include "platform/core/Settings.h"

#include <fmt/ranges.h>
#include <chrono>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/SettingRanges.h"

namespace engine {

Settings::Settings(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
  if (!dir_.empty()) load();
}

std::filesystem::path Settings::file() const {
  return dir_.empty() ? dir_ : dir_ / "settings.json";
}

namespace {
// Reads the keys of `text` into `out`. Returns why the whole file is unusable (empty when it
// is usable); each key whose value is not a stored integer is left out and named in
// `dropped`; each whose value is outside its key's range takes the key's default and is
// named in `reset`.
std::string parseSettings(const std::string& text, std::map<std::string, int>& out,
                          std::vector<std::string>& dropped, std::vector<std::string>& reset) {
  // The false turns exceptions off: malformed text gives a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  if (!j.is_object()) return "not a JSON object";
  const SettingRanges& ranges = SettingRanges::instance();
  for (auto& [k, v] : j.items()) {
    auto value = outsideInt(v);
    if (!value) {
      dropped.push_back(fmt::format("\"{}\" ({})", k, outsideIntProblem(v)));
    } else if (const SettingRange* range = ranges.find(k); range && !range->contains(*value)) {
      // With a range of 0 to 10 and default 5, a stored 12 becomes 5 and is reported as "12 is
      // outside 0 to 10". A dropped key gets no entry, so getInt falls back to its caller's
      // default.
      reset.push_back(
          fmt::format("\"{}\" to {} ({})", k, range->defaultValue, ranges.problem(k, *value)));
      out[k] = range->defaultValue;
    } else {
      out[k] = *value;
    }
  }
  return {};
}
}  // namespace

void Settings::load() {
  const auto path = file();
  std::error_code ec;
  // The error_code overload does not throw. A missing file is the normal first run: nothing is
  // logged and the map stays empty.
  if (!std::filesystem::exists(path, ec)) return;
  if (std::filesystem::is_directory(path, ec)) {
    log().info(
        "Stored settings file {} is a folder, not a file; left as it is, starting from "
        "defaults, and settings cannot be saved until it is removed",
        path.string());
    return;
  }
  std::string text;
  std::string problem;
  std::map<std::string, int> parsed;
  std::vector<std::string> dropped, reset;
  if (!readFile(path, text))
    problem = "cannot be read";
  else
    problem = parseSettings(text, parsed, dropped, reset);
  if (problem.empty() && dropped.empty() && reset.empty()) {
    values_ = std::move(parsed);
    return;
  }
  // The clock count in the name keeps an earlier set-aside file from being replaced.
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  const auto aside = path.string() + ".corrupt-" + std::to_string(stamp);
  // A failed move does not stop the load; its reason goes into the log line instead of the new
  // path.
  std::filesystem::rename(path, aside, ec);
  const std::string moved = ec ? "(could not move: " + ec.message() + ")" : aside;
  if (!problem.empty()) {
    log().info(
        "Stored settings file {} is unusable ({}); moved it to {} and starting from defaults",
        path.string(), problem, moved);
    return;
  }
  // Keep what is sound; the file as it was stays beside it.
  values_ = std::move(parsed);
  // The kept values came from a file that was just set aside, so they must count as unsaved for
  // saveIfDirty() to write them back.
  dirty_ = true;
  std::vector<std::string> changes;
  if (!dropped.empty()) changes.push_back(fmt::format("dropped {}", fmt::join(dropped, ", ")));
  if (!reset.empty()) changes.push_back(fmt::format("reset {}", fmt::join(reset, ", ")));
  // Reset keys are in values_ and dropped ones are not: of five keys with one dropped and one
  // reset, values_ holds four and three were kept.
  log().warning("Stored settings file {}: {}; kept the other {} keys; moved it to {}",
                path.string(), fmt::join(changes, "; "), values_.size() - reset.size(), moved);
}

int Settings::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool Settings::setInt(const std::string& key, int value) {
  if (auto problem = SettingRanges::instance().problem(key, value); !problem.empty()) {
    log().warning("Stored setting \"{}\" not changed: {}", key, problem);
    return false;
  }
  // try_emplace leaves an existing value alone, so storing the same value again does not set
  // dirty_, while a new key does, even with value 0.
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return true;
  it->second = value;
  dirty_ = true;
  return true;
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
  // On failure dirty_ is left as it was, so a later saveIfDirty() tries unsaved changes again.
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
