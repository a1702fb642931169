/*
 * Turns rows of the events table into AnalyticsEvent values and salvages what it can from a
 * damaged table. readEvents runs a forward query through collect, which keeps the rows
 * eventFromRow accepts; if that query stops early, a second one reads from the other end and the
 * two parts are merged.
 */
#include "platform/sdk/EventRows.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/sdk/SqliteStatement.h"

namespace engine::sdk {

bool eventFromRow(const Statement& row, AnalyticsEvent& out) {
  const auto isNumber = [&](int i) {
    return row.columnType(i) == SQLITE_FLOAT || row.columnType(i) == SQLITE_INTEGER;
  };
  // SQLite does not hold columns to their declared types, so each one is checked before use. The
  // indexes follow kEventColumns: 0 is seq, 5 and 6 are the two times, 7 is the session.
  if (row.columnType(0) != SQLITE_INTEGER || !isNumber(5) || !isNumber(6)) return false;
  for (int i : {1, 2, 3, 4, 7})
    if (row.columnType(i) != SQLITE_TEXT) return false;
  AnalyticsEvent e;
  e.seq = row.columnInt(0);
  e.uid = row.columnText(1);
  e.kind = row.columnText(2);
  e.name = row.columnText(3);
  e.session = row.columnText(7);
  for (const std::string* text : {&e.uid, &e.kind, &e.name, &e.session})
    if (text->find('\0') != std::string::npos) return false;
  // An empty name or session is accepted: events recorded before the service starts have no
  // session.
  if (e.uid.empty() || e.kind.empty()) return false;
  e.fields = nlohmann::json::parse(row.columnText(4), nullptr, false);
  if (!e.fields.is_object()) return false;
  e.at = row.columnReal(5);
  e.playTime = row.columnReal(6);
  // Assigned only after every check has passed, so a rejected row leaves out untouched.
  out = std::move(e);
  return true;
}

namespace {

// Steps `s` to its end, adding the events it reads; SQLITE_DONE, or the code that stopped it.
int collect(Statement& s, std::vector<AnalyticsEvent>& into) {
  int rc;
  while ((rc = s.step()) == SQLITE_ROW) {
    AnalyticsEvent e;
    if (eventFromRow(s, e)) into.push_back(std::move(e));
  }
  return rc;
}

}  // namespace

ReadableEvents readEvents(sqlite3* db) {
  ReadableEvents out;
  const std::string forwardSql = fmt::format("SELECT {} FROM events ORDER BY seq", kEventColumns);
  Statement forward(db, forwardSql.c_str());
  if (!forward) {
    out.rc = forward.prepareResult();
    out.error = sqlite3_errmsg(db);
    return out;
  }
  const int rc = collect(forward, out.events);
  if (rc == SQLITE_DONE) return out;
  out.rc = rc;
  // Copied before the second query, whose calls would replace SQLite's message. It stays set even
  // if that query succeeds, which tells the caller that the table was not read cleanly.
  out.error = sqlite3_errmsg(db);

  // If events 5 and 6 of 10 are on a damaged page, the forward pass yields 1 to 4 and this is 4;
  // the backward pass yields 10 down to 7, which is reversed and appended. With nothing read, the
  // lowest integer lets the backward pass start with no bound.
  const int64_t readUpTo = out.events.empty() ? INT64_MIN : out.events.back().seq;
  const std::string backwardSql =
      fmt::format("SELECT {} FROM events WHERE seq > ? ORDER BY seq DESC", kEventColumns);
  Statement backward(db, backwardSql.c_str());
  if (backward) {
    backward.integer(1, readUpTo);
    std::vector<AnalyticsEvent> tail;
    collect(backward, tail);
    out.events.insert(out.events.end(), std::make_move_iterator(tail.rbegin()),
                      std::make_move_iterator(tail.rend()));
  }
  // A damaged page can repeat a row or put one out of order; keep each uid once, by seq.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const AnalyticsEvent& a, const AnalyticsEvent& b) { return a.seq < b.seq; });
  std::set<std::string> seen;
  std::erase_if(out.events, [&](const AnalyticsEvent& e) { return !seen.insert(e.uid).second; });
  return out;
}

}  // namespace engine::sdk
