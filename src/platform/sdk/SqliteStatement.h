#pragma once
// A prepared SQLite statement that finalises itself, and the test for the result codes that
// mean a database file is damaged (as opposed to busy, full or read-only).

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace engine::sdk {

// SQLITE_CORRUPT and SQLITE_NOTADB, with their extended codes: the file itself is bad, and
// nothing short of rebuilding it will make the next write succeed.
inline bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Failures of the surroundings (the disk, permissions, memory, another process holding the
// file), which rebuilding the file would not mend. Any other failure to open a file is its
// content's fault (say "unsupported file format").
inline bool isSurroundings(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  // The result of preparing it: a damaged schema shows here.
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  void text(int i, const std::string& s) {
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void real(int i, double d) { sqlite3_bind_double(stmt_, i, d); }
  void integer(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  int step() { return sqlite3_step(stmt_); }
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int columnType(int i) const { return sqlite3_column_type(stmt_, i); }
  int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
  double columnReal(int i) const { return sqlite3_column_double(stmt_, i); }
  std::string columnText(int i) const {
    const auto* p = sqlite3_column_text(stmt_, i);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

}  // namespace engine::sdk
