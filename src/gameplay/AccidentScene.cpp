/*
 * Books two delayed calls on start, both counted from that moment, and passes each on to the
 * LevelManager. With the defaults the fade leads the return to the game by 1.5 s.
 */
#include "gameplay/AccidentScene.h"

#include "gameplay/LevelManager.h"
#include "platform/core/Log.h"

void AccidentScene::start() {
  if (!lm) {
    engine::log().contentError(describe(), "lm is not set; the accident never ends");
    return;
  }
  // The strings match the op names in reflect.
  invoke("fade", fadeAfter);
  invoke("resume", resumeAfter);
}

void AccidentScene::fade() {
  if (lm) lm->startFade();
}

void AccidentScene::resume() {
  if (lm) lm->resumeGame();
}

void AccidentScene::reflect(engine::TypeBuilder<AccidentScene>& t) {
  t.field("lm", &AccidentScene::lm)
      .field("fadeAfter", &AccidentScene::fadeAfter)
      .field("resumeAfter", &AccidentScene::resumeAfter)
      .op("fade", &AccidentScene::fade)
      .op("resume", &AccidentScene::resume);
}

SKY_COMPONENT(AccidentScene)
