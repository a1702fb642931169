/*
 * Exercises the path from scene and prefab JSON to live objects, with a probe component whose
 * fields and operations are exposed through reflection. Some tests load prepared scenes through
 * the engine, while others write JSON into a temporary folder and run the scene builder on it
 * directly. They check that references resolve and fields are set before objects wake, that a
 * scene change waits for the end of the frame, and that a refused file adds nothing to the world.
 * The last test calls reflected operations with good and bad arguments.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

enum class Mode { Slow, Fast };

// A component with one field of every kind, counting its hooks.
class Probe : public Component {
 public:
  std::string label;
  int count = 0;
  bool flag = false;
  float speed = 1;
  Vec3 offset{0};
  Color tint;
  Mode mode = Mode::Slow;
  Ref<SceneObject> target;
  Ref<Probe> other;
  std::vector<Ref<SceneObject>> targets;

  // Neither this nor the flag below is listed in reflect(), so scene files cannot set them and
  // they reflect what awake() did.
  int awakes = 0;
  bool targetSetAtAwake = false;
  void awake() override {
    ++awakes;
    // Records whether the reference was already resolved at wake time; looking at target after the
    // load could not tell whether it was filled in before or after awake().
    targetSetAtAwake = static_cast<bool>(target);
  }
  // Only asks for the load. The caller's scene, this component included, stays alive until the
  // frame ends.
  void loadOther() { engine().scenes().requestLoad("CoreSceneB"); }
  int twice(int v) { return 2 * v; }
  // Writes both fields, so a call that was refused but still ran would show up in label or flag.
  void setNamedFlag(const std::string& name, bool value) {
    label = name;
    flag = value;
  }

  // These strings are the keys that scene files, overrides and operation lookups use, so renaming
  // one breaks the JSON in the tests. The enum labels follow the order of Mode: "Slow" stands for
  // the first enumerator and "Fast" for the second.
  static void reflect(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("flag", &Probe::flag)
        .field("speed", &Probe::speed)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .enumField("mode", &Probe::mode, {"Slow", "Fast"})
        .field("target", &Probe::target)
        .field("other", &Probe::other)
        .field("targets", &Probe::targets)
        .op("loadOther", &Probe::loadOther)
        .op("twice", &Probe::twice)
        .op("setNamedFlag", &Probe::setNamedFlag);
  }
};

class SceneFileTest : public ::testing::Test {
 protected:
  TestEngine engine{{.withSubsystems = false}};
  // Gives null both when the path leads nowhere and when the object has no Probe. Tests that must
  // go on to use the result assert on it first or rely on the content having it.
  Probe* probe(const std::string& path) {
    SceneObject* o = engine.world().findPath(path);
    return o ? o->getComponent<Probe>() : nullptr;
  }
};

TEST_F(SceneFileTest, LoadsObjectsFieldsReferencesAndPrefabs) {
  engine.load("CoreScene");
  EXPECT_EQ(engine->scenes().activeScene(), "CoreScene");
  Probe* m = probe("Manager");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->label, "manager");
  EXPECT_EQ(m->count, 3);
  EXPECT_TRUE(m->flag);
  EXPECT_EQ(m->offset, Vec3(1, 2, 3));
  // The tint channel is held as a fraction of one, so a byte value of 128 reads as 128 / 255,
  // about 0.502.
  EXPECT_FLOAT_EQ(m->tint.g, 128 / 255.0f);
  EXPECT_EQ(m->mode, Mode::Fast);
  // Comparing pointers proves that the reference leads to the very object in the world, not to an
  // equal copy.
  EXPECT_EQ(m->target.get(), engine.world().findPath("Street/Car"));
  EXPECT_EQ(m->other.get(), probe("Street/Car"));
  ASSERT_EQ(m->targets.size(), 3u);
  EXPECT_EQ(m->targets[1].get(), engine.world().findPath("Street/Prop"));
  // An empty entry keeps its place in the list, which is why the size above is 3 although one
  // reference leads nowhere.
  EXPECT_FALSE(m->targets[2]);
  EXPECT_TRUE(m->targetSetAtAwake) << "fields are set before awake";

  SceneObject* car = engine.world().findPath("Street/Car");
  EXPECT_EQ(car->layer(), kIgnoreRaycastLayer);
  // The position is a world position that went through a parent's rotation, so it is compared
  // within 1e-4 rather than exactly.
  EXPECT_NEAR(glm::distance(car->transform().position(), Vec3(0, 0, 5)), 0,
              1e-4);  // turned 90° about Y

  // The prefab instance: its own references resolve inside it; the override applies.
  Probe* prop = probe("Street/Prop");
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->object().tag(), "Moveable");
  EXPECT_FLOAT_EQ(prop->speed, 2.5f);
  // The instance and its Lamp refer to each other, and both references must land on this
  // instance's own objects under "Street/Prop".
  EXPECT_EQ(prop->target.get(), engine.world().findPath("Street/Prop/Lamp"));
  EXPECT_EQ(probe("Street/Prop/Lamp")->label, "bright");
  EXPECT_EQ(probe("Street/Prop/Lamp")->target.get(), engine.world().findPath("Street/Prop"));

  EXPECT_EQ(probe("Street/Hidden")->awakes, 0) << "inactive objects do not wake";
  EXPECT_EQ(engine.world().findWithTag("Traffic"), car);
}

TEST_F(SceneFileTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
  engine.load("CoreScene");
  // Ref turns false once its object is destroyed, so these two can be tested after the scene
  // change, where a raw pointer would dangle.
  Ref<SceneObject> keeper(engine.world().findPath("Keeper"));
  Ref<SceneObject> manager(engine.world().findPath("Manager"));
  probe("Manager")->loadOther();
  EXPECT_TRUE(manager) << "the calling operation runs to its end first";
  EXPECT_EQ(engine->scenes().activeScene(), "CoreScene");
  // One step reaches the end of the frame, where the requested load is carried out. Up to here the
  // old scene is still the active one.
  engine.step(1);
  EXPECT_EQ(engine->scenes().activeScene(), "CoreSceneB");
  EXPECT_FALSE(manager);
  EXPECT_TRUE(keeper);
  // A count of 1 shows that the kept object was neither rebuilt nor woken again by the second
  // scene.
  EXPECT_EQ(keeper->getComponent<Probe>()->awakes, 1);
  EXPECT_NE(probe("Other"), nullptr);
  // The roots are the kept "Keeper" and "Other" from the new scene; a leftover from the old scene
  // would raise the count.
  EXPECT_EQ(engine.world().roots().size(), 2u);
}

TEST_F(SceneFileTest, MissingSceneLeavesTheCurrentOneRunning) {
  engine.load("CoreScene");
  std::string error;
  EXPECT_FALSE(engine->scenes().loadNow("NoSuchScene", &error));
  EXPECT_NE(error.find("no scene named \"NoSuchScene\""), std::string::npos);
  // Joined naively to the scenes folder, this name would lead back to a scene that exists. The
  // refusal therefore comes from the form of the name, not from a missing file.
  EXPECT_FALSE(engine->scenes().loadNow("../scenes/CoreScene", &error))
      << "names cannot leave the content folders";
  EXPECT_EQ(engine->scenes().activeScene(), "CoreScene");
  EXPECT_NE(probe("Manager"), nullptr);
}

TEST(ScenePrefabTest, PrefabReachesSceneObjectsAndInstanceAddsChildrenInsideIt) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "prefabs");
  // The two references use different starting points: "/Manager" is looked up from the top of the
  // scene, while "Lamp" is looked up inside the instance. The prefab file itself contains no
  // Manager.
  std::ofstream(dir.path() / "prefabs" / "Wired.json") << R"({"root": {"name": "Wired",
      "components": [{"type": "Probe", "target": "/Manager", "other": "Lamp"}],
      "children": [{"name": "Lamp", "components": [{"type": "Probe"}]}]}})";
  // Manager comes first but points at "/W/Lamp/Extra", which is built later, so references can be
  // resolved only once all objects exist. Extra is declared in the scene and placed under the
  // prefab's Lamp by "parent"; its own target "Manager" is a scene path, although the object sits
  // inside the instance. W2 uses the same prefab without additions and serves as the comparison.
  std::ofstream(dir.path() / "scenes" / "S.json") << R"({"objects": [
      {"name": "Manager", "components": [{"type": "Probe", "target": "/W/Lamp/Extra"}]},
      {"prefab": "Wired", "name": "W", "position": [1, 0, 0], "children": [
        {"name": "Extra", "parent": "Lamp", "components": [{"type": "Probe", "target": "Manager"}]},
        {"name": "Side"}]},
      {"prefab": "Wired", "name": "W2"}]})";
  TestEngine engine{{.withSubsystems = false}};
  // The builder gets two content roots, the temporary folder with the files above and the shared
  // test content.
  SceneBuilder builder(engine.world(), {dir.path(), testing_support::testContent()});
  std::vector<SceneObject*> roots;
  std::vector<std::string> errors;
  // The guard on errors matters because the message is built from errors[0], which does not exist
  // if the build fails without a message.
  ASSERT_TRUE(builder.buildScene(dir.path() / "scenes" / "S.json", roots, errors))
      << (errors.empty() ? "" : errors[0]);
  World& w = engine.world();
  SceneObject* extra = w.findPath("W/Lamp/Extra");
  ASSERT_NE(extra, nullptr) << "the child went inside the instance";
  EXPECT_NE(w.findPath("W/Side"), nullptr);
  EXPECT_EQ(w.findPath("W2/Lamp/Extra"), nullptr) << "the prefab itself is unchanged";
  // Both instances must share the one Manager of the scene, yet each must find its own Lamp: W
  // gets "W/Lamp" and W2 gets "W2/Lamp".
  for (const char* path : {"W", "W2"}) {
    Probe* p = w.findPath(path)->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), w.findPath("Manager")) << path << ": \"/\" starts at the scene";
    EXPECT_EQ(p->other.get(), w.findPath(std::string(path) + "/Lamp")->getComponent<Probe>());
  }
  EXPECT_EQ(w.findPath("Manager")->getComponent<Probe>()->target.get(), extra);
  EXPECT_EQ(extra->getComponent<Probe>()->target.get(), w.findPath("Manager"));
}

// One refused scene file. The name in what becomes the test's name through NameFromWhat, and all
// substrings in expected must occur somewhere in the joined errors, in no fixed order.
struct BrokenCase {
  const char* what;
  const char* json;
  std::vector<const char*> expected;  // substrings of the error
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {};

// Writes the case's JSON as Broken.json and builds it in a fresh engine. The object count is taken
// before the build, so objects created before the error was found must be gone again. Errors are
// joined into one string because a case may expect parts that are spread over several messages.
TEST_P(BrokenSceneTest, IsRefusedWithAnErrorNamingWhere) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  const auto file = dir.path() / "scenes" / "Broken.json";
  std::ofstream(file) << GetParam().json;
  TestEngine engine{{.withSubsystems = false}};
  const size_t before = engine.world().objectCount();
  // The shared test content is a root as well, so the cases can use the prefab "CoreProp" and fail
  // for the reason they name rather than for a missing prefab.
  SceneBuilder builder(engine.world(), {dir.path(), testing_support::testContent()});
  std::vector<SceneObject*> roots;
  std::vector<std::string> errors;
  EXPECT_FALSE(builder.buildScene(file, roots, errors));
  EXPECT_EQ(engine.world().objectCount(), before) << "nothing of a refused file stays";
  ASSERT_FALSE(errors.empty());
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("Broken.json"), std::string::npos) << all;
  for (const char* s : GetParam().expected) EXPECT_NE(all.find(s), std::string::npos) << all;
}

// The large numbers are picked to sit past a type's limit. 18446744073709551615 is 2^64 - 1 and
// needs an unsigned 64-bit integer. 4294967296 is 2^32, so cutting it to 32 bits would give 0 and
// pass as the first enum value. 2147483647 does fit a 32-bit int but is still refused, since the
// accepted range is narrower. 1e39 and 1e308 fit a double but lie above the float maximum of about
// 3.4e38. The nested cases check that messages give the full path, such as "A/B".
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"syntax", R"({"objects": [)", {"not valid JSON"}},
        BrokenCase{"no objects", R"({"things": []})", {"\"objects\" list"}},
        BrokenCase{"unknown type",
                   R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   {"object \"A\"", "unknown component type \"Nope\""}},
        BrokenCase{
            "unknown field",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "colour": 1}]}]}]})",
            {"object \"A/B\"", "component \"Probe\"", "field \"colour\"", "no such field"}},
        BrokenCase{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
            {"field \"count\"", "expected an integer"}},
        BrokenCase{
            "bad enum",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "Warp"}]}]})",
            {"field \"mode\"", "Slow, Fast"}},
        BrokenCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
            {"field \"target\"", "no object at path \"Nowhere/X\""}},
        BrokenCase{
            "reference without the component",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "B"}]}, {"name": "B"}]})",
            {"field \"other\"", "has no Probe"}},
        BrokenCase{"bad vector",
                   R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                   {"\"position\"", "3 numbers"}},
        BrokenCase{"missing prefab",
                   R"({"objects": [{"name": "A", "prefab": "Ghost"}]})",
                   {"no prefab named \"Ghost\""}},
        BrokenCase{
            "bad override",
            R"({"objects": [{"name": "A", "prefab": "CoreProp", "overrides": [{"path": "Bulb", "component": "Probe", "field": "label", "value": 1}]}]})",
            {"override \"Bulb\"", "no such object in the prefab"}},
        BrokenCase{"parent outside a prefab instance",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "parent": "C"}]}]})",
                   {"object \"A\"", "child \"B\"", "only a child of a prefab instance"}},
        BrokenCase{
            "parent not in the prefab",
            R"({"objects": [{"name": "A", "prefab": "CoreProp", "children": [{"name": "B", "parent": "Bulb"}]}]})",
            {"child \"B\"", "no object \"Bulb\" in the prefab"}},
        BrokenCase{"unknown key",
                   R"({"objects": [{"name": "A", "colour": "red"}]})",
                   {"unknown key \"colour\""}},
        BrokenCase{"no name", R"({"objects": [{"tag": "x"}]})", {"has no \"name\""}},
        // Every field is type-checked; none reaches the JSON library's own type errors.
        BrokenCase{
            "override path not a string",
            R"({"objects": [{"prefab": "CoreProp", "name": "X", "overrides": [{"path": 5, "component": "Probe", "field": "label", "value": 1}]}]})",
            {"object \"X\"", "override [0]", "\"path\" must be a string"}},
        BrokenCase{
            "override switching a component with no bool",
            R"({"objects": [{"prefab": "CoreProp", "name": "X", "overrides": [{"path": "Lamp", "component": "Probe", "field": "enabled", "value": 0}]}]})",
            {"override \"Lamp\" Probe.enabled", "expected true or false"}},
        BrokenCase{"override not an object",
                   R"({"objects": [{"prefab": "CoreProp", "name": "X", "overrides": [5]}]})",
                   {"object \"X\"", "override [0]: must be an object"}},
        BrokenCase{
            "name not a string", R"({"objects": [{"name": 7}]})", {"\"name\" must be a string"}},
        BrokenCase{"prefab not a string",
                   R"({"objects": [{"name": "A", "prefab": []}]})",
                   {"\"prefab\" must be a string"}},
        // Numbers that do not fit are refused where they enter, naming the field.
        BrokenCase{
            "unsigned integer past int range",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 18446744073709551615}]}]})",
            {"field \"count\"", "out of range"}},
        BrokenCase{
            "integer beyond the outside limit",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 2147483647}]}]})",
            {"field \"count\"", "out of range"}},
        BrokenCase{"layer past int range",
                   R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})",
                   {"\"layer\" must be a layer name or 0..31"}},
        BrokenCase{
            "enum index past int range",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": 4294967296}]}]})",
            {"field \"mode\"", "Slow, Fast"}},
        BrokenCase{
            "float beyond float range",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e39}]}]})",
            {"field \"speed\"", "finite number within float range"}},
        BrokenCase{"position beyond float range",
                   R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                   {"\"position\"", "[1]", "float range"}},
        BrokenCase{
            "colour beyond float range",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tint": [1e308, 0, 0]}]}]})",
            {"field \"tint\"", "float range"}}),
    testing_support::NameFromWhat());

TEST(ReflectionTest, OperationsTakeCheckedArgumentsAndReturnValues) {
  TestEngine engine{{.withSubsystems = false}};
  // The component is created in code here, without a scene file, so its type information comes
  // from reflect() alone.
  Probe* p = engine.world().create("p").addComponent<Probe>();
  const OpInfo* twice = p->type().op("twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->args, std::vector<ArgKind>{ArgKind::Int});
  Json result;
  // An operation with one parameter takes the bare value, not an array. The returned string is the
  // error, empty on success, and the value goes to result: 2 * 21 = 42.
  EXPECT_EQ(twice->call(*p, 21, &result), "");
  EXPECT_EQ(result, 42);
  // Defaults match Probe's member initialisers and are given as JSON, so the enum appears as its
  // label "Slow" and not as a number.
  EXPECT_EQ(p->type().field("speed")->defaultValue, 1.0);
  EXPECT_EQ(p->type().field("mode")->defaultValue, "Slow");

  const OpInfo* named = p->type().op("setNamedFlag");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->args, (std::vector<ArgKind>{ArgKind::String, ArgKind::Bool}));
  EXPECT_EQ(named->describeArgs(), "arguments (string, bool)");
  // Several arguments are passed as one JSON array in parameter order. The operation returns
  // nothing, so no place for a result is given.
  EXPECT_EQ(named->call(*p, Json::array({"Run", true}), nullptr), "");
  EXPECT_EQ(p->label, "Run");
  EXPECT_TRUE(p->flag);

  // Each refused call says why and changes nothing.
  struct Case {
    const char* op;
    // A default-constructed Json is null, which stands for a call without an argument.
    Json arg;
    const char* error;
  };
  // The cases cover a wrong type, a missing argument, too few, too many, and an argument where
  // none is taken. In the last one "Walk" is valid and only the second argument is wrong, so
  // setting label before checking the rest would be noticed below. Positions in messages count
  // from 1, hence "argument 2".
  const Case refused[] = {
      {"twice", "x", "argument: expected an integer"},
      {"twice", Json(), "takes an int argument"},
      {"twice", Json::array({1, 2}), "takes an int argument"},
      {"loadOther", 1, "takes no argument"},
      {"setNamedFlag", "Run", "takes arguments (string, bool)"},
      {"setNamedFlag", Json::array({"Run"}), "takes arguments (string, bool)"},
      {"setNamedFlag", Json::array({"Run", true, 1}), "takes arguments (string, bool)"},
      {"setNamedFlag", Json::array({"Walk", 1}), "argument 2: expected true or false"},
  };
  for (const Case& c : refused) {
    const OpInfo* op = p->type().op(c.op);
    // The check alone and the real call must give the same text, so a caller can test arguments
    // beforehand and trust the answer.
    EXPECT_EQ(op->checkArgs(c.arg), op->call(*p, c.arg, &result)) << c.op << " " << c.arg;
    EXPECT_NE(op->checkArgs(c.arg).find(c.error), std::string::npos)
        << c.op << " " << c.arg << ": " << op->checkArgs(c.arg);
  }
  // Still the values from the accepted call above, so none of the refused calls reached
  // setNamedFlag().
  EXPECT_EQ(p->label, "Run");
  EXPECT_TRUE(p->flag);
}

}  // namespace

// Scene JSON refers to this component by the type name "Probe"; a name the engine does not know is
// refused as an unknown component type.
SKY_COMPONENT(Probe)
