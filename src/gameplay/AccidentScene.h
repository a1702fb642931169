#pragma once
// The accident that opens level 5: once its object is shown it plays for
// `fadeAfter` seconds, starts the screen fade, and at `resumeAfter` hands the
// view back to the game through the level setup (briefing included).

#include "platform/core/TypeInfo.h"

class LevelManager;

class AccidentScene : public engine::Component {
 public:
  engine::Ref<LevelManager> lm;
  float fadeAfter = 5.0f;  // seconds of scaled time
  float resumeAfter = 6.5f;

  void start() override;
  void fade();
  void resume();

  static void reflect(engine::TypeBuilder<AccidentScene>& t);
};
