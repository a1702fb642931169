/*
 * Takes the active level's limit in awake() and counts it down once a frame in step(), which also
 * writes the text and raises the shared fail flag. refresh() rewrites the text every 0.2 s until
 * `stop` is set.
 */
#include "gameplay/Timer.h"

#include <fmt/format.h>

#include <cmath>

#include "gameplay/LevelTable.h"
#include "platform/core/Engine.h"
#include "state/GameConstants.h"

float Timer::limitForLevel(int level) {
  const LevelInfo* info = LevelTable::current().find(level);
  return info ? info->timeLimit : 300;
}

std::string Timer::display(float m, float s) {
  return fmt::format("{}:{:02}", static_cast<long>(std::round(m)),
                     static_cast<long>(std::round(s)));
}

void Timer::awake() {
  startTimer(limitForLevel(GameConstants::activeLevel));
}

void Timer::startTimer(float from) {
  stop = false;
  timeLeft = from;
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
  // The cap keeps display() from rounding up to 60: 119.7 s left gives 1 and 59, so "1:59" and not
  // "1:60".
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  // True once timeLeft is below zero: -0.1 / 60 rounds down to -1.
  if (minutes < 0) {
    minutes = 0;
    seconds = 0;
    stop = true;
  }
  show();
  if (timeLeft <= 1) GameConstants::isLevelFail = true;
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
