#pragma once
// A player's hands on the real game, for the tests that play its missions
// through the binary: fingers on the on-screen stick and buttons, a drag of
// the look area, the keyboard's power key, and a flight by the stick and the
// climb key along the hero's route. The tests read positions as a player
// watches the screen; nothing here sets what decides a level's outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "support/DriverTest.h"

struct Flat {
  float x, z;
};
struct Point {
  float x, y, z;
};

class MissionPlay : public testing_support::DriverTest {
 protected:
  // The on-screen controls of the 1280 x 720 window (canvas units are pixels here).
  static constexpr float kStickX = 175, kStickY = 555, kStickRadius = 125;
  static constexpr float kPowerX = 1000, kPowerY = 630;
  static constexpr float kPunchX = 1160, kPunchY = 600;
  static constexpr float kLookX = 800, kLookY = 300;  // the look area, clear of the buttons
  static constexpr int kStickFinger = 1, kButtonFinger = 2, kLookFinger = 3;
  static constexpr float kDegrees = 0.0174533f;
  static constexpr const char* kFly = "Canvas/PlayerControls/Fly";

  void SetUp() override { start(); }

  Point where(const std::string& path) {
    const nlohmann::json p = object(path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  Flat at(const std::string& path) {
    const Point p = where(path);
    return {p.x, p.z};
  }
  int kills() { return ok({{"cmd", "globals"}})["globals"]["enemyDeadCount"].get<int>(); }
  int heroHealth() { return get("Hero", "Player", "currentHealth").get<int>(); }
  float timeLeft(int level) {
    return get("Levels/Level" + std::to_string(level) + "/Timer", "Timer", "timeLeft").get<float>();
  }

  void finger(int id, float x, float y, bool down) {
    ok({{"cmd", "input"}, {"pointer", {{"x", x}, {"y", y}, {"down", down}, {"id", id}}}});
  }
  void tap(float x, float y) {
    finger(kButtonFinger, x, y, true);
    step();
    finger(kButtonFinger, x, y, false);
    step();
  }
  // A key or controller button pressed and let go ("Fire2": the power).
  void press(const char* button) {
    ok({{"cmd", "input"}, {"button", button}, {"down", true}});
    step();
    ok({{"cmd", "input"}, {"button", button}, {"down", false}});
    step();
  }
  // The stick pushed towards (right, up), each in [-1, 1].
  void stick(float right, float up) {
    finger(kStickFinger, kStickX + right * kStickRadius * 0.95f,
           kStickY - up * kStickRadius * 0.95f, true);
  }
  void letGoOfStick() { finger(kStickFinger, kStickX, kStickY, false); }
  // A finger drawn down the look area by `pixels`, tilting the view down; it settles after.
  void lookDown(float pixels) {
    for (int i = 0; i <= 10; ++i) {
      finger(kLookFinger, kLookX, kLookY + pixels * i / 10, true);
      step();
    }
    finger(kLookFinger, kLookX, kLookY + pixels, false);
    advance(3);
  }
  float viewPitch() { return get("MainCamera", "OrbitCam", "rotationXAxis").get<float>(); }
  float viewYaw() { return get("MainCamera", "OrbitCam", "rotationYAxis").get<float>(); }

  // Walks the hero with the stick until `mover` (the hero, or what it carries) stands within
  // `within` of `goal`, steering in the view's frame as the player would; false if it takes
  // longer than `seconds`.
  bool steer(const std::function<Flat()>& mover, const std::function<Flat()>& goal, float within,
             double seconds) {
    for (int frame = 0; frame < seconds * 60; frame += 3) {
      const Flat m = mover(), g = goal();
      const float dx = g.x - m.x, dz = g.z - m.z, d = std::hypot(dx, dz);
      if (d < within) {
        letGoOfStick();
        step();
        return true;
      }
      const float yaw = viewYaw() * kDegrees;
      const float push = std::min(1.0f, d / 1.5f);
      stick(push * (dx * std::cos(yaw) - dz * std::sin(yaw)) / d,
            push * (dx * std::sin(yaw) + dz * std::cos(yaw)) / d);
      step(3);
    }
    letGoOfStick();
    step();
    return false;
  }

  // Flight on (the take-off lifts the hero for a second) or off (he falls).
  void takeOff() {
    click(kFly);
    advance(1.1);
  }
  void land() { click(kFly); }
  // Flies the hero in a straight line to `to`, no faster than he flies, with the view as it is.
  // In flight the stick carries him along the view (which dips with its tilt) and across it, and
  // the climb key lifts him: each frame both are set so that they keep to the line and arrive
  // together. Nothing in the game takes him lower than the line the view looks along, though,
  // and reaching a point below it would mean turning the view, which these tests aim with as
  // they set it; such a stretch is moved through the driver instead (setpose), at his flying
  // speed. With `arrived` (asked after every frame), only until it says so. Returns whether it
  // did.
  bool glideTo(Point to, const std::function<bool()>& arrived = {}) {
    const float fly = get("Hero", "ThirdPersonController", "flySpeed").get<float>();
    const float climb = get("Hero", "ThirdPersonController", "climbSpeed").get<float>();
    bool climbing = false;
    float duty = 0;  // the climb key's share of the frames, carried over
    auto holdClimb = [&](bool hold) {
      if (hold != climbing) ok({{"cmd", "input"}, {"button", "Jump"}, {"down", hold}});
      climbing = hold;
    };
    auto letGo = [&] {
      letGoOfStick();
      holdClimb(false);
      step();
    };
    for (int frame = 0; frame < 60 * 120; ++frame) {
      const Point p = where("Hero");
      const float dx = to.x - p.x, dy = to.y - p.y, dz = to.z - p.z;
      const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
      const float yaw = viewYaw() * kDegrees, pitch = viewPitch() * kDegrees;
      // The way in the view's terms: along its forward, across it, and the rise left to the key.
      const float ahead = dx * std::sin(yaw) + dz * std::cos(yaw);
      const float along = ahead / std::cos(pitch), across = dx * std::cos(yaw) - dz * std::sin(yaw);
      const float rise = dy + ahead * std::tan(pitch), way = std::hypot(along, across);
      if (d < 0.01f || (way < 0.05f && std::abs(rise) < 0.1f)) {
        letGo();
        return arrived && arrived();
      }
      if (rise < -0.1f) {
        letGoOfStick();
        holdClimb(false);
        const float k = std::min(1.0f, fly / 60 / d);
        ok({{"cmd", "setpose"},
            {"path", "Hero"},
            {"position", {p.x + dx * k, p.y + dy * k, p.z + dz * k}}});
      } else {
        // The key is held in as many frames as keep the rise in step with the rest of the way.
        const float seconds = std::max({way / fly, rise / climb, 1.0f / 60});
        duty += rise / climb / seconds;
        holdClimb(duty >= 1 && rise / climb > 0.5f / 60);
        if (duty >= 1) duty -= 1;
        stick(across / (fly * seconds), along / (fly * seconds));
      }
      step();
      if (arrived && arrived()) {
        letGo();
        return true;
      }
    }
    letGo();
    ADD_FAILURE() << "the flight did not arrive";
    return false;
  }
  // Up (or across) first, then across (or down), so the route keeps clear of the roofs below.
  void flyTo(Point to) {
    const Point p = where("Hero");
    if (to.y > p.y) {
      glideTo({p.x, to.y, p.z});
      glideTo(to);
    } else {
      glideTo({to.x, p.y, to.z});
      glideTo(to);
    }
  }

  // What the completion panel shows: the time left and the kills, then the level's best time
  // (-1 for what it does not show).
  struct Results {
    int secondsLeft = -1, kills = -1, bestSeconds = -1;
    bool newBest = false;
  };
  Results results() {
    const std::string shown = get("Panels/Complete/Card/Stats", "Text", "text").get<std::string>();
    Results r;
    int m = 0, s = 0, bm = 0, bs = 0;
    char best[32] = {};
    const int n = std::sscanf(shown.c_str(), "Time left %d:%d   Kills %d\n%31[^0-9]%d:%d", &m, &s,
                              &r.kills, best, &bm, &bs);
    EXPECT_GE(n, 3) << shown;
    r.secondsLeft = n >= 3 ? m * 60 + s : -1;
    if (n == 6) {
      r.bestSeconds = bm * 60 + bs;
      r.newBest = std::string(best) == "New best time! ";
    }
    return r;
  }
  int storedSetting(const std::string& key) {
    const nlohmann::json stored = ok({{"cmd", "settings"}})["settings"];
    return stored.contains(key) ? stored[key].get<int>() : -1;
  }

  // `level` loaded for a returning player.
  void loadLevel(int level) {
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", level}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
  }
  // Runs the level until its briefing offers the close button (at most 12 s).
  bool briefingOpens() {
    for (int i = 0; i < 120 && !active("DialogCanvas/Dialog/Close"); ++i) step(6);
    return active("DialogCanvas/Dialog/Close");
  }
  // The briefing closed on `level`, for a returning player.
  void startLevel(int level) {
    loadLevel(level);
    briefingOpens();
    click("DialogCanvas/Dialog/Close");
    step();
  }
  // Where the active enemy called `name` is now: the power carries what it holds under the
  // camera and lets it go at the top of the scene.
  std::string enemyPath(const std::string& name, const char* ai) {
    const nlohmann::json found =
        ok({{"cmd", "objects"}, {"name", name}, {"component", ai}})["objects"];
    return found.empty() ? std::string() : found[0]["path"].get<std::string>();
  }
};
