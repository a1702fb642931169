// A store file that cannot be read is moved aside and rebuilt with the events it still gives;
// the game goes on storing events, and the collector never takes a batch into a damaged file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsReport.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/EventStore.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::sdk;

constexpr int kStored = 300;  // some dozens of pages: damage to a few leaves most readable
constexpr int kPage = 4096;   // SQLite's default page size

// A closed store (its log checkpointed into the file) holding kStored events.
std::vector<std::string> storeEvents(const fs::path& file) {
  EventStore store(file);
  std::vector<std::string> uids;
  for (int i = 0; i < kStored; ++i) {
    AnalyticsEvent e;
    e.uid = "uid-" + std::to_string(i);
    e.kind = "design";
    e.name = "Stored:" + std::to_string(i);
    e.fields = {{"padding", std::string(60, 'p')}};
    EXPECT_TRUE(store.append(e));
    uids.push_back(e.uid);
  }
  return uids;
}

void overwrite(const fs::path& file, std::streamoff at, size_t bytes, uint32_t seed) {
  std::mt19937 random(seed);
  std::string garbage(bytes, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

void sqlite(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  int fewestKept, mostKept;
};

const Damage kDamages[] = {
    {"GarbageHeader", [](const fs::path& f) { overwrite(f, 0, 100, 1); }, 0, 0},
    {"TruncatedToHalf", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
     kStored / 3, kStored - 1},
    {"UnsupportedFormat",  // a schema format number SQLite does not know
     [](const fs::path& f) {
       std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).seekp(47).put(9);
     },
     0, 0},
    {"TextFile", [](const fs::path& f) { std::ofstream(f) << "garbage\n"; }, 0, 0},
    {"Folder",
     [](const fs::path& f) {
       fs::remove(f);
       fs::create_directory(f);
       std::ofstream(f / "inside.txt") << "kept with the folder\n";
     },
     0, 0},
    {"GarbagePages", [](const fs::path& f) { overwrite(f, 5 * kPage, 2 * kPage, 2); },
     kStored * 3 / 4, kStored - 1},
    {"ForeignTable",
     [](const fs::path& f) {
       fs::remove(f);
       sqlite(
           f,
           "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
     },
     0, 0},
    {"ForeignEventsTable",
     [](const fs::path& f) {
       fs::remove(f);
       sqlite(f, "CREATE TABLE events(id INTEGER, what TEXT); INSERT INTO events VALUES(1, 'x')");
     },
     0, 0},
    {"EventNumbersUsedUp",
     [](const fs::path& f) {
       sqlite(f, "UPDATE events SET seq = 9223372036854775807 WHERE uid = 'uid-299'");
     },
     kStored, kStored},
    {"ForeignEventsView",
     [](const fs::path& f) {
       fs::remove(f);
       sqlite(f,
              "CREATE VIEW events AS SELECT 1 AS seq, 2 AS uid, 3 AS kind, 4 AS name, "
              "5 AS fields, 6 AS at, 7 AS playTime, 8 AS session");
     },
     0, 0},
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndRebuiltWithItsReadableEvents) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "analytics" / "queue.db";
  const auto uids = storeEvents(file);
  GetParam().apply(file);
  const auto damagedBytes = fs::is_regular_file(file) ? fs::file_size(file) : 0;

  const size_t before = engine::log().lines().size();
  EventStore store(file);
  ASSERT_TRUE(store.ok()) << store.error();
  ASSERT_FALSE(store.movedAside().empty()) << "the damaged file is kept beside the new one";
  EXPECT_EQ(store.movedAside().parent_path(), file.parent_path());
  EXPECT_EQ(store.movedAside().filename().string().rfind("queue.db.damaged-2", 0), 0u)
      << store.movedAside();
  if (damagedBytes) {
    EXPECT_EQ(fs::file_size(store.movedAside()), damagedBytes) << "kept as it was";
  }
  if (GetParam().name == std::string("Folder")) {
    EXPECT_TRUE(fs::exists(store.movedAside() / "inside.txt"));
  }
  const int line = engine::log().find("could not be read", before);
  ASSERT_NE(line, -1);
  const std::string warning = engine::log().lines()[line];
  EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
  EXPECT_NE(warning.find(store.movedAside().string()), std::string::npos) << warning;

  const auto kept = store.oldest();
  std::printf("[ kept     ] %s: %zu of %d events\n", GetParam().name, kept.size(), kStored);
  EXPECT_GE(static_cast<int>(kept.size()), GetParam().fewestKept);
  EXPECT_LE(static_cast<int>(kept.size()), GetParam().mostKept);
  EXPECT_NE(warning.find(" " + std::to_string(kept.size()) + " readable events"), std::string::npos)
      << warning;
  for (const AnalyticsEvent& e : kept) {  // each one as it was stored, in order
    const int i = std::stoi(e.uid.substr(4));
    EXPECT_EQ(e.uid, uids[i]);
    EXPECT_EQ(e.name, "Stored:" + std::to_string(i));
    EXPECT_EQ(e.fields["padding"], std::string(60, 'p'));
  }

  AnalyticsEvent next;
  next.uid = "after";
  next.kind = "design";
  next.name = "After:Recovery";
  EXPECT_TRUE(store.append(next)) << "the store goes on storing";
  EXPECT_EQ(store.count(), static_cast<int64_t>(kept.size()) + 1);
  EXPECT_EQ(next.seq, static_cast<int64_t>(kept.size()) + 1) << "after the kept ones";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventStoreRecoveryTest, ASoundFileIsLeftAlone) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "queue.db";
  storeEvents(file);
  fs::resize_file(file, fs::file_size(file));  // nothing changed
  EventStore store(file);
  EXPECT_TRUE(store.movedAside().empty());
  EXPECT_EQ(store.count(), kStored);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1 + 2)
      << "the file and SQLite's log and index beside it, nothing else";
}

// Damage that comes while the store is open (another program writing into the file) shows as
// SQLite's damage codes at the next write: that write goes into a rebuilt file, or fails.
TEST(EventStoreRecoveryTest, DamageWhileOpenRebuildsTheFileBeforeAWriteIsAcknowledged) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "collector.db";
  storeEvents(file);
  {
    EventStore store(file);
    ASSERT_TRUE(store.movedAside().empty());
    overwrite(file, 2 * kPage, 10 * kPage, 6);
    // A change by another connection makes the store read its pages from the file again.
    sqlite(file, "PRAGMA user_version = 7");
    AnalyticsEvent e;
    e.uid = "received";
    e.kind = "design";
    e.name = "While:Damaged";
    ASSERT_TRUE(store.receive({e}));
    ASSERT_FALSE(store.movedAside().empty()) << "the write met the damage";
  }
  EventStore store(file);
  EXPECT_TRUE(store.movedAside().empty()) << "the rebuilt file is sound";
  const auto events = store.oldest();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().uid, "received") << "the acknowledged event is in the sound file";
}

// Rows another program wrote into a sound file, holding no event of ours, are passed over:
// a hundred of them at the head of the queue do not stop the events behind them.
TEST(EventStoreRecoveryTest, RowsThatHoldNoEventDoNotStopTheQueue) {
  testing_support::TempDir dir;
  const fs::path file = AnalyticsService::queueFile(dir.path());
  { EventStore create(file); }
  sqlite(file,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)"
         " INSERT INTO events(uid, kind, name, fields, at, playTime, session)"
         " SELECT 'bad-' || i, '', 'x', 'not json', 0, 0, '' FROM n");
  testing_support::TestEngine engine(dir.path());
  auto& s = *engine->subsystem<AnalyticsService>();
  s.initialize();
  for (int i = 0; i < 5; ++i) s.designEvent("Behind:" + std::to_string(i));
  EXPECT_EQ(s.sendNow(), 6);
  EXPECT_EQ(s.events()["sent"].size(), 6u);
}

// The game's own path: events queued before a damaged collector are all sent and kept, none
// is taken into the damaged file and lost; a damaged queue goes on queueing.
TEST(EventStoreRecoveryTest, TheServiceSendsPastADamagedCollectorAndQueuesPastADamagedQueue) {
  testing_support::TempDir dir;
  storeEvents(AnalyticsService::collectorFile(dir.path()));
  overwrite(AnalyticsService::collectorFile(dir.path()), 5 * kPage, 2 * kPage, 3);
  {
    testing_support::TestEngine engine(dir.path());
    engine->app().setInternetReachable(false);
    auto& s = *engine->subsystem<AnalyticsService>();
    s.initialize();
    for (int i = 0; i < 20; ++i) EXPECT_GT(s.designEvent("Queued:" + std::to_string(i)), 0);
  }
  std::ofstream(AnalyticsService::queueFile(dir.path()), std::ios::app) << "";
  {
    testing_support::TestEngine engine(dir.path());
    auto& s = *engine->subsystem<AnalyticsService>();
    s.initialize();
    EXPECT_EQ(s.sendNow(), 1 + 20 + 1);  // the first run's start, its events, this run's start
    const auto ev = s.events();
    EXPECT_TRUE(ev["queued"].empty());
    int queued = 0;
    for (auto& e : ev["sent"]) queued += e["name"].get<std::string>().rfind("Queued:", 0) == 0;
    EXPECT_EQ(queued, 20) << "every event the queue let go is in the collector";
  }
  EventStore collector(AnalyticsService::collectorFile(dir.path()));
  EXPECT_TRUE(collector.movedAside().empty()) << "the rebuilt collector is sound";

  overwrite(AnalyticsService::queueFile(dir.path()), 0, 100, 4);
  testing_support::TestEngine engine(dir.path());
  auto& s = *engine->subsystem<AnalyticsService>();
  EXPECT_GT(s.designEvent("After:DamagedQueue"), 0);
  EXPECT_EQ(s.events()["queued"].size(), 1u);
}

TEST(EventStoreRecoveryTest, TheReportReadsADamagedFileWithoutChangingIt) {
  testing_support::TempDir dir;
  const fs::path file = AnalyticsService::collectorFile(dir.path());
  storeEvents(file);
  overwrite(file, 5 * kPage, 2 * kPage, 5);
  const auto bytes = fs::file_size(file);
  const AnalyticsReport r = AnalyticsReport::fromDataDir(dir.path());
  EXPECT_GT(r.sentEvents, kStored * 3 / 4);
  EXPECT_LT(r.sentEvents, kStored);
  ASSERT_EQ(r.damaged.size(), 1u);
  EXPECT_NE(r.text().find("Damaged: " + file.string()), std::string::npos) << r.text();
  EXPECT_EQ(fs::file_size(file), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

}  // namespace
