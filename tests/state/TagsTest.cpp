// The names the components and the content share: the animator parameters the
// components set are the ones the game's graphs declare (a misspelt constant would set a
// parameter nobody reads), and every tag a content file gives an object is one the components
// know (a misspelt tag leaves an object nothing ever finds).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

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

const std::set<std::string> kGameTags = {
    Tags::Untagged, Tags::Player,    Tags::MainCamera, Tags::GameController,
    Tags::Music,    Tags::Traffic,   Tags::Moveable,   Tags::Pedestrian,
    Tags::Enemy,    Tags::Enemy2,    Tags::Weapon,     Tags::Punch,
    Tags::Water,    Tags::Fire,      Tags::Finish,     Tags::PickUp,
    Tags::Heli,     Tags::Basket,    Tags::Sno,        Tags::FireStation,
    Tags::Vehicle,  Tags::PlayerCar, Tags::Home,       Tags::Obstacle,
    Tags::End,      Tags::Pole,      Tags::Ground,
};

// "file: object path: tag" for each object of `j` (at `path`) whose tag the game does not know.
// An object is what has a "name" or a "prefab"; a component (with a "type") is not one.
void unknownTags(const nlohmann::json& j, const std::string& path, const std::string& file,
                 std::vector<std::string>& out) {
  if (j.is_array()) {
    for (const nlohmann::json& item : j) unknownTags(item, path, file, out);
    return;
  }
  if (!j.is_object()) return;
  std::string here = path;
  if (!j.contains("type") && (j.contains("name") || j.contains("prefab"))) {
    here += (path.empty() ? "" : "/") + j.value("name", j.value("prefab", std::string()));
    const nlohmann::json tag = j.value("tag", nlohmann::json(Tags::Untagged));
    if (!tag.is_string() || !kGameTags.count(tag.get<std::string>()))
      out.push_back(file + ": " + here + ": " + tag.dump());
  }
  for (const auto& [key, value] : j.items()) unknownTags(value, here, file, out);
}

TEST(TagsTest, EveryTagInTheContentIsOneOfTheGames) {
  const std::filesystem::path content = SKYGUARD_CONTENT_DIR;
  std::vector<std::string> unknown;
  int files = 0;
  for (const char* folder : {"scenes", "prefabs", "config"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
      const std::string file = entry.path().lexically_relative(content).generic_string();
      ASSERT_FALSE(j.is_discarded()) << file;
      unknownTags(j, "", file, unknown);
      ++files;
    }
  EXPECT_GT(files, 20);
  for (const std::string& u : unknown) ADD_FAILURE() << "not one of the game's tags: " << u;
}

}  // namespace
