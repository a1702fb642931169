// The characters' clips (content/clips) and the game's graphs that play them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Content root fixed at compile time. The first two tests read the game's real files from it, and
// the last puts a damaged file ahead of them.
const std::filesystem::path kContent = SKYGUARD_CONTENT_DIR;

// The game's own graphs.
TEST(AnimatorFiles, EveryGameGraphLoads) {
  AnimationLibrary library({kContent});
  int graphs = 0;
  for (auto& entry : std::filesystem::directory_iterator(kContent / "animators")) {
    std::vector<std::string> errors;
    const std::string name = entry.path().stem().string();
    EXPECT_NE(library.graph(name, errors), nullptr) << name;
    for (auto& e : errors) ADD_FAILURE() << e;
    // Counted so that an empty animators folder can't pass: the loop would then check nothing.
    ++graphs;
  }
  EXPECT_GE(graphs, 3);
}

TEST(CharacterClips, EachIsAFileThatLoadsAndLoopsEndWhereTheyStart) {
  const char* wanted[] = {"Idle",  "Walk",    "Run",           "Sprint",         "Fly",   "Hover",
                          "Punch", "Attack1", "Attack2",       "Attack3",        "Hit",   "Seized",
                          "Carry", "Death",   "GetUpFromBack", "GetUpFromBelly", "Drive", "Shoot"};
  AnimationLibrary library({kContent});
  for (const char* name : wanted) {
    EXPECT_TRUE(
        std::filesystem::is_regular_file(kContent / "clips" / (std::string(name) + ".json")))
        << name;
    std::vector<std::string> errors;
    auto clip = library.clip(name, errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    // Fatal, unlike the file check above, because the clip is dereferenced next.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FALSE(clip->tracks().empty()) << name;
    for (const AnimationTrack& t : clip->tracks()) {
      // The four raw components are compared, so a looping rotation must come back to the same
      // signs as well as the same pose.
      const Vec4 first = t.sample(0), last = t.sample(clip->length());
      if (clip->loop()) {
        EXPECT_LT(glm::distance(first, last), 1e-4f) << name << " is not seamless";
      }
      // A key past the clip's length would lie outside the stretch that is played. This reads the
      // last key, so a track needs at least one.
      EXPECT_LE(t.keys.back().time, clip->length() + 1e-6f) << name;
    }
  }
  for (const char* getUp : {"GetUpFromBack", "GetUpFromBelly"}) {
    std::vector<std::string> errors;
    auto clip = library.clip(getUp, errors);
    ASSERT_NE(clip, nullptr) << getUp;
    for (const AnimationTrack& t : clip->tracks()) {
      const Vec4 end = t.sample(clip->length());
      // Rest is the identity quaternion (0, 0, 0, 1) for a bone's rotation and zero for the other
      // targets. Ending there lets a standing pose follow without a jump.
      const Vec4 rest = t.target == TrackTarget::BoneRotation ? Vec4(0, 0, 0, 1) : Vec4(0);
      EXPECT_LT(glm::distance(end, rest), 1e-4f) << getUp << " ends standing at rest";
    }
  }
}

// A designer's slip in a clip file: the character's graph reports the file, the clip's
// state, the track and the field, and the character stands unanimated instead of crashing.
TEST(CharacterClips, ADamagedClipFileIsAContentErrorNamingFileClipAndField) {
  TempDir content;
  std::filesystem::create_directories(content.path() / "clips");
  std::ofstream(content.path() / "clips" / "Walk.json")
      << R"({"length": 1, "loop": true, "tracks": [{"bone": "LeftLeg", "keys": [[0, 0, 0, 0]]}]})";
  // The temporary folder holds only Walk.json, so that clip is taken from it while the Hero graph
  // still comes from the game's content.
  TestEngine game({.contentFirst = content.path()});
  // Log lines before this index belong to starting the engine and are left out of the search
  // below.
  const size_t before = log().lines().size();
  SceneObject& hero = game.world().create("Hero");
  // Inactive while it is put together, so graph and humanoid are both set before the Animator
  // first runs.
  hero.setActive(false);
  auto* animator = hero.addComponent<Animator>();
  animator->graph = "Hero";
  animator->humanoid = true;
  hero.setActive(true);
  game.step(3);
  std::string all;
  for (size_t i = before; i < log().lines().size(); ++i) all += log().lines()[i] + "\n";
  // The message is a chain from the outside in: graph state, its field, the file's path, the
  // track's index, the track's field and the bad bone name. The full path is built here because
  // the folder is temporary.
  EXPECT_NE(all.find("state \"Walk\": field \"clip\": " +
                     (content.path() / "clips" / "Walk.json").string() +
                     ": track [0]: field \"bone\": no humanoid bone \"LeftLeg\""),
            std::string::npos)
      << all;
  EXPECT_EQ(animator->stateName(), "");
}

}  // namespace
