#include "gameplay/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "gameplay/LevelTable.h"
#include "platform/core/Engine.h"
#include "state/GameConstants.h"

float Timer::limitForLevel(int level) {
  const LevelInfo* info = LevelTable::current().find(level);
  return info ? info->timeLimit : 300;
}

namespace {
// A shown value as a whole number: rounded, with anything beyond what a clock shows (or not
// a number at all) held to the edge, so no value converts out of range.
long wholeShown(float v) {
  constexpr float kLargest = 999999;
  if (std::isnan(v)) return 0;
  return static_cast<long>(std::round(std::clamp(v, -kLargest, kLargest)));
}
}  // namespace

std::string Timer::display(float m, float s) {
  return fmt::format("{}:{:02}", wholeShown(m), wholeShown(s));
}

void Timer::awake() {
  startTimer(limitForLevel(GameConstants::activeLevel));
}

void Timer::startTimer(float from) {
  stop = false;
  // Within what a level's table allows; nothing left for a value that is not a number.
  timeLeft = std::isnan(from) ? 0 : std::clamp(from, 0.0f, LevelTable::kMaxSeconds);
  step();  // counts the current frame already, so the first frame counts twice
  startRoutine(refresh());
}

void Timer::update() {
  step();
}

void Timer::step() {
  if (stop) return;
  timeLeft -= engine().clock().deltaTime();
  minutes = std::floor(timeLeft / 60);
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  if (minutes < 0) {
    minutes = 0;
    seconds = 0;
    stop = true;
  }
  show();
  if (timeLeft <= 1) GameConstants::failLevel(FailCause::TimeUp);
}

void Timer::show() {
  if (text) text->setText(display(minutes, seconds));
}

engine::Routine Timer::refresh() {
  while (!stop) {
    show();
    co_await engine::waitSeconds(0.2);
  }
}

void Timer::reflect(engine::TypeBuilder<Timer>& t) {
  t.field("timeLeft", &Timer::timeLeft)
      .field("stop", &Timer::stop)
      .field("minutes", &Timer::minutes)
      .field("seconds", &Timer::seconds)
      .field("text", &Timer::text)
      .op("startTimer", &Timer::startTimer);
}

SKY_COMPONENT(Timer)
