#include "FuzzTargets.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "gameplay/LevelTable.h"
#include "gameplay/Timer.h"
#include "platform/automation/Driver.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Fnv.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Settings.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/AnalyticsReport.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/ConsentManager.h"
#include "platform/sdk/EventStore.h"

namespace fuzzing {
namespace fs = std::filesystem;

namespace {

// A folder of this process's own under the temporary folder, removed at exit.
fs::path scratch(const char* name) {
  // The static initialiser runs once, so the folder, the exit handler and the silenced log are set
  // up by whichever target asks first.
  static const fs::path base = [] {
    auto p = fs::temp_directory_path() / ("skyguard-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p);
    // The path is built again here because `base` is destroyed before this handler runs: the
    // handler is registered while `base` is still being initialised.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("skyguard-fuzz-" + std::to_string(::getpid())),
                     ec);
    });
    engine::log().setEcho(false);
    return p;
  }();
  const fs::path p = base / name;
  fs::create_directories(p);
  return p;
}

// An engine on the game's content with its data folder in `dir`. Kept for the life of the
// process: destroyed at exit it would outlive statics its subsystems still use.
engine::Engine& gameEngine(const fs::path& dir) {
  engine::EngineOptions o;
  o.dataDir = dir;
  o.contentRoots = {SKYGUARD_GAME_CONTENT};
  return *new engine::Engine{o};
}

void writeBytes(const fs::path& file, const uint8_t* data, size_t size) {
  // The stream is a temporary, closed at the end of the statement, so the bytes are on file before
  // a loader opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A 40 by 40 floor with its top at y = 0 and a wall across the middle from x = -10 to 10, leaving
// a way round at both ends.
engine::NavGeometry groundWithWall() {
  engine::NavGeometry g;
  g.addBox({-20, -1, -20}, {20, 0, 20});
  g.addBox({-10, 0, -0.5f}, {10, 3, 0.5f});
  return g;
}

engine::NavMeshConfig smallTiles() {
  engine::NavMeshConfig c;
  c.tileSize = 32;
  return c;
}

// Store files as the game writes them, small enough to fuzz: one with the default page size
// and one with small pages (more pages, so more of SQLite's page checks, in few bytes).
int writeAnalyticsSeeds(const std::string& folder) {
  fs::create_directories(folder);
  int written = 0;
  for (int pageSize : {4096, 512}) {
    const fs::path file = scratch("analytics-seed") / ("queue-" + std::to_string(pageSize) + ".db");
    fs::remove(file);
    {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      sqlite3_exec(db, ("PRAGMA page_size = " + std::to_string(pageSize)).c_str(), nullptr, nullptr,
                   nullptr);
      sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    {
      engine::sdk::EventStore store(file);
      for (int i = 0; i < 40; ++i) {
        engine::sdk::AnalyticsEvent e;
        e.uid = "seed-" + std::to_string(i);
        e.kind = i % 3 ? "design" : "progression";
        e.name = "LevelStart:LevelNumber:" + std::to_string(i);
        if (i % 3 == 0) e.fields = {{"status", "Start"}, {"score", i}};
        e.session = "session-1";
        e.at = 1.8e9 + i;
        e.playTime = i;
        store.append(e);
      }
    }  // closed: the log is in the file
    std::error_code ec;
    fs::copy_file(file, fs::path(folder) / file.filename(), fs::copy_options::overwrite_existing,
                  ec);
    written += !ec;
  }
  return written;
}

}  // namespace

void sceneFile(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("content");
  // Kept for the life of the process: destroyed at exit it would outlive statics its
  // subsystems still use.
  static engine::Engine& e = *new engine::Engine{[] {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    std::ofstream(dir / "scenes" / "FuzzEmpty.json") << R"({"objects": []})";
    engine::EngineOptions o;
    o.contentRoots = {dir, SKYGUARD_GAME_CONTENT};
    return o;
  }()};
  writeBytes(dir / "scenes" / "Fuzz.json", data, size);
  writeBytes(dir / "prefabs" / "FuzzPrefab.json", data, size);
  // Loading the empty scene next makes the engine unload whatever part of the input it accepted.
  e.scenes().loadNow("Fuzz");
  e.scenes().loadNow("FuzzEmpty");
  if (engine::SceneObject* o = e.scenes().instantiatePrefab("FuzzPrefab"))
    e.world().destroyImmediate(*o);
  // Objects kept across loads would pile up from input to input.
  const auto left = e.world().roots();
  for (engine::SceneObject* r : left) e.world().destroyImmediate(*r);
}

void settingsFile(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("settings");
  writeBytes(dir / "settings.json", data, size);
  {
    // The inner block ends the object's life before the folder is emptied, so nothing it writes on
    // destruction reaches the next input.
    engine::Settings settings(dir);
    settings.setInt("fuzz", settings.getInt("fuzz") + 1);
    settings.save();
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

void navCacheFile(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("navcache");
  static const engine::NavMeshCache cache(dir);
  uint64_t key = 0;
  // The key is taken from the input itself, so that the file name and the key asked for agree with
  // the header. It fills bytes 12 to 19, hence the minimum of 20; shorter inputs use key 0.
  if (size >= 20) std::memcpy(&key, data + 12, sizeof key);  // after the magic and version
  std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::Fnv1a sum;  // the cache's checksum, of the bytes before it
  sum.bytes(data, size);
  bytes.append(reinterpret_cast<const char*>(&sum.h), sizeof sum.h);
  engine::writeFileAtomically(cache.fileFor(key), bytes);
  engine::NavMeshTiles tiles;
  if (cache.load(key, tiles)) {
    engine::NavMesh mesh;
    if (mesh.load(std::move(tiles)).empty()) {
      std::vector<engine::Vec3> corners;
      engine::Vec3 near;
      mesh.nearestPoint({0, 0, 0}, {50, 50, 50}, near);
      // On the seed mesh the straight line between these points runs through the origin, where the
      // wall stands, so the search has to go round it.
      mesh.findPath({-15, 0, -15}, {15, 0, 15}, {2, 4, 2}, corners);
    }
  }
  std::error_code ec;
  fs::remove(cache.fileFor(key), ec);
}

void driverRequest(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("driver");
  static engine::Engine& e = gameEngine(dir);
  static engine::Driver& driver = *[] {
    engine::addRegisteredSubsystems(e);
    e.start("UiDemo");
    return new engine::Driver(e);
  }();
  const std::string line(reinterpret_cast<const char*>(data), size);
  // Frames, scene loads and quitting are the game's business, not the parser's; they would
  // only make each input slow or end the run.
  static const std::set<std::string> skipped = {"step", "advance", "perfstats",
                                                "load", "quit",    "screenshot"};
  const auto request = nlohmann::json::parse(line, nullptr, false);
  if (request.is_object() && request.contains("cmd") && request["cmd"].is_string() &&
      skipped.count(request["cmd"].get<std::string>()))
    return;
  driver.handleLine(line);
}

namespace {

// The machine, not the input, refused a write: a full disk (the shared build machine's
// fills now and then) or an I/O error. The game then refuses the write cleanly, which is
// what it should do, and the input is no finding. Texts of SQLite and of strerror.
bool surroundingsRefused(const std::string& error) {
  for (const char* text : {"database or disk is full", "disk I/O error", "No space left"})
    if (error.find(text) != std::string::npos) return true;
  return false;
}

// A broken promise of the code under test: says which, then ends the run as a crash would.
[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

void consentFile(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("consent");
  static engine::Engine& e = gameEngine(dir);
  static engine::sdk::AdService& ads = *[] {
    engine::addRegisteredSubsystems(e);
    e.app().setInternetReachable(true);
    auto* s = e.subsystem<engine::sdk::AdService>();
    s->configure({{"initLatency", 0}, {"consentRequired", true}});
    return s;
  }();
  writeBytes(dir / "consent.json", data, size);
  bool answered = false;
  {
    engine::sdk::ConsentManager consent(ads, dir);
    consent.gatherConsent({}, [&answered](const std::string*) { answered = true; });
    e.frame();  // the consent information arrives
    const bool choice = size > 0 && (data[0] & 1);
    if (consent.formShowing() == "consent") {
      const size_t logged = engine::log().lines().size();
      if (!consent.answerForm(choice)) broken("the consent form showing took no answer");
      e.frame();  // the answer's callback
      engine::sdk::ConsentManager again(ads, dir);
      const int refused = engine::log().find("could not store the choice", logged);
      // The answer must survive a restart, unless the disk refused to store it (logged).
      if (again.storedChoice() != choice &&
          (refused < 0 || !surroundingsRefused(engine::log().lines()[refused])))
        broken("the consent answer was not read back");
    } else {
      e.frame();
      // A form is asked for exactly when no choice could be read from the file.
      if (!consent.storedChoice() || !answered) broken("no form, yet no stored choice");
    }
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

namespace {
void cleanAnalytics(const fs::path& file) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
    fs::remove_all(entry.path(), ec);
}
}  // namespace

void analyticsFile(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("analytics");
  const fs::path file = engine::sdk::AnalyticsService::queueFile(dir);
  fs::create_directories(file.parent_path());
  writeBytes(file, data, size);
  engine::sdk::AnalyticsReport::fromDataDir(dir).text();  // what a report makes of it, as it is
  {
    engine::sdk::EventStore store(file);
    // Each promise holds unless the machine refused a write (then the store refused cleanly).
    auto check = [&store](bool kept, const char* promise) {
      if (!kept && !surroundingsRefused(store.error()))
        broken(std::string(promise) + ": " + store.error());
      return kept;
    };
    // A damaged file is rebuilt, never left closed.
    if (!check(store.ok(), "the store did not open")) return cleanAnalytics(file);
    const int64_t before = store.count();
    engine::sdk::AnalyticsEvent e;
    e.uid = "fuzz-appended";
    e.kind = "design";
    e.name = "Fuzz:Appended";
    if (check(store.append(e), "an event was not appended")) {
      auto batch = store.oldest(100);
      if (batch.empty() || store.count() != before + 1) broken("the appended event is not there");
      for (auto& event : batch)
        nlohmann::json(event.toJson())
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      check(store.remove(batch) && store.receive(batch) && store.remove({e}),
            "a batch was not removed, received and removed");
    }
  }
  cleanAnalytics(file);
}

void levelTable(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("levels");
  writeBytes(dir / "levels.json", data, size);
  LevelTable table;
  std::vector<std::string> errors;
  if (table.load(dir / "levels.json", errors))
    for (const LevelInfo& level : table.levels()) (void)::Timer::display(level.timeLimit / 60, 0);
}

void adConfig(const uint8_t* data, size_t size) {
  static const fs::path dir = scratch("adconfig");
  static engine::Engine& e = gameEngine(dir);
  static engine::sdk::AdService& ads = *[] {
    engine::addRegisteredSubsystems(e);
    e.start("UiDemo");
    return e.subsystem<engine::sdk::AdService>();
  }();
  const auto j =
      nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (j.is_discarded()) return;
  const engine::sdk::AdSimConfig before = ads.config();
  if (ads.configure(j).empty())
    for (int i = 0; i < 5; ++i) e.frame();
  ads.config() = before;  // the next input starts from the same networks
}

int writeSeeds(const std::string& target, const std::string& folder) {
  if (target == "analytics") return writeAnalyticsSeeds(folder);
  if (target != "navcache") return 0;
  fs::create_directories(folder);
  engine::NavMeshTiles tiles;
  if (!engine::buildNavMeshTiles(groundWithWall(), smallTiles(), tiles).empty()) return 0;
  const fs::path dir = scratch("seed");
  engine::NavMeshCache cache(dir);
  const uint64_t key = engine::NavMeshCache::key(groundWithWall(), smallTiles());
  if (!cache.save(key, tiles).empty()) return 0;
  std::string bytes;
  if (!engine::readFile(cache.fileFor(key), bytes) || bytes.size() < 8) return 0;
  bytes.resize(bytes.size() - 8);  // the checksum is added by the target
  std::ofstream(fs::path(folder) / "ground-with-wall.navcache", std::ios::binary) << bytes;
  return 1;
}

}  // namespace fuzzing
