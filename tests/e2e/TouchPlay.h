#pragma once
// A phone player's fingers on the real game, and nothing else: the on-screen
// stick, drags of the look area and taps of the on-screen buttons, each found
// where the game lays it out (the driver's screenRect). The view is turned by
// dragging as a player does, watching it swing and slow down; the hero flies
// where the stick sends him along the view. The tests read positions as a
// player watches the screen; nothing here moves the hero or sets what decides
// a level's outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/DriverTest.h"

class TouchPlay : public testing_support::DriverTest {
 protected:
  static constexpr int kStickFinger = 1, kButtonFinger = 2, kLookFinger = 3;
  static constexpr float kWidth = 1280, kHeight = 720;  // the headless window
  static constexpr const char* kControls = "Canvas/PlayerControls";

  struct Vec {
    float x, y, z;
  };
  struct Screen {
    float x, y;
  };
  struct View {
    float yaw, pitch, yawSpeed, pitchSpeed;  // degrees; the speeds per frame
  };

  void SetUp() override { start(); }

  Vec where(const std::string& path) {
    const nlohmann::json p = object(path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  // The middle of a control as laid out now.
  Screen centre(const std::string& path) {
    const nlohmann::json r = object(path)["screenRect"];
    EXPECT_TRUE(r.is_array()) << path << " is not on screen";
    if (!r.is_array()) return {0, 0};
    return {(r[0].get<float>() + r[2].get<float>()) / 2,
            (r[1].get<float>() + r[3].get<float>()) / 2};
  }
  void finger(int id, Screen at, bool down) {
    ok({{"cmd", "input"}, {"pointer", {{"x", at.x}, {"y", at.y}, {"down", down}, {"id", id}}}});
  }
  void tap(const std::string& path) {
    const Screen at = centre(path);
    finger(kButtonFinger, at, true);
    step();
    finger(kButtonFinger, at, false);
    step();
  }
  std::string control(const char* name) { return std::string(kControls) + "/" + name; }

  // The stick pushed towards (right, up), each in [-1, 1]; letting go centres it.
  void stick(float right, float up) {
    const nlohmann::json r = object(control("Stick"))["screenRect"];
    const float cx = (r[0].get<float>() + r[2].get<float>()) / 2;
    const float cy = (r[1].get<float>() + r[3].get<float>()) / 2;
    const float radius = (r[2].get<float>() - r[0].get<float>()) / 2 * 0.95f;
    stickAt_ = {cx, cy};
    finger(kStickFinger, {cx + right * radius, cy - up * radius}, true);
    stickHeld_ = true;
  }
  void letGoOfStick() {
    if (stickHeld_) finger(kStickFinger, stickAt_, false);
    stickHeld_ = false;
  }

  View view() {
    auto orbit = [&](const char* field) {
      return get("MainCamera", "OrbitCam", field).get<float>();
    };
    return {orbit("rotationYAxis"), orbit("rotationXAxis"), orbit("velocityX"), orbit("velocityY")};
  }
  struct Drag {
    float error;  // degrees from the view wanted, the larger of yaw and pitch
    bool still;   // resting there
  };
  // One frame's drag of the look area towards the view (`yaw`, `pitch`, degrees, down
  // positive), slowing the swing as it nears.
  Drag dragTowards(float yaw, float pitch) {
    if (lookGain_ <= 0)
      lookGain_ = get("MainCamera", "OrbitCam", "xSpeed").get<float>() *
                  get(control("Look"), "TouchPad", "sensitivity").get<float>();
    const View v = view();
    const float yawError = std::remainder(yaw - v.yaw, 360.0f), pitchError = pitch - v.pitch;
    const float error = std::max(std::abs(yawError), std::abs(pitchError));
    if (error < 0.3f && std::abs(v.yawSpeed) < 0.01f && std::abs(v.pitchSpeed) < 0.01f)
      return {error, true};
    // The swing wanted this frame: a fifth of what is left, at most 3 degrees.
    const float wantYaw = std::clamp(yawError * 0.2f, -3.0f, 3.0f);
    const float wantPitch = std::clamp(pitchError * 0.2f, -3.0f, 3.0f);
    const float dx = std::clamp((wantYaw - v.yawSpeed) / lookGain_, -120.0f, 120.0f);
    const float dy = std::clamp((wantPitch + v.pitchSpeed) / lookGain_, -120.0f, 120.0f);
    moveLookFinger(dx, dy);
    return {error, false};
  }
  void letGoOfLook() {
    if (lookHeld_) finger(kLookFinger, lookAt_, false);
    lookHeld_ = false;
  }
  // Drags until the view rests at (`yaw`, `pitch`); false if it takes more than `frames`.
  bool turnView(float yaw, float pitch, int frames = 300) {
    for (int i = 0; i < frames; ++i) {
      if (dragTowards(yaw, pitch).still) {
        letGoOfLook();
        step();
        return true;
      }
      step();
    }
    letGoOfLook();
    return false;
  }

  // `level` started for a returning player, its briefing closed with a tap.
  void startLevel(int level) {
    ok({{"cmd", "setsetting"}, {"key", "tutorial"}, {"value", 1}});
    ok({{"cmd", "setglobal"}, {"field", "activeLevel"}, {"value", level}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    const std::string close = "DialogCanvas/Dialog/Close";
    for (int i = 0; i < 120 && !active(close); ++i) step(6);
    ASSERT_TRUE(active(close)) << "the briefing opens";
    step(30);  // it has grown to its size
    tap(close);
    for (int i = 0; i < 120 && !active(kControls); ++i) step(2);
    ASSERT_TRUE(active(kControls)) << "the controls are back once the briefing closes";
  }
  // The flight button tapped: the take-off lifts the hero for a second.
  void takeOff() {
    tap(control("Fly"));
    advance(1.1);
  }
  // Up to `height`, fast: the view tilted right down (facing `yaw`) and the stick pulled back,
  // so the flight runs up and back along the view.
  void climbTo(float height, float yaw) {
    if (where("Hero").y >= height) return;
    ASSERT_TRUE(turnView(yaw, 80)) << "the view tilts down";
    stick(0, -1);
    for (int i = 0; i < 60 * 30 && where("Hero").y < height; i += 2) step(2);
    letGoOfStick();
    step();
    EXPECT_GE(where("Hero").y, height);
  }

  // The path of the living enemy called `name` (its place changes while the power holds it).
  std::string livingEnemy(const std::string& name, const char* ai) {
    const nlohmann::json found =
        ok({{"cmd", "objects"}, {"name", name}, {"component", ai}})["objects"];
    if (found.empty()) return {};
    const std::string path = found[0]["path"];
    return get(path, ai, "isDead").get<bool>() ? std::string() : path;
  }

  enum class Approach { Aimed, Gone, TooLong };
  // Flies level to `across` metres from the enemy (on its own level nothing is in the way),
  // then drags the view onto its chest and holds it there, backing off along the view or
  // closing in as the enemy moves, until the power button shows with the view on it.
  Approach aimAt(const std::string& name, const char* ai, float across = 9) {
    bool level = true;
    for (int frame = 0; frame < 60 * 25; ++frame) {
      const std::string path = livingEnemy(name, ai);
      if (path.empty()) {
        stopHands();
        return Approach::Gone;
      }
      const Vec e = where(path), h = where("Hero");
      const float flat = std::hypot(e.x - h.x, e.z - h.z);
      if (level) {
        const Drag d = dragTowards(std::atan2(e.x - h.x, e.z - h.z) / kRadian, 0);
        const float push = std::clamp((flat - across) / 2, -1.0f, 1.0f);
        // Only with the view level: the flight follows the view, and a tilted one would sink.
        if (std::abs(push) < 0.1f || std::abs(view().pitch) > 2)
          letGoOfStick();
        else
          stick(0, push);
        step();
        if (std::abs(flat - across) < 1.5f && d.error < 3) level = false;
        continue;
      }
      // The view centre ray passes through the look point 2 m above the hero's feet; the
      // chest is 1 m above the enemy's.
      const Vec eye = where("Hero/CameraTarget");
      const Vec toChest{e.x - eye.x, e.y + 1 - eye.y, e.z - eye.z};
      const float far = std::hypot(toChest.x, toChest.z);
      const float range = std::hypot(far, toChest.y);
      const Drag d = dragTowards(std::atan2(toChest.x, toChest.z) / kRadian,
                                 std::clamp(-std::atan2(toChest.y, far) / kRadian, -19.5f, 79.5f));
      // Along the view the aim holds: back off from an enemy coming closer, follow one going.
      if (std::abs(range - 11) < 1.5f)
        letGoOfStick();
      else
        stick(0, std::clamp((range - 11) / 3, -1.0f, 1.0f));
      step();
      if (d.error < 1.5f && active(control("Power"))) {
        stopHands();
        return Approach::Aimed;
      }
      if (flat > 16) level = true;  // it got away: close in again
    }
    stopHands();
    return Approach::TooLong;
  }
  std::string held() {
    const nlohmann::json item = get("Hero", "PlayerPowers", "DraggingItem");
    return item.is_string() ? item.get<std::string>() : std::string();
  }

 private:
  static constexpr float kRadian = 0.0174533f;

  void moveLookFinger(float dx, float dy) {
    const Screen home{kWidth * 0.62f, kHeight * 0.42f};  // clear of every button
    if (!lookHeld_) {
      lookAt_ = home;
      finger(kLookFinger, lookAt_, true);
      step();
      lookHeld_ = true;
    }
    Screen to{lookAt_.x + dx, lookAt_.y + dy};
    if (to.x < 80 || to.x > kWidth - 80 || to.y < 80 || to.y > kHeight - 80) {
      // At the edge of the screen: the finger lifts and comes down again in the middle.
      finger(kLookFinger, lookAt_, false);
      step();
      lookAt_ = home;
      finger(kLookFinger, lookAt_, true);
      step();
      to = {lookAt_.x + dx, lookAt_.y + dy};
    }
    lookAt_ = to;
    finger(kLookFinger, lookAt_, true);
  }
  void stopHands() {
    letGoOfStick();
    letGoOfLook();
    step();
  }

  float lookGain_ = 0;  // degrees per frame of swing per canvas unit dragged
  bool lookHeld_ = false, stickHeld_ = false;
  Screen lookAt_{0, 0}, stickAt_{0, 0};
};
