/*
 * Keeps analytics events in an SQLite file and replaces that file when it cannot be used. The
 * constructor opens and checks it; append, receive, remove, oldest and count run through
 * withRecovery, which reacts to a damage code by calling recover and then repeating the operation
 * once. recover moves the file aside, reads what it can through readable and copies that into a
 * new file. If no database can be opened, db_ stays null and these operations fail without
 * touching the disk.
 */
#include "platform/sdk/EventStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/StorageSync.h"
#include "platform/sdk/EventRows.h"
#include "platform/sdk/SqliteStatement.h"

namespace engine::sdk {

using nlohmann::json;
namespace fs = std::filesystem;

json AnalyticsEvent::toJson() const {
  return {{"seq", seq},       {"uid", uid}, {"kind", kind},         {"name", name},
          {"fields", fields}, {"at", at},   {"playTime", playTime}, {"session", session}};
}

namespace {

// AUTOINCREMENT keeps numbers from being reused after the queue has been emptied, and the UNIQUE
// uid is what INSERT OR IGNORE relies on to drop repeats. The columns must match kColumns in name
// and order, or checkTables would turn away the table it has just made on the next open.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,"
    " name TEXT NOT NULL, fields TEXT NOT NULL, at REAL NOT NULL, playTime REAL NOT NULL,"
    " session TEXT NOT NULL)";
// 2 to the power 62, half of SQLite's largest row number. A double holds it exactly, so the
// comparison in checkSequence uses the intended limit.
constexpr int64_t kLargestSeq = int64_t{1} << 62;
const std::vector<std::string> kColumns = {"seq",    "uid", "kind",     "name",
                                           "fields", "at",  "playTime", "session"};

// Binds the seven columns of the INSERT statements in append, receive and recover, counting from
// 1. seq is left out because each store numbers its own rows; the uid alone identifies an event
// across stores.
void bindEvent(Statement& s, const AnalyticsEvent& e) {
  s.text(1, e.uid);
  s.text(2, e.kind);
  s.text(3, e.name);
  s.text(4, e.fields.dump());
  s.real(5, e.at);
  s.real(6, e.playTime);
  s.text(7, e.session);
}

// Renames `file` (and the journal SQLite keeps beside it) to "<file>.damaged-<UTC time>";
// the new name, or empty with `error` set.
fs::path moveAside(const fs::path& file, std::string& error) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::error_code ec;
  fs::path aside = file.string() + ".damaged-" + stamp;
  // A rename can replace an existing file, so a free name is found first: a second file moved
  // within the same second gets "-2" at its end. symlink_status also counts a dangling link as
  // taken.
  for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n)
    aside = fmt::format("{}.damaged-{}-{}", file.string(), stamp, n);
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // SQLite finds the log by the database's name, so it has to move along. It can hold committed
  // events that are not yet in the main file.
  for (const char* journal : {"-wal", "-journal"})
    if (fs::exists(file.string() + journal, ec))
      fs::rename(file.string() + journal, aside.string() + journal, ec);
  // The shared-memory file is only an index of the log, which SQLite can rebuild.
  fs::remove(file.string() + "-shm", ec);
  return aside;
}

// `file` as an SQLite URI ("file:" and the path, every byte but the plain ones escaped).
std::string fileUri(const fs::path& file) {
  std::string uri = "file:";
  // Bytes are taken as unsigned because isalnum is undefined for negative values. Escaping matters
  // most for '?' and '#', which would end the path in a URI: "a?b" becomes "a%3Fb".
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri;
}

}  // namespace

EventStore::EventStore(const fs::path& file) : file_(file) {
  if (!file.empty() && file.has_parent_path()) {
    std::error_code ec;
    // A failure here is not reported, since opening the file below then fails and says so.
    fs::create_directories(file.parent_path(), ec);
  }
  const int rc = open();
  if (isDamage(rc)) recover(damage_);
}

EventStore::~EventStore() {
  if (db_) sqlite3_close(db_);
}

int EventStore::open() {
  damage_.clear();
  error_.clear();
  const std::string name = file_.empty() ? ":memory:" : file_.string();
  std::error_code ec;
  const auto type = file_.empty() ? fs::file_type::not_found : fs::status(file_, ec).type();
  // A missing file is fine, as SQLite creates it. A folder or device is turned down before SQLite
  // touches it.
  if (type != fs::file_type::not_found && type != fs::file_type::regular) {
    damage_ = type == fs::file_type::directory ? "it is a folder" : "it is not a file";
    return SQLITE_NOTADB;
  }
  int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db_, 2000);
    rc = exec("PRAGMA journal_mode=WAL");
  }
  // In WAL mode this level keeps commits through a killed process and skips a disk sync on each
  // one; a power cut may lose the latest.
  if (rc == SQLITE_OK) rc = exec("PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK) rc = checkTables();
  if (rc == SQLITE_OK) return rc;
  // A code that is neither damage nor a problem of the surroundings is turned into SQLITE_NOTADB,
  // the same code a folder gets above.
  if (!isDamage(rc) && !isSurroundings(rc)) {
    if (damage_.empty()) damage_ = error_.empty() ? sqlite3_errstr(rc) : error_;
    rc = SQLITE_NOTADB;
  }
  if (!isDamage(rc))
    fail("cannot open " + name);
  else if (damage_.empty())
    damage_ = error_.empty() ? sqlite3_errstr(rc) : error_;
  // Closed after fail, which reads its message from db_. SQLite usually gives a handle even when
  // opening fails, and closing null does nothing.
  sqlite3_close(db_);
  db_ = nullptr;
  return rc;
}

// The events table is ours and SQLite's quick check finds the file sound; a file with no
// tables at all is a new one and gets the table.
int EventStore::checkTables() {
  std::vector<std::string> columns;
  {
    // Returns the column names in table order, or no rows when "events" is missing or is a view
    // rather than a table.
    Statement s(db_,
                "SELECT name FROM pragma_table_info('events')"
                " WHERE (SELECT type FROM sqlite_master WHERE name = 'events') = 'table'");
    if (!s) return note(s.prepareResult());
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) columns.push_back(s.columnText(0));
    if (rc != SQLITE_DONE) return note(rc);
  }
  if (columns.empty()) {
    Statement s(db_,
                "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view')"
                " AND name NOT LIKE 'sqlite_%'");
    if (!s) return note(s.prepareResult());
    if (const int rc = s.step(); rc != SQLITE_ROW) return note(rc);
    // SQLite's own tables are not counted, so only foreign content leads here. Without this test
    // the events table would be added to another program's database.
    if (s.columnInt(0) > 0) {
      damage_ = "it holds another program's tables";
      return SQLITE_NOTADB;
    }
    if (const int rc = exec(kSchema); rc != SQLITE_OK) return rc;
  } else if (columns != kColumns) {
    damage_ = "its events table is not the game's";
    return SQLITE_NOTADB;
  }
  if (const int rc = checkSequence(); rc != SQLITE_OK) return rc;
  Statement check(db_, "PRAGMA quick_check(1)");
  if (!check) return note(check.prepareResult());
  const int rc = check.step();
  if (rc != SQLITE_ROW) return note(rc);
  if (const std::string verdict = check.columnText(0); verdict != "ok") {
    damage_ = "SQLite's check: " + verdict;
    // Keeps the reason on one line for the log.
    std::replace(damage_.begin(), damage_.end(), '\n', ' ');
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

// An event number near the largest SQLite gives would soon make every append fail for good
// (it never reuses a number): such a file is rebuilt, its events numbered afresh.
int EventStore::checkSequence() {
  // Both places are needed: a drained queue has no rows, so its max(seq) is NULL, while
  // sqlite_sequence still remembers the last number given.
  const char* queries[] = {
      "SELECT max(seq) FROM events",
      "SELECT max(seq) FROM sqlite_sequence WHERE name = 'events'"
      " AND EXISTS (SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence')"};
  for (const char* sql : queries) {
    Statement s(db_, sql);
    if (!s) {
      if (isDamage(s.prepareResult())) return note(s.prepareResult());
      continue;  // no sequence table: a file made by an older SQLite or by hand
    }
    const int rc = s.step();
    if (rc != SQLITE_ROW) return note(rc);
    if (s.columnType(0) != SQLITE_NULL && s.columnReal(0) > static_cast<double>(kLargestSeq)) {
      damage_ = "its event numbers are nearly used up";
      return SQLITE_CORRUPT;
    }
  }
  return SQLITE_OK;
}

// Returns true once a new store is open, even if copying the old events failed; the moved file
// still has them. The reason is taken by value because the constructor passes damage_, which open
// clears.
bool EventStore::recover(std::string why) {
  if (file_.empty()) return false;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::string error;
  const fs::path aside = moveAside(file_, error);
  if (aside.empty()) {
    error_ = fmt::format("{} cannot be read ({}) and cannot be moved aside: {}", file_.string(),
                         why, error);
    log().warning("Analytics store: {}; its events are not stored", error_);
    return false;
  }
  movedAside_ = aside;
  std::vector<AnalyticsEvent> kept;
  std::error_code ec;
  // A folder that stood in the file's place is moved as well, but has no events to read.
  if (fs::is_regular_file(aside, ec)) kept = readable(aside, error);
  // open never calls recover itself, so a new file that fails cannot start an endless round of
  // recoveries.
  if (const int rc = open(); rc != SQLITE_OK) {
    if (isDamage(rc)) fail("cannot create a new " + file_.string() + " (" + damage_ + ")");
    return false;
  }
  // One transaction copies all the events or none. If it cannot begin, rc keeps the loop and the
  // COMMIT from running.
  int rc = exec("BEGIN IMMEDIATE");
  {
    // In their order, numbered afresh.
    Statement s(db_,
                "INSERT OR IGNORE INTO events(uid, kind, name, fields, at, playTime, session)"
                " VALUES(?, ?, ?, ?, ?, ?, ?)");
    for (size_t i = 0; rc == SQLITE_OK && i < kept.size(); ++i) {
      bindEvent(s, kept[i]);
      rc = s.step() == SQLITE_DONE ? SQLITE_OK : note(sqlite3_errcode(db_));
      s.reset();
    }
  }
  if (rc == SQLITE_OK) rc = exec("COMMIT");
  if (rc != SQLITE_OK) {
    // Called before ROLLBACK, which would replace the SQLite message that fail adds to the log.
    fail("copying the readable events into the new " + file_.string());
    exec("ROLLBACK");
    kept.clear();
  }
  log().warning(
      "Analytics store: {} could not be read ({}); moved it to {} and kept its {} readable "
      "events in a new {}",
      file_.string(), why, aside.string(), kept.size(), file_.string());
  return true;
}

// The operation may run twice, so it must give the right result when started again from the
// beginning. recover gets its reason with error_ already copied in, as reopening clears that
// field. dataFolderWritten depends on the connection's change count, so a plain read does not call
// it.
template <class Op>
int EventStore::withRecovery(const char* what, Op op) {
  if (!db_) return SQLITE_MISUSE;
  const int changesBefore = sqlite3_total_changes(db_);
  int rc = op();
  if (isDamage(rc) && recover(fmt::format("{}: {}", what, error_))) rc = op();
  if (rc != SQLITE_OK) log().warning("Analytics store: {} failed: {}", what, error_);
  if (db_ && sqlite3_total_changes(db_) != changesBefore) dataFolderWritten();
  return rc;
}

// Saves the message at once, because the next call on the connection may replace it, and hands the
// code back so that callers can return it directly. SQLITE_ROW and SQLITE_DONE are normal step
// results, not errors.
int EventStore::note(int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
  return rc;
}

bool EventStore::fail(const std::string& what) {
  error_ = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
  log().warning("Analytics store: {}", error_);
  return false;
}

int EventStore::exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) error_ = fmt::format("{}: {}", sql, message ? message : sqlite3_errstr(rc));
  // SQLite allocated the message, so it must free it; null is allowed.
  sqlite3_free(message);
  return rc;
}

bool EventStore::append(AnalyticsEvent& e) {
  return withRecovery("append", [&] {
           Statement s(db_,
                       "INSERT INTO events(uid, kind, name, fields, at, playTime, session)"
                       " VALUES(?, ?, ?, ?, ?, ?, ?)");
           if (!s) return note(s.prepareResult());
           bindEvent(s, e);
           if (const int rc = s.step(); rc != SQLITE_DONE) return note(rc);
           // Set only after the insert has succeeded; any seq the caller had is ignored.
           e.seq = sqlite3_last_insert_rowid(db_);
           return SQLITE_OK;
         }) == SQLITE_OK;
}

// Stores the whole batch or nothing. A uid that is already present is skipped and still counts as
// success: if 40 of 100 events arrived earlier, 60 rows are added and the result is true, so the
// sender may delete all 100.
bool EventStore::receive(const std::vector<AnalyticsEvent>& events) {
  return withRecovery("receive", [&] {
           // Takes the write lock at the start, so waiting for another writer happens here and not
           // in the middle of the batch.
           int rc = exec("BEGIN IMMEDIATE");
           if (rc != SQLITE_OK) return rc;
           {
             Statement s(db_,
                         "INSERT OR IGNORE INTO events(uid, kind, name, fields, at, playTime,"
                         " session) VALUES(?, ?, ?, ?, ?, ?, ?)");
             rc = s ? SQLITE_OK : note(s.prepareResult());
             for (size_t i = 0; rc == SQLITE_OK && i < events.size(); ++i) {
               bindEvent(s, events[i]);
               if (const int step = s.step(); step != SQLITE_DONE) rc = note(step);
               s.reset();
             }
           }
           if (rc == SQLITE_OK) rc = exec("COMMIT");
           // Ends a transaction that a failed insert or COMMIT left open; otherwise the next BEGIN
           // would fail.
           if (rc != SQLITE_OK) exec("ROLLBACK");
           return rc;
         }) == SQLITE_OK;
}

bool EventStore::remove(const std::vector<AnalyticsEvent>& events) {
  return withRecovery("remove", [&] {
           int rc = exec("BEGIN IMMEDIATE");
           if (rc != SQLITE_OK) return rc;
           {
             // Matches by uid because recovery gives the rows new seq numbers, which would make
             // those in the caller's batch wrong. Deleting a uid that is already gone is no error,
             // so repeating the batch is harmless.
             Statement s(db_, "DELETE FROM events WHERE uid = ?");
             rc = s ? SQLITE_OK : note(s.prepareResult());
             for (size_t i = 0; rc == SQLITE_OK && i < events.size(); ++i) {
               s.text(1, events[i].uid);
               if (const int step = s.step(); step != SQLITE_DONE) rc = note(step);
               s.reset();
             }
           }
           if (rc == SQLITE_OK) rc = exec("COMMIT");
           if (rc != SQLITE_OK) exec("ROLLBACK");
           return rc;
         }) == SQLITE_OK;
}

std::vector<AnalyticsEvent> EventStore::oldest(int limit) {
  std::vector<AnalyticsEvent> out;
  withRecovery("read", [&] {
    // Drops what a first attempt read, so that a repeat after recovery does not list events twice.
    out.clear();
    // The limit counts events, not rows: rows that hold none (written into the file by
    // something else) are passed over, so they cannot stop the queue from draining.
    const std::string sql = fmt::format("SELECT {} FROM events ORDER BY seq", kEventColumns);
    Statement s(db_, sql.c_str());
    if (!s) return note(s.prepareResult());
    int rc = SQLITE_DONE;
    // The limit is tested before stepping, so a full result leaves rc at SQLITE_ROW; the return
    // below therefore accepts a reached limit as well as SQLITE_DONE. A negative limit reads to
    // the end.
    while ((limit < 0 || static_cast<int>(out.size()) < limit) && (rc = s.step()) == SQLITE_ROW) {
      AnalyticsEvent e;
      if (eventFromRow(s, e)) out.push_back(std::move(e));
    }
    return static_cast<int>(out.size()) == limit || rc == SQLITE_DONE ? SQLITE_OK : note(rc);
  });
  return out;
}

// Counts rows, including those that oldest passes over, and gives 0 when the table cannot be read.
int64_t EventStore::count() {
  int64_t n = 0;
  withRecovery("count", [&] {
    Statement s(db_, "SELECT COUNT(*) FROM events");
    if (!s) return note(s.prepareResult());
    const int rc = s.step();
    if (rc != SQLITE_ROW) return note(rc);
    n = s.columnInt(0);
    return SQLITE_OK;
  });
  return n;
}

// Reads a store file through its own read-only connection. A damaged file can give both events and
// an error, so a non-empty error does not mean that the result is empty.
std::vector<AnalyticsEvent> EventStore::readable(const fs::path& file, std::string& error) {
  error.clear();
  sqlite3* db = nullptr;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "not a file";
    return {};
  }
  if (fs::file_size(file, ec) == 0) return {};  // what SQLite makes of a new, empty store
  // Without a log beside it the file is read as immutable: SQLite then makes no log or index
  // file of its own next to it. With one (a game killed while writing), the log is read too.
  const bool hasLog = fs::exists(file.string() + "-wal", ec);
  const std::string uri = hasLog ? fileUri(file) : fileUri(file) + "?immutable=1";
  if (const int rc =
          sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      rc != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the handle is closed.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return {};
  }
  // Lets SQLite read a truncated file's pages up to where it was cut; harmless read-only.
  sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  ReadableEvents read = readEvents(db);
  sqlite3_close(db);
  error = read.error;
  // A member of a local struct is not moved implicitly on return, so std::move avoids copying the
  // list.
  return std::move(read.events);
}

}  // namespace engine::sdk
