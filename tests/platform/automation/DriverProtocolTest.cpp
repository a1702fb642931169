/*
 * Starts the game binary as a separate process, sends it automation requests as lines of JSON and
 * checks the replies and exit codes. Tests on the fixture get their own process and data folder,
 * but the requests within one test build on each other, because scene, fields and settings stay as
 * the last request left them. The helpers ok() and error() send a request and check which way it
 * went; a failed check is recorded and the test goes on. The tests outside the fixture start their
 * processes themselves, for other options, another scene or a real window, and the windowed ones
 * are skipped without a display.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Settings.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::TempDir;

namespace {

class DriverProtocolTest : public ::testing::Test {
 protected:
  // Must stay above `game`: members are built in order of declaration, and the process is started
  // with this folder's path. In reverse order, the process object is destroyed before the folder.
  TempDir data;
  GameProcess game{{SKYGUARD_BINARY, "--headless", "--automation", "--data-dir",
                    data.path().string(), "--content", testing_support::testContent().string(),
                    "--scene", "DriverTest"}};

  // A reply without "ok" counts as a failure here, as the default is false; error() below uses
  // true for the same reason.
  json ok(const json& req) {
    json r = game.request(req);
    EXPECT_EQ(r.value("ok", false), true) << req.dump() << " -> " << r.dump();
    return r;
  }
  // Returns an empty string if the reply has no error text, so a caller's search for a phrase in
  // it fails too.
  std::string error(const json& req) {
    json r = game.request(req);
    EXPECT_EQ(r.value("ok", true), false) << req.dump() << " -> " << r.dump();
    return r.value("error", "");
  }
};

TEST_F(DriverProtocolTest, RepliesOncePerLineAndSurvivesBadRequests) {
  // The id sent comes back unchanged, whatever its type: a number here, a string further down.
  json hello = ok({{"cmd", "hello"}, {"id", 7}});
  EXPECT_EQ(hello["id"], 7);
  EXPECT_EQ(hello["scene"], "DriverTest");
  EXPECT_TRUE(hello.contains("version"));

  // The lines get further step by step: text that does not parse, JSON that is no object, an
  // object without a command, an unknown command, a field of the wrong type, and a well-formed
  // request for an object that does not exist.
  const std::pair<std::string, std::string> bad[] = {
      {"not json at all", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"id": 3})", "needs a \"cmd\""},
      {R"({"cmd": "fly"})", "unknown command \"fly\""},
      {R"({"cmd": "step", "frames": "ten"})", "\"frames\" must be an integer"},
      {R"({"cmd": "object", "path": "Nowhere"})", "no object at path \"Nowhere\""},
  };
  for (auto& [line, message] : bad) {
    // requestRaw takes the text as it is; request() takes a JSON value and could not send a line
    // that is not JSON.
    json r = game.requestRaw(line);
    // A discarded value is the JSON library's mark for text it could not parse. Indexing it would
    // throw, so the test stops here instead.
    ASSERT_FALSE(r.is_discarded()) << line;
    EXPECT_FALSE(r["ok"].get<bool>()) << line;
    EXPECT_NE(r["error"].get<std::string>().find(message), std::string::npos) << r.dump();
  }
  // The same process still answers after the bad lines. A second reply to one of them would be
  // read here in place of this one and lack the id.
  EXPECT_EQ(game.requestRaw(R"({"cmd": "step", "id": "x"})")["id"], "x");
  ok({{"cmd", "quit"}});
  EXPECT_EQ(game.wait(), 0);
}

TEST_F(DriverProtocolTest, StepsTimeAndLoadsScenes) {
  json s = ok({{"cmd", "step"}, {"frames", 30}});
  EXPECT_EQ(s["scene"], "DriverTest");
  // At 60 frames a second a frame lasts about 0.0167 s, so a tolerance of 0.02 lets time and frame
  // count differ by one frame but not by two.
  EXPECT_NEAR(s["time"].get<double>(), s["frame"].get<double>() / 60.0, 0.02);
  json a = ok({{"cmd", "advance"}, {"seconds", 1.0}});
  EXPECT_NEAR(a["time"].get<double>() - s["time"].get<double>(), 1.0, 1e-3);
  EXPECT_EQ(a["timeScale"], 1.0);
  json l = ok({{"cmd", "load"}, {"scene", "FaderTest"}});
  EXPECT_EQ(l["scene"], "FaderTest");
  // The frame count runs on across a scene load instead of starting again from 0.
  EXPECT_GT(l["frame"].get<int>(), a["frame"].get<int>());
  EXPECT_NE(error({{"cmd", "load"}, {"scene", "Atlantis"}}).find("no scene named \"Atlantis\""),
            std::string::npos);
  // The refused load has left the current scene in place.
  EXPECT_EQ(ok({{"cmd", "hello"}})["scene"], "FaderTest");
}

TEST_F(DriverProtocolTest, FindsObjectsAndReadsAndWritesFields) {
  json all = ok({{"cmd", "objects"}, {"tag", "UiButton"}, {"includeInactive", true}});
  // The entries are indexed below, so a wrong count must end the test.
  ASSERT_EQ(all["objects"].size(), 2u);
  EXPECT_EQ(all["objects"][1]["path"], "Hud/HiddenPanel/HiddenButton");
  EXPECT_EQ(all["objects"][1]["activeInHierarchy"], false);
  EXPECT_EQ(ok({{"cmd", "objects"}, {"tag", "UiButton"}})["objects"].size(), 1u);
  // These are FadeButton, HiddenPanel and HiddenButton: the search goes down through all levels,
  // and Hud itself is not among the results.
  EXPECT_EQ(ok({{"cmd", "objects"}, {"under", "Hud"}, {"includeInactive", true}})["objects"].size(),
            3u);

  json o = ok({{"cmd", "object"}, {"path", "ScreenFader"}});
  EXPECT_EQ(o["children"], json::array({"Overlay"}));
  EXPECT_EQ(o["components"][0]["type"], "MyScreenFader");
  EXPECT_EQ(o["parent"], nullptr);
  EXPECT_EQ(o["position"], json::array({0.0, 0.0, 0.0}));

  const json where = {{"path", "ScreenFader"}, {"component", "MyScreenFader"}};
  // Assigning a JSON value copies it, so `get` and `set` are separate requests from here on. A
  // change to the field of one has to be repeated on the other, as is done for "anim" below.
  json get = where;
  get["cmd"] = "get";
  get["field"] = "transitionTime";
  EXPECT_EQ(ok(get)["value"], 1.0);
  json set = get;
  set["cmd"] = "set";
  set["value"] = 2.5;
  ok(set);
  EXPECT_EQ(ok(get)["value"], 2.5);
  set["value"] = "slow";
  EXPECT_NE(error(set).find("expected a number"), std::string::npos);
  // A reference that is not set reads back as null. Loading the scene has not yet filled it in;
  // the step below does.
  get["field"] = "anim";
  EXPECT_EQ(ok(get)["value"], nullptr) << "the fader takes its animator when the scene starts";
  ok({{"cmd", "step"}});
  EXPECT_EQ(ok(get)["value"], "ScreenFader") << "references read back as paths";
  set["field"] = "anim";
  set["value"] = nullptr;
  ok(set);
  EXPECT_EQ(ok(get)["value"], nullptr);
  // The path is valid, but the object it names lacks the component type this field refers to, so
  // finding the object is not enough.
  set["value"] = "Hud";
  EXPECT_NE(error(set).find("has no Animator"), std::string::npos);
}

TEST_F(DriverProtocolTest, FindsByComponentAndSetsPosesActiveAndEnabled) {
  auto paths = [&](const json& req) {
    std::vector<std::string> out;
    // The reply needs a name of its own: looping straight over ok(req)["objects"] would leave the
    // loop with a reference into a temporary that may already be gone.
    const json reply = ok(req);
    for (const json& o : reply["objects"]) out.push_back(o["path"]);
    return out;
  };
  using Paths = std::vector<std::string>;
  json buttons = {{"cmd", "objects"}, {"component", "Button"}};
  // The hidden panel's button is missing because inactive objects are left out unless
  // includeInactive is given.
  EXPECT_EQ(paths(buttons), Paths{"Hud/FadeButton"});
  EXPECT_EQ(paths({{"cmd", "objects"}, {"component", "Rigidbody"}}), Paths{"Crate"});
  EXPECT_NE(error({{"cmd", "objects"}, {"component", "Rigidbdy"}}).find("no component type"),
            std::string::npos);

  // Shown, the hidden panel's button is found and pressed like the other.
  json shown = ok({{"cmd", "setactive"}, {"path", "Hud/HiddenPanel"}, {"active", true}});
  EXPECT_EQ(shown["activeInHierarchy"], true);
  EXPECT_EQ(paths(buttons), (Paths{"Hud/FadeButton", "Hud/HiddenPanel/HiddenButton"}));
  ok({{"cmd", "click"}, {"path", "Hud/HiddenPanel/HiddenButton"}});
  json disable = {{"cmd", "setenabled"},
                  {"path", "Hud/FadeButton"},
                  {"component", "Button"},
                  {"enabled", false}};
  EXPECT_EQ(ok(disable)["enabled"], false);
  EXPECT_EQ(ok({{"cmd", "object"}, {"path", "Hud/FadeButton"}})["components"][0]["enabled"], false);
  disable["component"] = "Slider";
  EXPECT_NE(error(disable).find("has no component \"Slider\""), std::string::npos);

  // The crate's body goes where it is put, turned as asked, and falls from there.
  json pose =
      ok({{"cmd", "setpose"}, {"path", "Crate"}, {"position", {3, 2, -1}}, {"euler", {0, 90, 0}}});
  // Compared exactly, since no frame has run since the pose was set and these values have exact
  // float forms.
  EXPECT_EQ(pose["position"], json::array({3.0, 2.0, -1.0}));
  // Ten frames are a sixth of a second: long enough for the crate to drop below y = 2, while x and
  // the turn should hold.
  ok({{"cmd", "step"}, {"frames", 10}});
  json crate = ok({{"cmd", "object"}, {"path", "Crate"}});
  EXPECT_NEAR(crate["position"][0].get<double>(), 3, 1e-3);
  EXPECT_LT(crate["position"][1].get<double>(), 2);
  EXPECT_NEAR(crate["euler"][1].get<double>(), 90, 0.1);
  // Only the position: the rotation stays; a bad pose changes nothing.
  ok({{"cmd", "setpose"}, {"path", "Crate"}, {"position", {0, 0.5, 0}}});
  // The position in this request is valid and only the rotation is a number short. As the crate is
  // still at (0, 0.5, 0) below, the whole request must be checked before any part of it is
  // applied.
  EXPECT_NE(
      error({{"cmd", "setpose"}, {"path", "Crate"}, {"position", {9, 9, 9}}, {"euler", {0, 0}}})
          .find("\"euler\": expected a list of 3 numbers"),
      std::string::npos);
  crate = ok({{"cmd", "object"}, {"path", "Crate"}});
  // An exact match works because no step has run since the pose was set, so the crate has not
  // begun to fall.
  EXPECT_EQ(crate["position"], json::array({0.0, 0.5, 0.0}));
  EXPECT_NEAR(crate["euler"][1].get<double>(), 90, 0.1);
}

TEST_F(DriverProtocolTest, CallsOperationsAndClicksButtonsLikeAPlayer) {
  // The fader takes its animator when the scene starts, which needs a frame; without this step
  // startFade would have no animator to work on.
  ok({{"cmd", "step"}});
  json call = {{"cmd", "call"},
               {"path", "ScreenFader"},
               {"component", "MyScreenFader"},
               {"op", "startFade"}};
  ok(call);
  json anim = ok({{"cmd", "animator"}, {"path", "ScreenFader"}});
  EXPECT_EQ(anim["parameters"]["start"], true);
  EXPECT_EQ(anim["parameters"]["resume"], false);
  // The fader's transitionTime is 1.0 in this scene, so after 1.1 s the fade is over and "resume"
  // has been set.
  ok({{"cmd", "advance"}, {"seconds", 1.1}});
  EXPECT_EQ(ok({{"cmd", "animator"}, {"path", "ScreenFader"}})["parameters"]["resume"], true);
  call["args"] = json::array({1});
  EXPECT_NE(error(call).find("takes no argument"), std::string::npos);
  // Operations of two arguments take them as a list.
  json setBool = {{"cmd", "call"},
                  {"path", "ScreenFader"},
                  {"component", "Animator"},
                  {"op", "setBool"},
                  {"args", {"start", false}}};
  // A braced list that does not consist of name and value pairs becomes a JSON array, so "args" is
  // ["start", false]. This also clears what startFade set, so that the click further down can be
  // seen to set it again.
  ok(setBool);
  json getBool = {{"cmd", "call"},
                  {"path", "ScreenFader"},
                  {"component", "Animator"},
                  {"op", "getBool"},
                  {"args", {"start"}}};
  EXPECT_EQ(ok(getBool)["value"], false);
  setBool["args"] = {"start"};
  EXPECT_NE(error(setBool).find("takes arguments (string, bool)"), std::string::npos);
  setBool["args"] = {"start", 1};
  // Arguments are counted from 1 in the message, and the number 1 is not accepted as true.
  EXPECT_NE(error(setBool).find("argument 2: expected true or false"), std::string::npos);
  // The request still carries the argument that was refused above, yet the error is about the
  // name: the operation is looked up before its arguments are checked.
  call["op"] = "explode";
  EXPECT_NE(error(call).find("no operation \"explode\""), std::string::npos);

  ok({{"cmd", "click"}, {"path", "Hud/FadeButton"}});
  // "start" was set to false above, so the true found here comes from the click.
  EXPECT_EQ(ok({{"cmd", "animator"}, {"path", "ScreenFader"}})["parameters"]["start"], true);
  EXPECT_NE(error({{"cmd", "click"}, {"path", "Hud/HiddenPanel/HiddenButton"}}).find("hidden"),
            std::string::npos);
  EXPECT_NE(error({{"cmd", "click"}, {"path", "ScreenFader"}}).find("not a button"),
            std::string::npos);
  ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0.5}});
  ok({{"cmd", "input"}, {"button", "Fire2"}, {"down", true}});
  ok({{"cmd", "input"}, {"pointer", {{"x", 10}, {"y", 20}, {"down", true}}}});
  // A key needs "down" to say whether it is pressed or released, so leaving it out is an error and
  // not taken as a press.
  EXPECT_NE(error({{"cmd", "input"}, {"key", "Escape"}}).find("\"down\""), std::string::npos);
}

TEST_F(DriverProtocolTest, GlobalsSettingsAndLog) {
  json g = ok({{"cmd", "globals"}});
  EXPECT_EQ(g["globals"]["activeLevel"], 1);
  // This global is a string, the same text as the key under which the progress is stored in the
  // settings below.
  EXPECT_EQ(g["globals"]["unlockedLevels"], "unlockedLevels");
  ok({{"cmd", "setglobal"}, {"field", "enemyDeadCount"}, {"value", 3}});
  EXPECT_EQ(ok({{"cmd", "globals"}})["globals"]["enemyDeadCount"], 3);
  EXPECT_NE(
      error({{"cmd", "setglobal"}, {"field", "isLevelFail"}, {"value", 1}}).find("true or false"),
      std::string::npos);
  EXPECT_NE(error({{"cmd", "setglobal"}, {"field", "lives"}, {"value", 1}}).find("no global"),
            std::string::npos);

  ok({{"cmd", "setsetting"}, {"key", "unlockedLevels"}, {"value", 4}});
  ok({{"cmd", "setsetting"}, {"key", "rateUs"}, {"value", 1}});
  ok({{"cmd", "deletesetting"}, {"key", "rateUs"}});
  // The whole set is compared, so a deleted key that lived on, even with the value 0, would fail
  // here.
  EXPECT_EQ(ok({{"cmd", "settings"}})["settings"], json({{"unlockedLevels", 4}}));
  EXPECT_NE(error({{"cmd", "setsetting"}, {"key", "rateUs"}, {"value", "1"}}).find("integer"),
            std::string::npos);

  // Content errors reach the log, read from an index on.
  json first = ok({{"cmd", "log"}});
  // With its animator taken away, the fader cannot start a fade. The call itself still replies ok,
  // and the complaint goes to the log.
  ok({{"cmd", "set"},
      {"path", "ScreenFader"},
      {"component", "MyScreenFader"},
      {"field", "anim"},
      {"value", nullptr}});
  ok({{"cmd", "call"},
      {"path", "ScreenFader"},
      {"component", "MyScreenFader"},
      {"op", "startFade"}});
  // "next" is the index after the last line handed out. Passing it back as "since" skips what was
  // logged before, so just the one new line is left.
  json later = ok({{"cmd", "log"}, {"since", first["next"]}});
  ASSERT_EQ(later["lines"].size(), 1u) << later.dump();
  EXPECT_NE(later["lines"][0].get<std::string>().find("ScreenFader (MyScreenFader)"),
            std::string::npos);
  EXPECT_EQ(later["next"].get<int>(), first["next"].get<int>() + 1);
  // Asking from the end of the log gives an empty list, not an error, so a tool can keep polling
  // with the last "next".
  EXPECT_TRUE(ok({{"cmd", "log"}, {"since", later["next"]}})["lines"].empty());

  ok({{"cmd", "quit"}});
  EXPECT_EQ(game.wait(), 0);
  // Read from the folder after the process has ended, so the value must have reached the disk. The
  // default of 1 differs from the 4 that was stored, so a missing file would show.
  EXPECT_EQ(engine::Settings(data.path()).getInt("unlockedLevels", 1), 4);
}

TEST_F(DriverProtocolTest, EndOfInputQuitsCleanly) {
  ok({{"cmd", "step"}, {"frames", 3}});
  // No quit has been sent, so the exit code 0 has to come from the game ending by itself once its
  // input is closed.
  EXPECT_EQ(game.wait(), 0);
}

TEST_F(DriverProtocolTest, ScreenshotsNeedAWindowAndAPlainName) {
  EXPECT_NE(error({{"cmd", "screenshot"}, {"file", "shot.png"}}).find("need a window"),
            std::string::npos);
  // This process has no window either, yet the error is about the name: the file name is checked
  // before the window.
  EXPECT_NE(error({{"cmd", "screenshot"}, {"file", "../../etc/x.png"}}).find("plain file name"),
            std::string::npos);
  EXPECT_NE(error({{"cmd", "screenshot"}, {"file", "shot.bmp"}}).find(".png"), std::string::npos);
}

TEST(WindowedDriverTest, TakesAScreenshotIntoTheDataFolder) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run-tests provides a virtual one)";
  TempDir data;
  // Leak checking stays on: the game binary leaves the system libraries' own allocations out.
  GameProcess game({SKYGUARD_BINARY, "--automation", "--data-dir", data.path().string(),
                    "--content", testing_support::testContent().string(), "--scene", "DriverTest"});
  // Lets two frames run before the picture is asked for.
  json r = game.request({{"cmd", "step"}, {"frames", 2}});
  ASSERT_EQ(r.value("ok", false), true) << r.dump();
  r = game.request({{"cmd", "screenshot"}, {"file", "first.png"}});
  ASSERT_EQ(r.value("ok", false), true) << r.dump();
  const auto file = data.path() / "screenshots" / "first.png";
  EXPECT_EQ(r["path"], file.string());
  // Opened as soon as the reply is in, so the file has to be written before the driver answers.
  std::ifstream png(file, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the offset
  // of 1. If the file could not be read, the buffer stays zero and the comparison fails.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  game.request({{"cmd", "quit"}});
  EXPECT_EQ(game.wait(), 0);
}

TEST(WindowedDriverTest, RequestsThatAskForNoTimeAreAnsweredBetweenFrames) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run-tests provides a virtual one)";
  TempDir data;
  GameProcess game({SKYGUARD_BINARY, "--automation", "--data-dir", data.path().string(),
                    "--content", testing_support::testContent().string(), "--scene", "DriverTest"},
                   windowedGameEnv());
  // A step of 0 frames runs none and just reports the current frame number, so it can serve as a
  // clock.
  auto frame = [&] {
    json r = game.request({{"cmd", "step"}, {"frames", 0}});
    EXPECT_EQ(r.value("ok", false), true) << r.dump();
    return r.value("frame", 0);
  };
  const int before = frame();
  // A tool's questions, one after the other: each answered at once, not one per drawn frame.
  constexpr int kRequests = 60;
  for (int i = 0; i < kRequests; ++i) {
    json r = game.request({{"cmd", "object"}, {"path", "Crate"}});
    ASSERT_EQ(r.value("ok", false), true) << r.dump();
  }
  const int during = frame() - before;
  // With one request answered per drawn frame, about 60 frames would pass here. The limit is 20,
  // which leaves room for frames the game draws by itself meanwhile.
  EXPECT_LT(during, kRequests / 3) << during << " frames ran during " << kRequests << " requests";
  // The game runs on by itself in between, and step still runs its frames.
  const int stepped = game.request({{"cmd", "step"}, {"frames", 5}})["frame"];
  // A lower bound, because the window goes on drawing between requests. If `before` is 10 and
  // `during` is 3, the count stood at 13, and five stepped frames bring it to at least 18.
  EXPECT_GE(stepped - before, during + 5);
  game.request({{"cmd", "quit"}});
  EXPECT_EQ(game.wait(), 0);
}

TEST(SkyguardBinaryTest, RefusesBadOptionsAndUnknownStartScene) {
  TempDir data;
  // A bad option exits with 2, while a scene that cannot be found exits with 1, so a script can
  // tell the two apart.
  GameProcess badFlag({SKYGUARD_BINARY, "--fly"});
  EXPECT_EQ(badFlag.wait(), 2);
  // The frame limit makes the process end by itself even if the scene were wrongly accepted, so
  // wait() would return with a code to compare.
  GameProcess badScene({SKYGUARD_BINARY, "--headless", "--frames", "1", "--data-dir",
                        data.path().string(), "--scene", "Nope"});
  EXPECT_EQ(badScene.wait(), 1);
  // Run without the unknown scene, the binary ends with 0, which ties the failure above to the
  // scene name.
  GameProcess runs(
      {SKYGUARD_BINARY, "--headless", "--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(runs.wait(), 0);
}

// An interface object laid out now tells where a tap reaches it (headless, on a
// 1280 x 720 screen); a hidden one has no such place.
TEST(DriverScreenRectTest, InterfaceObjectsTellWhereTheyAreOnTheScreen) {
  TempDir data;
  GameProcess game{{SKYGUARD_BINARY, "--headless", "--automation", "--data-dir",
                    data.path().string(), "--content", testing_support::testContent().string(),
                    "--scene", "UiTestPanel"}};
  const json play = game.request({{"cmd", "object"}, {"path", "UI/Play"}});
  const json icon = game.request({{"cmd", "object"}, {"path", "UI/Play/Icon"}});
  ASSERT_TRUE(play.contains("screenRect")) << play.dump();
  ASSERT_TRUE(icon.contains("screenRect")) << icon.dump();
  // Four numbers in pixels: the lower x and y, then the upper x and y. They are edges and not a
  // width and height, as the comparisons below show.
  const auto r = play["screenRect"].get<std::vector<double>>();
  const auto inner = icon["screenRect"].get<std::vector<double>>();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_GE(r[0], 0);
  EXPECT_GE(r[1], 0);
  EXPECT_LT(r[0], r[2]);
  EXPECT_LT(r[1], r[3]);
  EXPECT_LE(r[2], 1280);
  EXPECT_LE(r[3], 720);
  EXPECT_TRUE(inner[0] >= r[0] && inner[2] <= r[2] && inner[1] >= r[1] && inner[3] <= r[3])
      << "the icon lies inside its button";
  game.request({{"cmd", "setactive"}, {"path", "UI/Play"}, {"active", false}});
  // The hidden object is still found by its path; only its place on the screen is left out of the
  // reply.
  EXPECT_FALSE(game.request({{"cmd", "object"}, {"path", "UI/Play"}}).contains("screenRect"));
}

}  // namespace
