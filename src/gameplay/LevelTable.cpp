/*
 * Reads the level list from JSON into LevelInfo records and hands them out by number. load walks
 * the list, LevelReader checks the fields and adds a message for each fault to a shared error
 * list, and readOpening handles the nested object whose fields depend on its kind. The records
 * gather in a local vector and replace the table only if no error was added, so the table is
 * either complete or empty. One static instance serves the game, filled at application start or by
 * current() on first use.
 */
#include "gameplay/LevelTable.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/AppServices.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using nlohmann::json;

namespace {

// Keys of a level that only the scene generator reads (places, casts, cameras, the enemies,
// cars, fires and garbage truck it places, a drive's route, a cut-scene object of a level
// without a cut-scene).
const std::set<std::string> kGeneratorKeys{"place", "dropOff",        "start",       "cutCamera",
                                           "cast",  "enemies",        "parkedCars",  "fires",
                                           "drive", "cutSceneObject", "garbageTruck"};

// The range of every number in the table, in one place: a value outside it (or not finite)
// refuses the table.
struct NumberRange {
  // Both ends belong to the range unless aboveMin is set.
  double min, max;
  bool aboveMin = false;  // min itself is outside

  bool contains(double v) const {
    // The finite test also turns away NaN, which number() uses to stand for a wrong type. For
    // timeLimit, with aboveMin set, 0 fails, 0.5 and 3600 pass, and 3600.5 fails.
    return std::isfinite(v) && (aboveMin ? v > min : v >= min) && v <= max;
  }
  std::string range() const {
    return aboveMin ? fmt::format("above {} and at most {}", min, max)
                    : fmt::format("from {} to {}", min, max);
  }
  std::string expected() const { return "expected a number " + range(); }
};

// Seconds: a level's time limit, and the delays of its completion and opening.
const std::map<std::string, NumberRange> kNumberRanges{
    {"timeLimit", {0, LevelTable::kMaxSeconds, true}},
    {"completeDelay", {0, 60}},
    {"fadeAfter", {0, 60}},
    {"resumeAfter", {0, 60}},
    {"secondSoundAfter", {0, 60}},
    {"thirdSoundAfter", {0, 60}},
};
// The garbage truck's collection that completes a level (0: none).
const NumberRange kGarbageCollections{0, 2};
// A kill count, and how many a level may list.
const NumberRange kKillCount{0, 1000};
constexpr size_t kMaxKillTargets = 16;
// The file's own keys; anything else is a mistake.
const std::set<std::string> kTopLevelKeys{"places", "levels"};

// Reads one level's fields, adding an error per bad field.
class LevelReader {
 public:
  // The JSON and the error list are held by reference, so both must outlive the reader.
  LevelReader(const json& j, std::string where, std::vector<std::string>& errors)
      : j_(j), where_(std::move(where)), errors_(errors) {}

  void fail(const std::string& key, const std::string& what) {
    errors_.push_back(fmt::format("{}: field \"{}\": {}", where_, key, what));
  }
  const json* field(const std::string& key) {
    // The key is tested first because operator[] on a const json object must not be given an
    // absent key.
    if (j_.contains(key)) return &j_[key];
    fail(key, "missing");
    return nullptr;
  }
  // A number within its key's range (kNumberRanges).
  void number(const std::string& key, float& out) {
    // at() throws for a key without an entry, so a new number field needs its range in
    // kNumberRanges before it is read here.
    const NumberRange& range = kNumberRanges.at(key);
    if (const json* v = field(key)) {
      // A value that is not a number becomes NaN and fails the range test, so a wrong type and a
      // wrong size share one message.
      const double d = v->is_number() ? v->get<double>() : std::nan("");
      if (!range.contains(d))
        fail(key, range.expected());
      else
        out = static_cast<float>(d);
    }
  }
  void boolean(const std::string& key, bool& out) {
    if (const json* v = field(key)) {
      if (!v->is_boolean())
        fail(key, "expected true or false");
      else
        out = v->get<bool>();
    }
  }
  void text(const std::string& key, std::string& out) {
    if (const json* v = field(key)) {
      if (!v->is_string())
        fail(key, "expected a string");
      else
        out = v->get<std::string>();
    }
  }
  // A field the game checks but does not keep (the level selection's title).
  void nonEmptyText(const std::string& key) {
    // The type is tested before get, which throws when asked for a string from another type. A
    // missing field is reported by field alone.
    if (const json* v = field(key); v && (!v->is_string() || v->get<std::string>().empty()))
      fail(key, "expected a non-empty string");
  }
  // Fields that may be left out, keeping `out` as it is.
  void optionalBoolean(const std::string& key, bool& out) {
    if (j_.contains(key)) boolean(key, out);
  }
  void optionalCount(const std::string& key, const NumberRange& range, int& out) {
    if (!j_.contains(key)) return;
    const json& v = j_[key];
    // Only JSON integers pass: 2 is accepted, 2.0 is not. The range is tested on the double, so a
    // huge value is refused before the cast to int.
    if (!v.is_number_integer() || !range.contains(v.get<double>()))
      fail(key, "expected a whole number " + range.range());
    else
      out = static_cast<int>(v.get<double>());
  }
  void counts(const std::string& key, std::vector<int>& out) {
    const json* v = field(key);
    if (!v) return;
    // A list of 17 is refused by its length alone, without a look at its elements. An empty list
    // is accepted and leaves the level without kill targets.
    bool ok = v->is_array() && v->size() <= kMaxKillTargets;
    // Stands in an empty list when the value is not a usable array, so the loop has nothing to
    // read.
    for (const json& e : ok ? *v : json::array())
      if (!e.is_number_integer() || !kKillCount.contains(e.get<double>())) ok = false;
    if (!ok)
      fail(key, fmt::format("expected a list of at most {} whole numbers, {}", kMaxKillTargets,
                            kKillCount.range()));
    else
      for (const json& e : *v) out.push_back(static_cast<int>(e.get<double>()));
  }
  // Catches misspelled optional keys, which would otherwise leave the default in force without a
  // word.
  void unknownKeys(const std::set<std::string>& known) {
    for (auto& [key, value] : j_.items())
      if (!known.count(key)) fail(key, "unknown");
  }

 private:
  const json& j_;
  std::string where_;
  std::vector<std::string>& errors_;
};

void readOpening(const json& j, const std::string& where, LevelInfo& level,
                 std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(
        fmt::format("{}: field \"opening\": expected an object with a \"kind\"", where));
    return;
  }
  LevelReader r(j, where + ": opening", errors);
  std::string kind;
  r.text("kind", kind);
  std::set<std::string> known{"kind"};
  // Shared by the two openings that give the view back. Each key is added to `known` only where it
  // is read, so a resumeAfter in an Immediate opening is reported as unknown.
  auto handBack = [&] {
    r.number("fadeAfter", level.fadeAfter);
    r.number("resumeAfter", level.resumeAfter);
    r.boolean("canvasOnResume", level.canvasOnResume);
    r.boolean("cameraToStartOnResume", level.cameraToStartOnResume);
    known.insert({"fadeAfter", "resumeAfter", "canvasOnResume", "cameraToStartOnResume"});
  };
  if (kind == "Immediate") {
    level.opening = LevelOpening::Immediate;
  } else if (kind == "CutScene") {
    level.opening = LevelOpening::CutScene;
    handBack();
  } else if (kind == "Accident") {
    level.opening = LevelOpening::Accident;
    handBack();  // the delays are the accident scene's own (the generator writes them)
    r.number("secondSoundAfter", level.secondSoundAfter);
    r.number("thirdSoundAfter", level.thirdSoundAfter);
    known.insert({"secondSoundAfter", "thirdSoundAfter"});
  } else if (kind == "PlacementOnly") {
    level.opening = LevelOpening::PlacementOnly;
    r.boolean("showCameraAndHero", level.showCameraAndHero);
    known.insert("showCameraAndHero");
  } else if (!kind.empty() || j.contains("kind")) {
    // A missing kind does not come here, as text() has already reported it.
    r.fail("kind",
           fmt::format("\"{}\" is none of Immediate, CutScene, Accident, PlacementOnly", kind));
    // The permitted keys depend on the kind, so with a wrong kind they cannot be judged.
    return;
  }
  r.unknownKeys(known);
}

}  // namespace

bool LevelTable::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  // The old table is dropped and loaded_ set before the file is opened. A failed load therefore
  // leaves an empty table, and current() does not try again on each call.
  levels_.clear();
  loaded_ = true;
  const std::string name = file.string();
  std::string text;
  if (!engine::readFile(file, text)) {
    errors.push_back(fmt::format("{}: cannot be read", name));
    return false;
  }
  // With exceptions switched off by the last argument, a syntax error comes back as a discarded
  // value.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    errors.push_back(fmt::format("{}: not valid JSON", name));
    return false;
  }
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    errors.push_back(fmt::format("{}: needs a \"levels\" list", name));
    return false;
  }
  // The caller's list may already hold messages, so success is judged by growth and not by
  // emptiness.
  const size_t before = errors.size();
  for (auto& [key, value] : j.items())
    if (!kTopLevelKeys.count(key))
      errors.push_back(fmt::format("{}: key \"{}\": unknown", name, key));
  // A wrong count does not stop the reading: the levels are still checked, so one run reports
  // their faults as well.
  if (j["levels"].empty() || j["levels"].size() > kMaxLevels)
    errors.push_back(fmt::format("{}: field \"levels\": expected 1 to {} levels, not {}", name,
                                 kMaxLevels, j["levels"].size()));
  std::vector<LevelInfo> levels;
  for (size_t i = 0; i < j["levels"].size(); ++i) {
    const json& lj = j["levels"][i];
    // The number comes from the position, so an entry skipped below does not shift the numbers in
    // later messages.
    const int number = static_cast<int>(i) + 1;
    const std::string where = fmt::format("{}: level {}", name, number);
    if (!lj.is_object()) {
      errors.push_back(where + ": expected an object");
      continue;
    }
    LevelInfo level;
    LevelReader r(lj, where, errors);
    // The third entry must say 3. This order lets find turn a number straight into an index.
    if (const json* n = r.field("level"); n && (!n->is_number_integer() || *n != number))
      r.fail("level", fmt::format("expected {}: the levels are listed in order from 1", number));
    level.level = number;
    r.nonEmptyText("title");
    r.text("briefing", level.briefing);
    r.number("timeLimit", level.timeLimit);
    r.counts("killTargets", level.killTargets);
    r.number("completeDelay", level.completeDelay);
    if (const json* o = r.field("opening")) readOpening(*o, where, level, errors);
    r.optionalBoolean("nextButton", level.nextButton);
    r.optionalCount("garbageCollections", kGarbageCollections, level.garbageCollections);
    std::set<std::string> known{"level",         "title",       "briefing",
                                "timeLimit",     "killTargets", "opening",
                                "completeDelay", "nextButton",  "garbageCollections"};
    // Generator keys are let through by name; their values are not checked here.
    known.insert(kGeneratorKeys.begin(), kGeneratorKeys.end());
    r.unknownKeys(known);
    levels.push_back(std::move(level));
  }
  if (errors.size() != before) return false;
  levels_ = std::move(levels);
  return true;
}

void LevelTable::loadFromContent(const std::vector<std::filesystem::path>& contentRoots) {
  for (const auto& root : contentRoots) {
    const auto file = root / "config" / "levels.json";
    // With an error code, a path that cannot be examined does not throw and its root is passed
    // over.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::vector<std::string> errors;
    if (!load(file, errors))
      for (const auto& e : errors) engine::log().contentError("level table", e);
    // The first file found decides, even when it is refused: later roots are not tried as a
    // substitute.
    return;
  }
  levels_.clear();
  loaded_ = true;
  engine::log().contentError("level table", "no config/levels.json in the content folders");
}

const LevelInfo* LevelTable::find(int level) const {
  // Level 1 is index 0; 0 and size + 1 both give nullptr. The pointer aims into levels_, so it
  // must not be kept across another load.
  return level >= 1 && level <= static_cast<int>(levels_.size()) ? &levels_[level - 1] : nullptr;
}

LevelTable& LevelTable::instance() {
  // Built on the first call, so it does not depend on the order in which static objects of other
  // files are set up.
  static LevelTable table;
  return table;
}

void LevelTable::loadCurrent(const std::vector<std::filesystem::path>& contentRoots) {
  instance().loadFromContent(contentRoots);
}

const LevelTable& LevelTable::current() {
  LevelTable& table = instance();
  // Without an engine nothing is read and loaded_ stays false, so a later call can still load the
  // table.
  if (!table.loaded_ && engine::Engine::exists())
    table.loadFromContent(engine::Engine::current().options().contentRoots);
  return table;
}

namespace {
void loadOnStart(engine::Engine& engine) {
  LevelTable::loadCurrent(engine.options().contentRoots);
}
}  // namespace

SKY_ON_APP_START(loadOnStart)
