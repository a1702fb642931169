// The characters' clips made in code, and the game's graphs that play them.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/BuiltInClips.h"

using namespace engine;

namespace {

// The game's own graphs and the built-in clips.
TEST(AnimatorFiles, EveryGameGraphLoads) {
  // Graphs are looked up by file stem, so each file name must match the graph name that the
  // library resolves from the content folder.
  AnimationLibrary library({SKYGUARD_CONTENT_DIR});
  int graphs = 0;
  for (auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(SKYGUARD_CONTENT_DIR) / "animators")) {
    std::vector<std::string> errors;
    const std::string name = entry.path().stem().string();
    EXPECT_NE(library.graph(name, errors), nullptr) << name;
    for (auto& e : errors) ADD_FAILURE() << e;
    ++graphs;
  }
  // Without this floor an empty folder would pass, since the loop body would not run at all.
  EXPECT_GE(graphs, 3);
}

TEST(HumanoidClips, LoopsEndWhereTheyStartAndEveryClipIsThere) {
  const char* wanted[] = {"Idle",  "Walk",    "Run",           "Sprint",         "Fly",   "Hover",
                          "Punch", "Attack1", "Attack2",       "Attack3",        "Hit",   "Seized",
                          "Carry", "Death",   "GetUpFromBack", "GetUpFromBelly", "Drive", "Shoot"};
  for (const char* name : wanted) {
    auto clip = builtInClip(name);
    // A fatal check, because the loop below dereferences the clip.
    ASSERT_NE(clip, nullptr) << name;
    for (const AnimationTrack& t : clip->tracks()) {
      const Vec4 first = t.sample(0), last = t.sample(clip->length());
      // A looping clip jumps from its last sample to its first, so a difference here would show as
      // a jerk in every cycle.
      if (clip->loop()) {
        EXPECT_LT(glm::distance(first, last), 1e-4f) << name << " is not seamless";
      }
      EXPECT_LE(t.keys.back().time, clip->length() + 1e-6f) << name;
    }
  }
  for (const char* getUp : {"GetUpFromBack", "GetUpFromBelly"}) {
    for (const AnimationTrack& t : builtInClip(getUp)->tracks()) {
      const Vec4 end = t.sample(builtInClip(getUp)->length());
      // Rotations rest at the identity quaternion, stored as x, y, z, w; the other tracks must end
      // at zero.
      const Vec4 rest = t.target == TrackTarget::BoneRotation ? Vec4(0, 0, 0, 1) : Vec4(0);
      EXPECT_LT(glm::distance(end, rest), 1e-4f) << getUp << " ends standing at rest";
    }
  }
}

}  // namespace
