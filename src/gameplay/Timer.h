#pragma once
// Counts a level's time limit down on screen as minutes and seconds, and asks
// for the level to fail when one second is left.

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

class Timer : public engine::Component {
 public:
  float timeLeft = 300;
  bool stop = false;
  float minutes = 0;
  float seconds = 0;
  engine::Ref<engine::Text> text;

  void awake() override;
  void update() override;
  // Counts down from `from` seconds, held to 0 to LevelTable::kMaxSeconds.
  void startTimer(float from);

  // Seconds allowed for a level, from the level table; 300 for a level it does not have.
  static float limitForLevel(int level);
  // "m:ss" with each value rounded to the nearest whole number.
  static std::string display(float minutes, float seconds);

  static void reflect(engine::TypeBuilder<Timer>& t);

 private:
  void step();
  void show();
  engine::Routine refresh();
};
