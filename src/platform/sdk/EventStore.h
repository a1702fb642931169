#pragma once
// A durable table of analytics events in one SQLite file in write-ahead-log
// mode: an event whose append has returned is committed and survives a kill
// of the process at any moment. The log is synced at checkpoints, not at every
// commit (synchronous=NORMAL): a commit costs no disk flush in a frame, and a
// power cut can at worst lose the last events, never corrupt the file. The queue of the analytics
// service and the local collector that receives its events are both EventStores. Values reach
// SQLite only as bound parameters.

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
  // Opens (creating) `file`; an empty path keeps the table in memory.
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
  std::vector<AnalyticsEvent> oldest(int limit = -1) const;
  int64_t count() const;

 private:
  bool exec(const char* sql);
  bool fail(const std::string& what);
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace engine::sdk
