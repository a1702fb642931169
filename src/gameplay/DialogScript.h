#pragma once
// The mission briefing: when its object first shows, it hides the in-game
// interface and states the level's mission; its button closes it and brings
// the interface back. showObjBox shows any line for a few seconds instead.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

class GamePlayManager;

class DialogScript : public engine::Component {
 public:
  engine::Ref<engine::Text> dialogText;
  engine::Ref<GamePlayManager> gpm;
  // A timed line (showObjBox), in seconds of scaled time: shown for `lineSeconds`, then shrunk
  // away over `shrinkSeconds`; the interface returns `interfaceAfter` later.
  float lineSeconds = 3.0f;
  float shrinkSeconds = 1.2f;
  float interfaceAfter = 0.9f;

  void awake() override;
  void hideObjBox();
  void showObjBox(std::string textToShow);
  void scaleDown();
  void hideDialog();
  void showCanvas();

  // The briefing of a level, from the level table; empty for a level it does not have.
  static std::string briefingFor(int level);

  static void reflect(engine::TypeBuilder<DialogScript>& t);

 private:
  void showInterface(bool visible);
  void setComplete(engine::Animator* animator, bool value);
};
