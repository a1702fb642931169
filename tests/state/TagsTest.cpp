// The animator parameter names the components set are the ones the game's
// graphs declare: a misspelt constant would set a parameter nobody reads.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "state/Tags.h"

namespace {

// Parses without exceptions: a missing or malformed file yields a value that is not an object, and
// the caller gets null. A graph without "parameters" gives an empty object. In both cases the
// lookups that follow find nothing and fail by name.
nlohmann::json graphParameters(const std::string& graph) {
  std::ifstream in(std::string(SKYGUARD_CONTENT_DIR) + "/animators/" + graph + ".json");
  EXPECT_TRUE(in) << graph;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j.value("parameters", nlohmann::json::object()) : nlohmann::json();
}

// Checks one direction only: a graph may declare parameters that are not listed here. A constant
// shared by several graphs is listed under each, as IsDead is under four, and a new one is covered
// only once added to the table.
TEST(TagsTest, EveryAnimatorParameterIsDeclaredByItsGraphs) {
  namespace P = AnimatorParams;
  const std::pair<const char*, std::vector<const char*>> table[] = {
      {"Hero",
       {P::Speed, P::IsSprinting, P::IsFlying, P::IsDriving, P::Punch, P::IsPatient, P::IsPatient2,
        P::Attack1, P::Attack2, P::Attack3, P::IsDead, P::StandUpFromBack, P::StandUpFromBelly}},
      {"MeleeEnemy", {P::PlayerDetected, P::IsClose, P::IsHit, P::IsDead, P::IsLoco}},
      {"GunnerEnemy",
       {P::PlayerDetected, P::IsClose, P::IsHit, P::IsAttacked, P::IsDead, P::IsLoco}},
      {"Walker", {P::IsIdle, P::IsWalking, P::IsDead}},
      {"ScreenFader", {P::Start, P::Resume}},
      {"Dialog", {P::Complete}},
      {"GarbageTruck", {P::IsPick, P::IsDrop}},
      {"SwingPole", {P::GoBack, P::GoUp}},
      {"Basket", {P::Hit}},
  };
  for (const auto& [graph, names] : table) {
    const nlohmann::json params = graphParameters(graph);
    for (const char* name : names) EXPECT_TRUE(params.contains(name)) << graph << ": " << name;
  }
}

}  // namespace
