#pragma once
// Stored settings: integers by key, kept in "settings.json" in the data folder.
// save() replaces the file atomically; values set without a save are written
// when the application quits. A file with bad values is moved aside: its sound keys
// are kept, a value outside its key's range (SettingRanges) is reset to the key's
// default, and the bad ones are named in the log; a file that is not a JSON object at
// all leaves the game on defaults.

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Settings {
 public:
  // Loads from `dataDir`; an empty path keeps everything in memory only.
  explicit Settings(std::filesystem::path dataDir = {});

  int getInt(const std::string& key, int defaultValue = 0) const;
  // False (and a warning) when `value` is outside the key's range (SettingRanges): the
  // stored value stays as it was.
  bool setInt(const std::string& key, int value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  // Writes the store now; false (and a log line) if it could not be written.
  bool save();
  // Saves if anything changed since the last save.
  void saveIfDirty();
  bool dirty() const { return dirty_; }

  const std::map<std::string, int>& all() const { return values_; }
  std::filesystem::path file() const;

 private:
  void load();

  std::filesystem::path dir_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
};

}  // namespace engine
