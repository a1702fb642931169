// Numbers from outside (here the driver) at the ends of int, through the real binary: each is
// refused or its counter stops at the end of int, and the game plays on.

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "support/DriverTest.h"

using nlohmann::json;

namespace {

// Each row of kCases is a short script: requests sent in order, each with the verdict expected for
// it, then one read whose value must land in a range. The helper below builds the requests that
// invoke a component's operation, and the single test body starts the GamePlay scene and plays one
// row through it.
json call(const char* path, const char* component, const char* op, json args = json::array()) {
  return {{"cmd", "call"}, {"path", path}, {"component", component}, {"op", op}, {"args", args}};
}

struct Sent {
  json request;
  bool accepted;
};

struct Case {
  const char* what;
  std::vector<Sent> sent;
  json read;  // then asked, and its reply's `at` must lie in [lo, hi]
  // A JSON pointer into the reply, such as "/globals/activeLevel".
  const char* at;
  // Both ends count, so equal bounds demand one exact value.
  long long lo, hi;
};

// Negative damage heals. From 3, two of these give 2000000003, which still fits an int; the third
// would pass 2147483647. kCases copies this while it is initialized, so it must stay defined above
// it.
const json kHealed = call("Hero", "Player", "Damage", {-1000000000});
const json kEnemyHealed = call("Levels/Level1/Enemies/Robot", "EnemyAI", "Damage", {-1000000000});

const Case kCases[] = {
    {"the hero's damage at the end of int",
     {{call("Hero", "Player", "Damage", {INT_MIN}), false}},
     {{"cmd", "get"}, {"path", "Hero"}, {"component", "Player"}, {"field", "currentHealth"}},
     "/value",
     3,
     3},
    {"the hero healed again and again",
     {{kHealed, true}, {kHealed, true}, {kHealed, true}},
     {{"cmd", "get"}, {"path", "Hero"}, {"component", "Player"}, {"field", "currentHealth"}},
     "/value",
     2000000000,
     INT_MAX},
    {"an enemy healed again and again",
     {{kEnemyHealed, true}, {kEnemyHealed, true}, {kEnemyHealed, true}},
     {{"cmd", "get"},
      {"path", "Levels/Level1/Enemies/Robot"},
      {"component", "EnemyAI"},
      {"field", "currentHealth"}},
     "/value",
     2000000000,
     INT_MAX},
    {"the level at the end of int, then the next",
     {{{{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", INT_MAX}}, false},
      {call("GameManager", "GamePlayManager", "nextLevel"), true}},
     {{"cmd", "globals"}},
     "/globals/activeLevel",
     2,
     2},
};

class OutsideNumbersTest : public testing_support::DriverTest,
                           public ::testing::WithParamInterface<Case> {};

TEST_P(OutsideNumbersTest, AreRefusedOrStopAtTheEndOfIntAndTheGamePlaysOn) {
  const Case& c = GetParam();
  start({"--scene", "GamePlay"});
  step(2);
  for (const Sent& s : c.sent) {
    // The reply is read directly because some rows expect a refusal; one without "ok" counts as
    // refused.
    const json reply = game->request(s.request);
    EXPECT_EQ(reply.value("ok", false), s.accepted) << s.request.dump() << " -> " << reply.dump();
  }
  const json value = ok(c.read).at(json::json_pointer(c.at));
  // Checked first because get<long long>() would quietly truncate a floating-point value.
  ASSERT_TRUE(value.is_number_integer()) << value.dump();
  EXPECT_GE(value.get<long long>(), c.lo);
  EXPECT_LE(value.get<long long>(), c.hi);
  step(30);
  ok({{"cmd", "hello"}});  // still answering
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideNumbersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // GoogleTest names can't hold spaces or apostrophes, so "the hero's
                           // damage" becomes "theherosdamage"; rows must still differ once
                           // stripped.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
