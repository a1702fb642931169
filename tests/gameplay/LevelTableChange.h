#pragma once
// The game's level table with some fields changed, as the running game's table while this
// lives: shows that a level's rule comes from its row in the table, not from its number. Made
// after the engine's first scene: starting an engine reads the game's own table.

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "gameplay/LevelTable.h"
#include "support/TestEngine.h"

class LevelTableChange {
 public:
  explicit LevelTableChange(const std::function<void(nlohmann::json& levels)>& change) {
    std::ifstream in(std::filesystem::path(SKYGUARD_CONTENT_DIR) / "config" / "levels.json");
    nlohmann::json table = nlohmann::json::parse(in);
    change(table["levels"]);
    std::filesystem::create_directories(dir_.path() / "config");
    std::ofstream(dir_.path() / "config" / "levels.json") << table.dump();
    LevelTable::loadCurrent({dir_.path()});
  }
  ~LevelTableChange() { LevelTable::loadCurrent({SKYGUARD_CONTENT_DIR}); }
  LevelTableChange(const LevelTableChange&) = delete;
  LevelTableChange& operator=(const LevelTableChange&) = delete;

 private:
  testing_support::TempDir dir_;
};
