#pragma once
// A durable table of analytics events in one SQLite file in write-ahead-log
// mode: an event whose append has returned is committed and survives a kill
// of the process at any moment. The log is synced at checkpoints, not at every
// commit (synchronous=NORMAL): a commit costs no disk flush in a frame, and a
// power cut can at worst lose the last events, never corrupt the file. The queue of the analytics
// service and the local collector that receives its events are both EventStores. Values reach
// SQLite only as bound parameters.
//
// A file that is not a readable table of ours (not a database, truncated, damaged pages, a
// folder, another program's tables) is moved aside, kept as "<file>.damaged-<UTC time>", and
// the events that can still be read from it are copied into a new file in its place; a
// warning names both. The same happens when SQLite reports damage later, and the write that
// met it is then made once more on the new file: a write that returned true is in a sound file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace engine::sdk {

struct AnalyticsEvent {
  int64_t seq = 0;   // order in its store
  std::string uid;   // unique per event, kept when it travels
  std::string kind;  // "design", "progression", "ad", "session"
  std::string name;  // the event's id, e.g. "LevelStart:LevelNumber:3"
  nlohmann::json fields = nlohmann::json::object();
  double at = 0;        // wall-clock seconds since 1970
  double playTime = 0;  // seconds of real time since the game started
  std::string session;  // the session it belongs to; empty before the service started
  nlohmann::json toJson() const;
};

class EventStore {
 public:
  // Opens (creating, or rebuilding when damaged) `file`; an empty path keeps the table in memory.
  explicit EventStore(const std::filesystem::path& file);
  ~EventStore();
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  // One transaction each. append fills in `seq`; false when nothing was written.
  bool append(AnalyticsEvent& e);
  // Adds events not held yet (by uid); one transaction for the batch.
  bool receive(const std::vector<AnalyticsEvent>& events);
  bool remove(const std::vector<AnalyticsEvent>& events);
  // Oldest first; `limit` < 0: all.
  std::vector<AnalyticsEvent> oldest(int limit = -1);
  int64_t count();

  // Where the last damaged file was moved; empty when none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

  // The events that can be read from a store's file, leaving the file as it is (for reports);
  // `error` says what stopped the reading, empty when the whole table was read.
  static std::vector<AnalyticsEvent> readable(const std::filesystem::path& file,
                                              std::string& error);

 private:
  // Opens file_; SQLITE_OK, a damage code (with damage_ saying what) or another failure.
  int open();
  int checkTables();
  int checkSequence();
  // Moves the damaged file aside and opens a new one holding its readable events.
  bool recover(std::string why);  // by value: open() clears damage_
  // Runs `op` (returning a SQLite code); on damage, recovers and runs it once more.
  template <class Op>
  int withRecovery(const char* what, Op op);
  int exec(const char* sql);
  // Keeps SQLite's message for a failed `rc` in error_; returns `rc`.
  int note(int rc);
  bool fail(const std::string& what);
  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  std::string error_;
  std::string damage_;
};

}  // namespace engine::sdk
