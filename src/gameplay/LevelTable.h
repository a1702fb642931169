#pragma once
// The missions as data: content/config/levels.json gives each level its title,
// briefing, time limit, the kill counts that win it, its opening and its rules
// (the completion panel's next-level button, the garbage truck's collections). Read and
// checked when the application starts (and on first use before that); a file
// with any error is refused whole, each error naming the file, the level and
// the field, and the game then plays every level as an unknown number.
// The same file gives the scene generator its places, starts and casts.

#include <filesystem>
#include <string>
#include <vector>

enum class LevelOpening {
  Immediate,      // the level, the interface and the briefing at once
  CutScene,       // a cut-scene camera, then a fade and the hand-back to play
  Accident,       // the accident's sounds; its scene fades and hands back
  PlacementOnly,  // the hero is placed, nothing else changes
};

struct LevelInfo {
  int level = 0;
  std::string briefing;
  float timeLimit = 300;         // seconds
  std::vector<int> killTargets;  // counts that complete the level, tested in this order
  float completeDelay = 0;       // seconds from the kill to the completion; 0: at once
  LevelOpening opening = LevelOpening::Immediate;
  // CutScene: seconds to the fade and to the hand-back.
  float fadeAfter = 0;
  float resumeAfter = 0;
  // CutScene and Accident, at the hand-back: the interface shown again; the main
  // camera moved to the level's start.
  bool canvasOnResume = true;
  bool cameraToStartOnResume = false;
  // Accident: seconds to its second and third sounds (the first plays at once).
  float secondSoundAfter = 0;
  float thirdSoundAfter = 0;
  // PlacementOnly: the main camera and the hero shown.
  bool showCameraAndHero = false;
  // The completion panel offers the next level.
  bool nextButton = true;
  // The garbage truck's collection that completes the level: 0 none, 1 the first, 2 the
  // second (the first then shows the next destination).
  int garbageCollections = 0;

  // An opening with a hand-back to play (resumeGame).
  bool handsBack() const {
    return opening == LevelOpening::CutScene || opening == LevelOpening::Accident;
  }
};

class LevelTable {
 public:
  // The most levels a table may list, and the longest time limit (seconds) of one.
  static constexpr int kMaxLevels = 100;
  static constexpr float kMaxSeconds = 3600;

  // Reads `file`; on any error the table is left empty and `errors` says why.
  bool load(const std::filesystem::path& file, std::vector<std::string>& errors);
  // Reads config/levels.json from the first content root that has it, logging any error.
  void loadFromContent(const std::vector<std::filesystem::path>& contentRoots);

  // The level numbered `level`; nullptr when the table has none.
  const LevelInfo* find(int level) const;
  const std::vector<LevelInfo>& levels() const { return levels_; }

  // The table of the running game: read at application start (loadCurrent), or
  // from the current engine's content on first use.
  static const LevelTable& current();
  static void loadCurrent(const std::vector<std::filesystem::path>& contentRoots);

 private:
  static LevelTable& instance();

  std::vector<LevelInfo> levels_;
  bool loaded_ = false;
};
