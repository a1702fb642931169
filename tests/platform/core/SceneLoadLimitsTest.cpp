// Files that would exhaust the stack, memory or time are refused with an error,
// and a refused load leaves the world as it was, with later loads working.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneLoader.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Counts its wake-ups, which shows whether objects from a load were really woken and how often.
class Counter : public Component {
 public:
  int awakes = 0;
  void awake() override { ++awakes; }
};
SKY_COMPONENT(Counter)

EngineOptions contentIn(const TempDir& dir) {
  // Makes the test's own folder the single content root, so a scene or prefab name resolves to
  // files that the test wrote.
  EngineOptions o;
  o.contentRoots = {dir.path()};
  return o;
}

class SceneLoadLimitsTest : public ::testing::Test {
 protected:
  // Must stay declared before engine: members are initialised in this order, and the engine's
  // options read the folder's path. Destruction runs the other way, so the folder outlives the
  // engine.
  TempDir dir;
  Engine engine{contentIn(dir)};

  // The kind is the subfolder, "scenes" or "prefabs", and the name goes without its extension.
  void write(const std::string& kind, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir.path() / kind);
    std::ofstream(dir.path() / kind / (name + ".json")) << text;
  }
  // Builds content/scenes/<name>.json; false with the errors joined in `all`.
  bool build(const std::string& name, std::string& all, size_t objectLimit = 0) {
    SceneBuilder builder(engine.world(), {dir.path()});
    // Zero means that the builder keeps its own default limit.
    if (objectLimit) builder.setObjectLimit(objectLimit);
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    const bool ok = builder.buildScene(dir.path() / "scenes" / (name + ".json"), roots, errors);
    // Errors are appended, so a test that builds twice has to clear the string in between.
    for (auto& e : errors) all += e + "\n";
    return ok;
  }
};

// Wraps a leaf in the given number of objects, each the single child of the one before. For 1 the
// result is {"objects": [{"name": "N", "children": [{"name": "Leaf"}]}]}, so the leaf adds one
// more level.
std::string nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
  s += R"({"name": "Leaf"})";
  for (int i = 0; i < levels; ++i) s += "]}";
  return R"({"objects": [)" + s + "]}";
}

TEST_F(SceneLoadLimitsTest, DeepNestingIsRefusedNotAStackOverflow) {
  // With the limit at 100 levels, 3000 is far beyond it, while 90 levels plus the leaf make 91 and
  // must still load.
  write("scenes", "Deep", nested(3000));
  write("scenes", "Shallow", nested(90));
  std::string all;
  EXPECT_FALSE(build("Deep", all));
  EXPECT_NE(all.find("nest deeper than 100 levels"), std::string::npos) << all;
  EXPECT_EQ(engine.world().objectCount(), 0u);
  all.clear();
  EXPECT_TRUE(build("Shallow", all)) << all;
}

TEST_F(SceneLoadLimitsTest, APrefabContainingItselfIsACycle) {
  // Three copies of itself per level would triple the work at each step if the cycle were
  // followed. The outer prefab puts the cycle one level down, so the reported chain has to start
  // at Outer and not at the repeated prefab.
  write("prefabs", "Russian",
        R"({"root": {"name": "Doll", "children": [{"prefab": "Russian"}, {"prefab": "Russian"},
            {"prefab": "Russian"}]}})");
  write("prefabs", "Outer", R"({"root": {"name": "Box", "children": [{"prefab": "Russian"}]}})");
  write("scenes", "Dolls", R"({"objects": [{"prefab": "Outer", "name": "Shelf"}]})");
  std::string all;
  EXPECT_FALSE(build("Dolls", all));
  EXPECT_NE(all.find("prefab \"Russian\" contains itself (Outer -> Russian -> Russian)"),
            std::string::npos)
      << all;
  // Bounding the length of the text catches a message that is repeated for each nested copy.
  EXPECT_LT(all.size(), 2000u) << "reported once per place, not once per copy";
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(SceneLoadLimitsTest, TheObjectsOneLoadCreatesAreBounded) {
  // No cycle: each level holds ten of the one below, so the tree multiplies.
  for (int level = 0; level < 6; ++level) {
    // Stays empty for level 0, which makes L0 a lone object; the other levels list ten copies of
    // the prefab below.
    std::string kids;
    for (int i = 0; i < 10 && level > 0; ++i)
      kids += std::string(i ? "," : "") + R"({"prefab": "L)" + std::to_string(level - 1) + "\"}";
    write("prefabs", "L" + std::to_string(level),
          R"({"root": {"name": "L", "children": [)" + kids + "]}}");
  }
  // Fully expanded, L5 holds 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 objects, far past the
  // limit of 5000 passed below. The files themselves stay tiny, so their size gives no hint of
  // this.
  write("scenes", "Wide", R"({"objects": [{"prefab": "L5", "name": "Top"}]})");
  std::string all;
  EXPECT_FALSE(build("Wide", all, 5000));
  EXPECT_NE(all.find("more than 5000 objects"), std::string::npos) << all;
  EXPECT_EQ(engine.world().objectCount(), 0u);
  EXPECT_GE(SceneBuilder::kMaxObjectsPerLoad, 100'000u) << "big generated scenes still load";
}

TEST_F(SceneLoadLimitsTest, ARefusedLoadLeavesTheWorldAsItWasAndLaterLoadsWork) {
  write("scenes", "Good", R"({"objects": [{"name": "G", "components": [{"type": "Counter"}]}]})");
  write("prefabs", "P", R"({"root": {"name": "P", "components": [{"type": "Counter"}]}})");
  // The first object is valid by itself and the second fails on its numeric override path, so a
  // load that kept the valid part would leave "Half" behind.
  write("scenes", "Bad",
        R"({"objects": [{"name": "Half", "components": [{"type": "Counter"}]},
            {"prefab": "P", "name": "X", "overrides": [{"path": 5, "component": "Counter", "field": "awakes", "value": 1}]}]})");
  ASSERT_TRUE(engine.scenes().loadNow("Good"));
  // A copy of the root list, so the comparison after the failed load is not made against a list
  // that has changed along with the world.
  const auto rootsBefore = engine.world().roots();
  const size_t objectsBefore = engine.world().objectCount();

  std::string error;
  EXPECT_FALSE(engine.scenes().loadNow("Bad", &error));
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"path\" must be a string"), std::string::npos) << error;
  EXPECT_EQ(engine.world().roots(), rootsBefore);
  EXPECT_EQ(engine.world().objectCount(), objectsBefore);
  EXPECT_EQ(engine.scenes().activeScene(), "Good");

  // The batch was closed: a later load wakes its objects.
  ASSERT_TRUE(engine.scenes().loadNow("Good"));
  // Looked up anew, because the second load of "Good" replaces the earlier objects. Had the failed
  // load left its batch open, awakes would be 0 here.
  SceneObject* g = engine.world().findPath("G");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getComponent<Counter>()->awakes, 1);
}

}  // namespace
