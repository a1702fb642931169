#pragma once
// Reading the events table of an open store file, row by row, as far as the file allows.

#include <string>
#include <vector>

#include "platform/sdk/EventStore.h"

struct sqlite3;

namespace engine::sdk {

class Statement;

// The columns every read of the table selects, in the order eventFromRow expects.
inline constexpr const char* kEventColumns = "seq, uid, kind, name, fields, at, playTime, session";

// The event in the current row; false when the row does not hold one of ours (a column of
// the wrong type, an empty uid or kind, a NUL in a text, fields that are not a JSON object:
// what a damaged or cut page can look like).
bool eventFromRow(const Statement& row, AnalyticsEvent& out);

struct ReadableEvents {
  std::vector<AnalyticsEvent> events;  // in seq order, each uid once
  std::string error;                   // empty when the whole table was read
  int rc = 0;                          // SQLite's code for that error
};

// Every event of `db` that can be read: forward from the oldest and, when a damaged page
// stops that, backward from the newest down to it, so only the damaged pages' events are lost.
ReadableEvents readEvents(sqlite3* db);

}  // namespace engine::sdk
