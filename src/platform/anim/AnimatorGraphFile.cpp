/*
 * Turns the JSON of an animator graph into an `AnimatorGraph` and checks it on the way. Parameters
 * are read first, then states, the entry and the transitions, because each later part refers by
 * name to the earlier ones. Most mistakes are noted and reading goes on, so that one load reports
 * as many as it can. The graph is handed out only when no error was added, so a half-filled one
 * stays inside.
 */
#include "platform/anim/AnimatorGraphFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Json = nlohmann::json;

bool finiteNumber(const Json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

// Holds references to the graph, the clip lookup and the error list, so it must not outlive the
// call that made it; `parseAnimatorGraph` uses it as a temporary. `where_` opens each message and
// names the source.
class GraphReader {
 public:
  GraphReader(AnimatorGraph& g, std::string where, const ClipLookup& clips,
              std::vector<std::string>& errors)
      : g_(g), where_(std::move(where)), clips_(clips), errors_(errors) {}

  void read(const Json& j) {
    if (!j.is_object()) return error("", "expected an object");
    readParameters(j.value("parameters", Json::object()));
    // `value` returns a new object; binding it to a const reference keeps it alive to the end of
    // the function.
    const Json& states = j.value("states", Json());
    if (!states.is_array() || states.empty())
      return error("", "field \"states\": expected a list of states");
    for (size_t i = 0; i < states.size(); ++i) readState(states[i], i);
    readEntry(j);
    const Json& transitions = j.value("transitions", Json::array());
    if (!transitions.is_array()) return error("", "field \"transitions\": expected a list");
    for (size_t i = 0; i < transitions.size(); ++i) readTransition(transitions[i], i);
    // Puts any-state transitions in front and keeps file order within both groups: from 0, *, 1, *
    // becomes *, *, 0, 1. It runs after all are read, so the indexes in messages match the file.
    std::stable_partition(
        g_.transitions.begin(), g_.transitions.end(),
        [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
  }

 private:
  void error(const std::string& owner, const std::string& what) {
    errors_.push_back(owner.empty() ? fmt::format("{}: {}", where_, what)
                                    : fmt::format("{}: {}: {}", where_, owner, what));
  }

  void readParameters(const Json& params) {
    if (!params.is_object())
      return error("", "field \"parameters\": expected an object of names and starting values");
    for (auto& [name, value] : params.items()) {
      // The starting value decides the kind: `false` declares a bool and `0` a float. Conditions
      // and `speedParameter` are checked against that kind later.
      if (value.is_boolean())
        g_.boolParameters[name] = value.get<bool>();
      else if (finiteNumber(value))
        g_.floatParameters[name] = value.get<float>();
      else
        error(fmt::format("parameter \"{}\"", name), "expected true, false or a number");
    }
  }

  // A state with a missing or repeated name, or a clip field that is not text, is dropped. With
  // other mistakes it is still added, so that transitions naming it do not raise further errors.
  void readState(const Json& s, size_t index) {
    std::string owner = fmt::format("state [{}]", index);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
        s["name"].get<std::string>().empty())
      return error(owner, "field \"name\": expected a name");
    AnimatorState state;
    state.name = s["name"].get<std::string>();
    owner = fmt::format("state \"{}\"", state.name);
    if (g_.stateIndex(state.name) >= 0)
      return error(owner, "field \"name\": a second state of that name");
    if (s.contains("clip")) {
      if (!s["clip"].is_string()) return error(owner, "field \"clip\": expected a clip name");
      // Collected apart from `errors_`, so each message can be given the state and field it came
      // from.
      std::vector<std::string> clipErrors;
      state.clip = clips_(s["clip"].get<std::string>(), clipErrors);
      for (auto& e : clipErrors) error(owner, "field \"clip\": " + e);
    }
    // The clip's own setting is the default, and a `loop` field in the state overrides it in
    // either direction.
    state.loop = state.clip && state.clip->loop();
    readNumber(s, "speed", owner, state.speed);
    if (s.contains("loop")) {
      if (s["loop"].is_boolean())
        state.loop = s["loop"].get<bool>();
      else
        error(owner, "field \"loop\": expected true or false");
    }
    if (s.contains("speedParameter")) {
      state.speedParameter =
          s["speedParameter"].is_string() ? s["speedParameter"].get<std::string>() : "";
      // Only float parameters count, since the value multiplies the speed; a bool of that name is
      // an error.
      if (!g_.floatParameters.count(state.speedParameter))
        error(owner, "field \"speedParameter\": no float parameter " + s["speedParameter"].dump());
    }
    // Has to follow the clip, because event times are checked against the state's length.
    readEvents(s.value("events", Json::array()), owner, state);
    g_.states.push_back(std::move(state));
  }

  // An absent field leaves `out` as it is, so the defaults of the structs stand: a speed of 1, a
  // blend of 0.25 seconds.
  void readNumber(const Json& j, const char* field, const std::string& owner, float& out) {
    if (!j.contains(field)) return;
    if (finiteNumber(j[field]))
      out = j[field].get<float>();
    else
      error(owner, fmt::format("field \"{}\": expected a number", field));
  }

  void readEvents(const Json& events, const std::string& owner, AnimatorState& state) {
    if (!events.is_array()) return error(owner, "field \"events\": expected a list");
    for (size_t i = 0; i < events.size(); ++i) {
      const Json& e = events[i];
      const std::string at = fmt::format("field \"events\": [{}]", i);
      if (!e.is_object() || !e.contains("op") || !e["op"].is_string() || !e.contains("time") ||
          !finiteNumber(e["time"]))
        return error(owner, at + ": expected {\"time\": seconds, \"op\": name}");
      AnimatorEvent ev{e["time"].get<float>(), e["op"].get<std::string>(), e.value("arg", Json())};
      // Both ends are allowed: in a clip of 1.5 seconds an event at 1.5 passes and one at 1.6 does
      // not. A state without a clip has length 0 and accepts only time 0.
      if (ev.time < 0 || ev.time > state.length())
        return error(owner, at + fmt::format(": time {} is outside the clip (0 to {})", ev.time,
                                             state.length()));
      state.events.push_back(std::move(ev));
    }
    // Events at the same time stay in file order.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
  }

  void readEntry(const Json& j) {
    // Without the field the entry stays 0, the first state read.
    if (!j.contains("entry")) return;
    // A value that is not text gets -1 as well and so shares the error for an unknown state.
    const int entry = j["entry"].is_string() ? g_.stateIndex(j["entry"].get<std::string>()) : -1;
    if (entry < 0) return error("", "field \"entry\": no state " + j["entry"].dump());
    g_.entry = entry;
  }

  // Returns a state index, -1 for `*` where that is allowed, or -2 after reporting an error.
  // Failure needs its own number because -1 is a valid answer for `from`.
  int stateRef(const Json& t, const char* field, const std::string& owner, bool anyAllowed) {
    if (!t.contains(field) || !t[field].is_string()) {
      error(owner, fmt::format("field \"{}\": expected a state name", field));
      return -2;
    }
    const std::string name = t[field].get<std::string>();
    if (anyAllowed && name == "*") return AnimatorTransition::kAnyState;
    const int index = g_.stateIndex(name);
    if (index < 0) error(owner, fmt::format("field \"{}\": no state \"{}\"", field, name));
    return index < 0 ? -2 : index;
  }

  void readTransition(const Json& t, size_t index) {
    std::string owner = fmt::format("transition [{}]", index);
    if (!t.is_object()) return error(owner, "expected an object");
    AnimatorTransition tr;
    tr.from = stateRef(t, "from", owner, true);
    tr.to = stateRef(t, "to", owner, false);
    // Tested only after both ends were read, so a transition with two wrong names reports both.
    if (tr.from == -2 || tr.to == -2) return;
    // Both fields are known to be text by now. Later messages then read like `transition [2] (Idle
    // -> Walk)`.
    owner += fmt::format(" ({} -> {})", t["from"].get<std::string>(), t["to"].get<std::string>());
    readNumber(t, "blend", owner, tr.blend);
    if (tr.blend < 0) error(owner, "field \"blend\": expected 0 or more seconds");
    if (t.contains("exitTime")) {
      float exit = 0;
      readNumber(t, "exitTime", owner, exit);
      // Set even when the number was bad. The error already rejects the graph, and this keeps the
      // check below from adding a misleading second one.
      tr.exitTime = exit;
    }
    readConditions(t.value("when", Json::object()), owner, tr);
    if (tr.conditions.empty() && !tr.exitTime)
      error(owner, "needs a \"when\" or an \"exitTime\", or it would fire at once");
    g_.transitions.push_back(std::move(tr));
  }

  void readConditions(const Json& when, const std::string& owner, AnimatorTransition& tr) {
    if (!when.is_object()) return error(owner, "field \"when\": expected an object of parameters");
    for (auto& [param, test] : when.items()) {
      const std::string at = fmt::format("field \"when\": \"{}\"", param);
      if (g_.boolParameters.count(param)) {
        if (!test.is_boolean())
          return error(owner, at + ": a bool parameter is tested with true or false");
        using T = AnimatorCondition::Test;
        // The threshold is unused for bools, hence the 0.
        tr.conditions.push_back({param, test.get<bool>() ? T::IsTrue : T::IsFalse, 0});
      } else if (g_.floatParameters.count(param)) {
        readFloatTest(test, param, owner, at, tr);
      } else {
        error(owner, at + ": no parameter of that name");
      }
    }
  }

  void readFloatTest(const Json& test, const std::string& param, const std::string& owner,
                     const std::string& at, AnimatorTransition& tr) {
    const size_t before = tr.conditions.size();
    if (test.is_object()) {
      if (test.contains("above") && finiteNumber(test["above"]))
        tr.conditions.push_back(
            {param, AnimatorCondition::Test::Above, test["above"].get<float>()});
      if (test.contains("below") && finiteNumber(test["below"]))
        tr.conditions.push_back(
            {param, AnimatorCondition::Test::Below, test["below"].get<float>()});
    }
    // Each key must have produced one condition. `{"above": 1, "below": 3}` has 2 keys and adds 2,
    // so it passes; a misspelt key or a value that is not a number adds fewer and fails. A test
    // that is no object wants 1 and adds 0. An empty object would match at 0, so it is refused
    // separately.
    const size_t wanted = test.is_object() ? test.size() : 1;
    if (tr.conditions.size() - before != wanted || wanted == 0)
      error(owner, at + ": a float parameter is tested with {\"above\": x} and/or {\"below\": x}");
  }

  AnimatorGraph& g_;
  std::string where_;
  const ClipLookup& clips_;
  std::vector<std::string>& errors_;
};

}  // namespace

// The first match wins; graphs from the parser have no repeated names, while ones built in code
// may.
int AnimatorGraph::stateIndex(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorGraph> parseAnimatorGraph(const std::string& name, const Json& j,
                                                  const std::string& where, const ClipLookup& clips,
                                                  std::vector<std::string>& errors) {
  auto graph = std::make_shared<AnimatorGraph>();
  graph->name = name;
  // The caller's list may already hold errors from elsewhere, so only growth during this call
  // counts as failure.
  const size_t before = errors.size();
  GraphReader(*graph, where, clips, errors).read(j);
  return errors.size() == before ? graph : nullptr;
}

}  // namespace engine
