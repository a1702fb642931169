#pragma once
// Controller of the "CharacterSelection" scene: the heroes stand on a stage one
// at a time; the player steps through the roster, a locked hero shows the lock
// and the unlock button (which opens that hero's unlock panel) instead of the
// select button, and selecting an open hero records its number (1-based) in
// the game state and goes on to the level selection. Heroes 2, 3 and 4 are open
// when the stored "car1", "car2" and "car3" are 1.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

class CharacterSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> characters;
  engine::Ref<engine::SceneObject> lockImg;
  engine::Ref<engine::SceneObject> selectBtn;
  engine::Ref<engine::SceneObject> unlockBtn;
  engine::Ref<engine::SceneObject> confirmationPanel;
  engine::Ref<engine::SceneObject> completionPanel;
  engine::Ref<engine::SceneObject> completionPanel2;
  int currentCharacter = 0;

  void start() override;

  void nextCar();
  void prevCar();
  void unlockCharacter();
  void toggleConfirmationPanel(bool val);
  void toggleCompletionPanel(bool val);
  void toggleCompletionPanel2(bool val);
  void toLevelSelection();
  void toMainMenu();

  static void reflect(engine::TypeBuilder<CharacterSelection>& t);

 private:
  // Shows hero `k` (1 to 4) with its open or locked display.
  void display(int k);
  void togglePanel(const engine::Ref<engine::SceneObject>& panel, bool val);
};
