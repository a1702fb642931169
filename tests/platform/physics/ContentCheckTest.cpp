// Physics components that cannot work as written refuse the whole file at load.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/SceneFile.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// json is a whole scene file, while expected is only a part of the message, so a row can leave out
// the file and object names, as the last one does.
struct Case {
  const char* what;
  const char* json;
  const char* expected;
};

class PhysicsContentCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(PhysicsContentCheckTest, IsRefusedNamingObjectComponentAndField) {
  TempDir dir;
  const auto file = dir.path() / "Broken.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the builder opens it.
  std::ofstream(file) << GetParam().json;
  TestEngine engine;
  const size_t before = engine.world().objectCount();
  SceneBuilder builder(engine.world(), {dir.path()});
  std::vector<SceneObject*> roots;
  std::vector<std::string> errors;
  EXPECT_FALSE(builder.buildScene(file, roots, errors));
  // The file is refused as a whole: no object made on the way to the fault may stay in the world.
  EXPECT_EQ(engine.world().objectCount(), before);
  // Joined into one text because the wanted message may be any of several, and all of them are
  // printed on a failure.
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// The scenes are well-formed JSON; what is wrong is what they ask for. Mass has to be above 0, so
// 0 and -5 fail by the same rule. In the crate with two bodies, the second one is refused because
// the first is already there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsContentCheckTest,
    ::testing::Values(
        Case{"joint to its own body",
             R"({"objects": [{"name": "Door", "components": [{"type": "Rigidbody"},
                 {"type": "HingeJoint", "connectedBody": "Door"}]}]})",
             "Broken.json: object \"Door\": component \"HingeJoint\": field \"connectedBody\": "
             "cannot join a body to itself"},
        Case{"second rigid body",
             R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody"},
                 {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 3}]}]})",
             "Broken.json: object \"Crate\": component \"Rigidbody\": the object already has a "
             "Rigidbody"},
        Case{"no mass", R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody",
                 "mass": 0}]}]})",
             "Broken.json: object \"Crate\": component \"Rigidbody\": field \"mass\": 0 is not "
             "above 0"},
        Case{"negative mass", R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody",
                 "mass": -5}]}]})",
             "field \"mass\": -5 is not above 0"}),
    testing_support::NameFromWhat());

}  // namespace
