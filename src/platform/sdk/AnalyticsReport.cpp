/*
 * Turns stored analytics events into session, play-time and per-level counts, and writes them as
 * plain text or as one HTML page. fromDataDir() reads the collector and queue files and passes
 * both lists to build(), which does the counting. text() and html() only format the finished
 * report, so they can be called in any order.
 */
#include "platform/sdk/AnalyticsReport.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/sdk/AnalyticsService.h"

namespace engine::sdk {

// sentEvents and queuedEvents are the plain list sizes, so an event in both lists counts in each.
// Sessions and levels count it once, by its uid.
AnalyticsReport AnalyticsReport::build(const std::vector<AnalyticsEvent>& sent,
                                       const std::vector<AnalyticsEvent>& queued) {
  AnalyticsReport r;
  r.sentEvents = static_cast<int>(sent.size());
  r.queuedEvents = static_cast<int>(queued.size());
  std::set<std::string> seen;
  struct Session {
    // -1 marks a start or a length that has not been seen.
    double start = -1, last = 0, length = -1;
  };
  std::map<std::string, Session> sessions;
  auto take = [&](const AnalyticsEvent& e) {
    // The sent list is taken first, so for a duplicate the sent copy is the one that counts.
    if (!seen.insert(e.uid).second) return;  // an event both sent and still queued
    if (!e.session.empty()) {
      Session& s = sessions[e.session];
      // The latest play time of any event in the session stands in for its end when no end event
      // arrives.
      s.last = std::max(s.last, e.playTime);
      if (e.kind == "session" && e.name == "start") s.start = e.playTime;
      if (e.kind == "session" && e.name == "end" && e.fields.contains("length") &&
          e.fields["length"].is_number())
        s.length = e.fields["length"].get<double>();
    }
    if (e.kind == "progression" && e.fields.contains("score") && e.fields["score"].is_number()) {
      // The level number is read from the "score" field. Looking it up creates the level's row, so
      // an event with another status still leaves a row, possibly of zeros.
      LevelFunnel& f = r.levels[e.fields["score"].get<int>()];
      const std::string status = e.fields.value("status", "");
      if (status == "Start") ++f.starts;
      if (status == "Complete") ++f.completions;
      if (status == "Fail") ++f.failures;
    }
  };
  for (auto& e : sent) take(e);
  for (auto& e : queued) take(e);
  for (auto& [id, s] : sessions) {
    if (s.start < 0) continue;  // its start was lost: not a session we can measure
    ++r.sessions;
    // The length reported by the end event wins. Without one, a session that starts at 10 and has
    // its last event at 130 counts 120 seconds.
    r.playSeconds += s.length >= 0 ? s.length : std::max(0.0, s.last - s.start);
  }
  return r;
}

AnalyticsReport AnalyticsReport::fromDataDir(const std::filesystem::path& dataDir) {
  std::vector<AnalyticsEvent> sent, queued;
  std::vector<std::string> damaged;
  // Read as they are: a report changes nothing, a damaged file included.
  auto read = [&](const std::filesystem::path& file, std::vector<AnalyticsEvent>& into) {
    std::error_code ec;
    // A missing file leaves its list empty and is not reported as damaged. The error code keeps
    // exists() from throwing.
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    // A damaged file still yields the events that could be read; they are counted and the damage
    // is noted for the report.
    into = EventStore::readable(file, error);
    if (!error.empty())
      damaged.push_back(fmt::format("{} ({}): counted its {} readable events", file.string(), error,
                                    into.size()));
  };
  read(AnalyticsService::collectorFile(dataDir), sent);
  read(AnalyticsService::queueFile(dataDir), queued);
  AnalyticsReport r = build(sent, queued);
  r.damaged = std::move(damaged);
  return r;
}

namespace {
std::string duration(double seconds) {
  // Rounded before it is split, so 59.6 gives "1 min 0 s" and not "60 s". 3725 gives "1 h 2 min 5
  // s".
  const long total = std::lround(seconds);
  if (total >= 3600)
    return fmt::format("{} h {} min {} s", total / 3600, total / 60 % 60, total % 60);
  if (total >= 60) return fmt::format("{} min {} s", total / 60, total % 60);
  return fmt::format("{} s", total);
}
}  // namespace

std::string AnalyticsReport::text() const {
  std::string out = fmt::format("Sessions: {}\nPlay time: {}\nEvents: {} sent, {} queued\n",
                                sessions, duration(playSeconds), sentEvents, queuedEvents);
  for (const std::string& d : damaged) out += "Damaged: " + d + "\n";
  out += "Level funnel:\n  level  starts  completions  failures\n";
  if (levels.empty()) out += "  (no level played)\n";
  for (auto& [level, f] : levels)
    out +=
        fmt::format("  {:>5}  {:>6}  {:>11}  {:>8}\n", level, f.starts, f.completions, f.failures);
  return out;
}

std::string AnalyticsReport::html() const {
  // Starts at 1 so that the bar heights below never divide by zero, with no levels or with all
  // counts at 0.
  int most = 1;
  for (auto& [level, f] : levels) most = std::max({most, f.starts, f.completions, f.failures});
  const int groupWidth = 90, chartHeight = 240, top = 20;
  // At least 400 wide, which leaves room for the legend; five levels need 60 + 5 * 90 = 510.
  const int width = std::max(400, 60 + groupWidth * static_cast<int>(levels.size()));
  std::string bars;
  int i = 0;
  for (auto& [level, f] : levels) {
    // Each level gets 90 units: three bars 22 wide, set 24 apart, cover 70 and leave a gap of 20.
    const int x0 = 60 + groupWidth * i++;
    const int values[] = {f.starts, f.completions, f.failures};
    const char* colours[] = {"#4a90d9", "#3fae5a", "#d9534f"};
    for (int k = 0; k < 3; ++k) {
      // The largest count fills the chart height. With a maximum of 8, a count of 3 gives 3 * 240
      // / 8 = 90. SVG's y grows downwards, so that bar starts at 20 + 240 - 90 = 170 to stand on
      // the baseline at 260.
      const int h = values[k] * chartHeight / most;
      bars += fmt::format(
          "<rect x=\"{}\" y=\"{}\" width=\"22\" height=\"{}\" fill=\"{}\"><title>{}</title></rect>"
          "<text x=\"{}\" y=\"{}\" font-size=\"11\" text-anchor=\"middle\">{}</text>\n",
          x0 + k * 24, top + chartHeight - h, h, colours[k], values[k], x0 + k * 24 + 11,
          top + chartHeight - h - 3, values[k]);
    }
    // x0 + 35 is the centre of the middle bar: 24 + 11.
    bars += fmt::format(
        "<text x=\"{}\" y=\"{}\" font-size=\"13\" text-anchor=\"middle\">Level {}</text>\n",
        x0 + 35, top + chartHeight + 18, level);
  }
  std::string rows;
  for (auto& [level, f] : levels)
    rows += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", level, f.starts,
                        f.completions, f.failures);
  // The CSS braces are doubled because fmt reads single ones as placeholders. Arguments are
  // matched by position, so a new placeholder needs its value at the same place in the list. The
  // 60 units below the baseline hold the level labels and the legend. Only numbers, the duration
  // text and markup built above are inserted, so nothing needs HTML escaping.
  return fmt::format(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Analytics report</title>\n"
      "<style>body{{font-family:sans-serif;margin:2em}}td,th{{padding:2px 12px;text-align:right}}"
      "</style></head><body>\n<h1>Analytics report</h1>\n"
      "<p>Sessions: {}<br>Play time: {}<br>Events: {} sent, {} queued</p>\n"
      "<h2>Level funnel</h2>\n"
      "<svg width=\"{}\" height=\"{}\" xmlns=\"http://www.w3.org/2000/svg\">\n"
      "<line x1=\"50\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#333\"/>\n{}"
      "<rect x=\"60\" y=\"{}\" width=\"12\" height=\"12\" fill=\"#4a90d9\"/><text x=\"76\" "
      "y=\"{}\" font-size=\"12\">starts</text>"
      "<rect x=\"140\" y=\"{}\" width=\"12\" height=\"12\" fill=\"#3fae5a\"/><text x=\"156\" "
      "y=\"{}\" font-size=\"12\">completions</text>"
      "<rect x=\"250\" y=\"{}\" width=\"12\" height=\"12\" fill=\"#d9534f\"/><text x=\"266\" "
      "y=\"{}\" font-size=\"12\">failures</text>\n"
      "</svg>\n<table><tr><th>Level</th><th>Starts</th><th>Completions</th><th>Failures</th></"
      "tr>\n{}"
      "</table>\n</body></html>\n",
      sessions, duration(playSeconds), sentEvents, queuedEvents, width, top + chartHeight + 60,
      top + chartHeight, width - 10, top + chartHeight, bars, top + chartHeight + 32,
      top + chartHeight + 43, top + chartHeight + 32, top + chartHeight + 43,
      top + chartHeight + 32, top + chartHeight + 43, rows);
}

}  // namespace engine::sdk
