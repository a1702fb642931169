/*
 * Keeps analytics events in one SQLite table, whether it serves as queue or as collector. Single
 * events come in through append, batches through receive, and remove deletes a batch; each batch
 * runs in its own transaction. Events are matched across stores by uid, because each store numbers
 * its rows with its own seq. If opening fails, db_ stays null and the operations return false,
 * nothing or zero.
 */
#include "platform/sdk/EventStore.h"

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace engine::sdk {

using nlohmann::json;

json AnalyticsEvent::toJson() const {
  return {{"seq", seq},       {"uid", uid}, {"kind", kind},         {"name", name},
          {"fields", fields}, {"at", at},   {"playTime", playTime}, {"session", session}};
}

namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void text(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. bindEvent passes the temporary result
    // of dump(), which is gone before step runs.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void real(int i, double d) { sqlite3_bind_double(stmt_, i, d); }
  void integer(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  int step() { return sqlite3_step(stmt_); }
  // SQLite refuses new bindings on a statement that has been stepped until it is reset, so the
  // batch loops call this after each row.
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string columnText(int i) const {
    const auto* p = sqlite3_column_text(stmt_, i);
    return p ? reinterpret_cast<const char*>(p) : "";
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// The UNIQUE uid is what lets receive skip repeats. AUTOINCREMENT keeps seq rising even after rows
// are deleted, so an emptied queue does not hand out old numbers again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,"
    " name TEXT NOT NULL, fields TEXT NOT NULL, at REAL NOT NULL, playTime REAL NOT NULL,"
    " session TEXT NOT NULL)";

// The positions count from 1 and must match the column list of both INSERT statements; columns
// read back in oldest count from 0.
void bindEvent(Statement& s, const AnalyticsEvent& e) {
  s.text(1, e.uid);
  s.text(2, e.kind);
  s.text(3, e.name);
  s.text(4, e.fields.dump());
  s.real(5, e.at);
  s.real(6, e.playTime);
  s.text(7, e.session);
}

}  // namespace

EventStore::EventStore(const std::filesystem::path& file) {
  const std::string name = file.empty() ? ":memory:" : file.string();
  if (!file.empty() && file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (sqlite3_open(name.c_str(), &db_) != SQLITE_OK) {
    // sqlite3_open usually gives a handle even when it fails, and the error text is read from it,
    // so fail comes before the close. A folder that could not be created also surfaces here.
    fail("cannot open " + name);
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !exec(kSchema)) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

EventStore::~EventStore() {
  if (db_) sqlite3_close(db_);
}

// Returning false lets a caller log and leave in one statement. The text describes the latest
// SQLite call, so call this before any other call on db_.
bool EventStore::fail(const std::string& what) {
  error_ = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
  log().warning("Analytics store: {}", error_);
  return false;
}

bool EventStore::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message ? message : "error";
  sqlite3_free(message);
  log().warning("Analytics store: {} failed: {}", sql, error_);
  return false;
}

bool EventStore::append(AnalyticsEvent& e) {
  if (!db_) return false;
  Statement s(db_,
              "INSERT INTO events(uid, kind, name, fields, at, playTime, session)"
              " VALUES(?, ?, ?, ?, ?, ?, ?)");
  if (!s) return fail("prepare append");
  bindEvent(s, e);
  if (s.step() != SQLITE_DONE) return fail("append");
  // seq is the table's integer primary key and therefore its rowid, which is what this call
  // returns.
  e.seq = sqlite3_last_insert_rowid(db_);
  return true;
}

// A uid already held is ignored and still ends in SQLITE_DONE. If b of a, b, c is held, a and c
// are added and the result is true, so the sender can drop all three. Any failing row undoes the
// whole batch.
bool EventStore::receive(const std::vector<AnalyticsEvent>& events) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement s(db_,
              "INSERT OR IGNORE INTO events(uid, kind, name, fields, at, playTime, session)"
              " VALUES(?, ?, ?, ?, ?, ?, ?)");
  bool ok = static_cast<bool>(s);
  for (size_t i = 0; ok && i < events.size(); ++i) {
    bindEvent(s, events[i]);
    ok = s.step() == SQLITE_DONE;
    s.reset();
  }
  if (!ok) {
    fail("receive");
    exec("ROLLBACK");
    return false;
  }
  return exec("COMMIT");
}

bool EventStore::remove(const std::vector<AnalyticsEvent>& events) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  // Rows go by uid, not seq; a uid that is not in the table deletes nothing and still counts as
  // success.
  Statement s(db_, "DELETE FROM events WHERE uid = ?");
  bool ok = static_cast<bool>(s);
  for (size_t i = 0; ok && i < events.size(); ++i) {
    s.text(1, events[i].uid);
    ok = s.step() == SQLITE_DONE;
    s.reset();
  }
  if (!ok) {
    fail("remove");
    exec("ROLLBACK");
    return false;
  }
  return exec("COMMIT");
}

std::vector<AnalyticsEvent> EventStore::oldest(int limit) const {
  std::vector<AnalyticsEvent> out;
  if (!db_) return out;
  Statement s(db_,
              "SELECT seq, uid, kind, name, fields, at, playTime, session FROM events"
              " ORDER BY seq LIMIT ?");
  if (!s) return out;
  s.integer(1, limit);
  while (s.step() == SQLITE_ROW) {
    AnalyticsEvent e;
    e.seq = sqlite3_column_int64(s.get(), 0);
    e.uid = s.columnText(1);
    e.kind = s.columnText(2);
    e.name = s.columnText(3);
    e.fields = json::parse(s.columnText(4), nullptr, false);
    // Unreadable fields become an empty object, so the event is still returned.
    if (e.fields.is_discarded()) e.fields = json::object();
    e.at = sqlite3_column_double(s.get(), 5);
    e.playTime = sqlite3_column_double(s.get(), 6);
    e.session = s.columnText(7);
    out.push_back(std::move(e));
  }
  return out;
}

int64_t EventStore::count() const {
  if (!db_) return 0;
  Statement s(db_, "SELECT COUNT(*) FROM events");
  return s && s.step() == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
}

}  // namespace engine::sdk
