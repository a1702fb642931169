// Calls written in scene files: checked when the scene loads, run on a click.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Checks how a button's call, written as JSON, is parsed, run and written back, with a small
// component as its target. reflect() registers the operations under the names the JSON uses.
// Parsing resolves the target through a RefResolver and compares the arguments with the
// operation's parameters, so a mismatch is refused before any click.
class Switchboard : public Component {
 public:
  std::string name;
  bool on = false;
  void setSwitch(const std::string& n, bool value) {
    name = n;
    on = value;
  }
  void reset() { name.clear(); }
  static void reflect(TypeBuilder<Switchboard>& t) {
    t.op("setSwitch", &Switchboard::setSwitch).op("reset", &Switchboard::reset);
  }
};

TEST(ButtonCallTest, CallsTakeTheirArgumentsAsAListAndAreCheckedAtLoad) {
  testing_support::TestEngine t{{.withSubsystems = false}};
  SceneObject& board = t.world().create("Board");
  auto* sw = board.addComponent<Switchboard>();
  struct Resolver : RefResolver {
    World& world;
    explicit Resolver(World& w) : world(w) {}
    SceneObject* resolve(std::string_view path) const override { return world.findPath(path); }
  } resolver(t.world());
  const Json call = {{"target", "Board"}, {"component", "Switchboard"}, {"op", "setSwitch"}};

  ButtonCall parsed;
  Json withArgs = call;
  withArgs["arg"] = {"Siren", true};
  // An empty string means success, for parsing as well as for running the call.
  ASSERT_EQ(FieldTraits<ButtonCall>::fromJson(parsed, withArgs, &resolver), "");
  EXPECT_EQ(runButtonCall(parsed), "");
  EXPECT_EQ(sw->name, "Siren");
  EXPECT_TRUE(sw->on);
  EXPECT_EQ(FieldTraits<ButtonCall>::toJson(parsed), withArgs);

  const std::pair<Json, std::string> refused[] = {
      {Json(), "operation \"setSwitch\" takes arguments (string, bool)"},
      {"Siren", "takes arguments (string, bool)"},
      {Json::array({"Siren", true, false}), "takes arguments (string, bool)"},
      {Json::array({true, "Siren"}), "argument 1: expected a string"},
  };
  for (const auto& [arg, error] : refused) {
    Json bad = call;
    // A null entry stands for a call with no "arg" key at all.
    if (!arg.is_null()) bad["arg"] = arg;
    // Parses into a copy that already holds a valid call, so a refusal that altered the arguments
    // would show.
    ButtonCall kept = parsed;
    const std::string err = FieldTraits<ButtonCall>::fromJson(kept, bad, &resolver);
    EXPECT_NE(err.find(error), std::string::npos) << bad.dump() << ": " << err;
    EXPECT_EQ(kept.arg, parsed.arg) << "a refused call changes nothing";
  }
  // The opposite mismatch: an argument for an operation without parameters is refused, not
  // ignored.
  Json reset = {{"target", "Board"}, {"component", "Switchboard"}, {"op", "reset"}, {"arg", 1}};
  EXPECT_NE(FieldTraits<ButtonCall>::fromJson(parsed, reset, &resolver).find("takes no argument"),
            std::string::npos);
}

}  // namespace

SKY_COMPONENT(Switchboard)
