// Graph and clip files: every problem names the file, the state or track, and
// the field; broken files leave the animator idle, never crash it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraphFile.h"
#include "platform/anim/ClipFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Feeds faulty JSON to the graph and clip parsers and checks the wording of what they report, then
// takes the same kinds of fault through a live Animator, the clip library and the scene builder.
// The parsers return null and add messages to a list the caller passes in. An Animator given a bad
// graph writes to the log and keeps running without states, while the scene builder returns false
// and leaves no object behind. Graph cases go through graphErrors(), which joins the messages into
// one text to search.
std::string graphErrors(const char* text) {
  // Stands in for the clip library and knows only "Walk", 1 s long. Like a real lookup it adds a
  // message and returns null for other names, so the parser has an error to pass on.
  ClipLookup clips = [](const std::string& name, std::vector<std::string>& errors) {
    if (name == "Walk") return std::make_shared<const AnimationClip>("Walk", 1.0f, true);
    errors.push_back("no clip \"" + name + "\"");
    return std::shared_ptr<const AnimationClip>();
  };
  std::vector<std::string> errors;
  auto g = parseAnimatorGraph("G", nlohmann::json::parse(text), "G.json", clips, errors);
  // Holds for each graph parsed here: either a graph and no errors, or errors and no graph.
  EXPECT_EQ(g == nullptr, !errors.empty());
  std::string all;
  for (auto& e : errors) all += e + "\n";
  return all;
}

TEST(AnimatorGraphFile, ErrorsNameTheFileTheStateAndTheField) {
  // A valid list shared by the cases whose fault lies elsewhere, so that the states add no errors
  // of their own.
  const std::string states = R"("states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"}])";
  // The text is a std::string because several cases are spliced together from pieces when the
  // table is built.
  const struct {
    std::string text, expected;
  } cases[] = {
      {R"({"states": []})", "G.json: field \"states\""},
      {R"({"states": [{"name": "Walk", "clip": "Wlk"}]})",
       "G.json: state \"Walk\": field \"clip\": no clip \"Wlk\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})",
       "state \"A\": field \"name\": a second state"},
      {R"({"states": [{"name": "A", "speed": "fast"}]})",
       "state \"A\": field \"speed\": expected a number"},
      {R"({"states": [{"name": "W", "clip": "Walk", "events": [{"time": 3, "op": "x"}]}]})",
       "state \"W\": field \"events\": [0]: time 3 is outside the clip"},
      {R"({"states": [{"name": "W", "speedParameter": "pace"}]})",
       "state \"W\": field \"speedParameter\": no float parameter \"pace\""},
      {"{" + states + R"(, "transitions": [{"from": "Idle", "to": "Run", "when": {}}]})",
       "transition [0]: field \"to\": no state \"Run\""},
      {"{\"parameters\": {\"speed\": 0}, " + states +
           R"(, "transitions": [{"from": "Idle", "to": "Walk", "when": {"sped": {"above": 1}}}]})",
       "transition [0] (Idle -> Walk): field \"when\": \"sped\": no parameter of that name"},
      {"{\"parameters\": {\"go\": false}, " + states +
           R"(, "transitions": [{"from": "*", "to": "Walk", "when": {"go": 1}}]})",
       "transition [0] (* -> Walk): field \"when\": \"go\": a bool parameter is tested with true "
       "or false"},
      {"{\"parameters\": {\"speed\": 0}, " + states +
           R"(, "transitions": [{"from": "Idle", "to": "Walk", "when": {"speed": true}}]})",
       "field \"when\": \"speed\": a float parameter is tested with"},
      {"{" + states + R"(, "transitions": [{"from": "Idle", "to": "Walk"}]})",
       "transition [0] (Idle -> Walk): needs a \"when\" or an \"exitTime\""},
      {"{\"entry\": \"Run\", " + states + "}", "G.json: field \"entry\": no state \"Run\""},
      {R"({"parameters": {"x": "y"}, "states": [{"name": "A"}]})",
       "parameter \"x\": expected true, false or a number"},
  };
  for (auto& c : cases) {
    const std::string errors = graphErrors(c.text.c_str());
    // A substring search: other messages may stand beside the expected one.
    EXPECT_NE(errors.find(c.expected), std::string::npos) << c.text << "\n gave: " << errors;
  }
  // The counterpart to the cases above: a sound graph with the same states gives no message at
  // all, so the errors come from the faults and not from the shared parts.
  EXPECT_EQ(
      graphErrors(
          ("{\"parameters\": {\"speed\": 0}, " + states +
           R"(, "transitions": [{"from": "Idle", "to": "Walk", "when": {"speed": {"above": 0.1}}}]})")
              .c_str()),
      "");
}

TEST(ClipFile, ErrorsNameTheFileTheTrackAndTheField) {
  // Each text has one fault. "times rise" covers two of them: a key earlier than the one before it
  // (0.2 after 0.5), and a key beyond the clip's end (2 in a clip of length 1).
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"tracks": []})", "C.json: field \"length\""},
      {R"({"length": 1, "tracks": [{"bone": "Tail", "keys": [[0, 0, 0, 0]]}]})",
       "C.json: track [0]: field \"bone\": no humanoid bone \"Tail\""},
      {R"({"length": 1, "tracks": [{"bone": "Head", "keys": [[0, 0, 0]]}]})",
       "track [0]: field \"keys\": [0]: expected [time, x, y, z]"},
      {R"({"length": 1, "tracks": [{"bone": "Head", "keys": [[0.5, 0, 0, 0], [0.2, 1, 1, 1]]}]})",
       "track [0]: field \"keys\": [1]: times rise"},
      {R"({"length": 1, "tracks": [{"bone": "Head", "keys": [[2, 0, 0, 0]]}]})",
       "field \"keys\": [0]: times rise"},
      {R"({"length": 1, "tracks": [{"path": "A", "channel": "colour", "keys": [[0, 1]]}]})",
       "track [0]: field \"channel\": no channel \"colour\""},
      {R"({"length": 1, "tracks": [{"path": "A", "field": "alpha", "keys": [[0, 1]]}]})",
       "track [0]: field \"component\""},
      {R"({"length": 1, "tracks": [{"keys": [[0, 1]]}]})", "track [0]: needs \"bone\" or \"path\""},
  };
  for (auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_EQ(parseClip("C", nlohmann::json::parse(c.text), "C.json", errors), nullptr) << c.text;
    // Must stop the test here, as the next line reads errors[0].
    ASSERT_FALSE(errors.empty()) << c.text;
    // Stricter than the graph cases: the expected text has to be in the first message.
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.text << "\n gave: " << errors[0];
  }
}

TEST(AnimatorFiles, MissingOrBrokenGraphLeavesTheAnimatorAParameterStore) {
  TestEngine engine;
  // The log may already hold lines from before this test; remembering the count limits the search
  // to the lines added here.
  const size_t before = log().lines().size();
  // Three different faults: a file that does not exist, one that is not valid JSON, and a name
  // that holds a path.
  for (const char* graph : {"TestNoSuchGraph", "TestBrokenJson", "../scenes/AnimFaderTest"}) {
    SceneObject& o = engine.world().create(graph);
    // The object stays inactive until the graph name is set, so the Animator does not start up
    // with an empty name.
    o.setActive(false);
    auto* anim = o.addComponent<Animator>();
    anim->graph = graph;
    o.setActive(true);
    engine.step(2);
    // An empty state name means no graph is running.
    EXPECT_EQ(anim->stateName(), "");
    // No graph has declared this parameter, yet the value is kept, so game code can go on setting
    // and reading it.
    anim->setBool("anything", true);
    EXPECT_TRUE(anim->getBool("anything"));
  }
  std::string all;
  for (size_t i = before; i < log().lines().size(); ++i) all += log().lines()[i] + "\n";
  EXPECT_NE(all.find("no animator graph \"TestNoSuchGraph\""), std::string::npos) << all;
  EXPECT_NE(all.find("TestBrokenJson.json: not valid JSON"), std::string::npos) << all;
  EXPECT_NE(all.find("graph name \"../scenes/AnimFaderTest\" is not a plain name"),
            std::string::npos)
      << "a name with a path in it is never looked up\n"
      << all;
}

TEST(AnimationLibraryTest, AClipIsReadFromItsFileAndAMissingOneIsNamed) {
  AnimationLibrary library({SKYGUARD_TEST_CONTENT});
  // Both lookups share this list; the count of one below also proves that the good clip reported
  // nothing.
  std::vector<std::string> errors;
  auto swing = library.clip("TestSwing", errors);
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->length(), 1.0f);
  EXPECT_EQ(library.clip("TestNoSuchClip", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  // The message gives the path as well as the name, which tells an author where the file was
  // expected.
  EXPECT_NE(errors[0].find("no clip \"TestNoSuchClip\" (content/clips/TestNoSuchClip.json)"),
            std::string::npos)
      << errors[0];
}

}  // namespace

// In a scene file the same faults refuse the file instead of loading an idle animator.
TEST(AnimatorFiles, ASceneNamingAMissingOrBrokenGraphIsRefused) {
  TestEngine engine;
  testing_support::TempDir dir;
  for (auto [graph, expected] :
       {std::pair{"TestNoSuchGraph", "no animator graph \"TestNoSuchGraph\""},
        std::pair{"TestBrokenJson", "TestBrokenJson.json: not valid JSON"},
        std::pair{"../scenes/AnimFaderTest", "is not a plain name"}}) {
    // The same path is written anew for each case.
    const auto file = dir.path() / "Scene.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the builder opens the file.
    std::ofstream(file) << nlohmann::json{
        {"objects",
         {{{"name", "Dancer"}, {"components", {{{"type", "Animator"}, {"graph", graph}}}}}}}};
    SceneBuilder builder(engine.world(), engine->options().contentRoots);
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(builder.buildScene(file, roots, errors)) << graph;
    std::string all;
    for (auto& e : errors) all += e + "\n";
    // The message leads from file to object to component to field; the check after it looks for
    // the underlying reason in the same text.
    EXPECT_NE(all.find("Scene.json: object \"Dancer\": component \"Animator\": field \"graph\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find(expected), std::string::npos) << all;
    // A refused scene must leave nothing in the world. The next case uses the same name, so a
    // leftover would also spoil its result.
    EXPECT_EQ(engine.world().findPath("Dancer"), nullptr);
  }
}
