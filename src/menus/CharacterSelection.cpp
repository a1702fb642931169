/*
 * Steps a 1-based hero number through the roster and redraws the stage from it. nextCar() and
 * prevCar() change currentCharacter and pass it to display(), which picks the visible hero and
 * reads the stored flag to choose between the lock and the select button. unlockCharacter() and
 * the panel toggles act on the same number, and toLevelSelection() writes it to the game state
 * before asking for the next scene.
 */
#include "menus/CharacterSelection.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Show.h"
#include "state/GameConstants.h"

using engine::show;

// currentCharacter defaults to 0, so this first step lands on hero 1 and draws it.
void CharacterSelection::start() {
  nextCar();
}

void CharacterSelection::display(int k) {
  // The first three roster entries step as the display names them; a fourth
  // hero, when the roster has one, is shown by entry 3.
  for (size_t i = 0; i < characters.size(); ++i) show(characters[i], static_cast<int>(i) == k - 1);
  // A null flag means the hero needs no unlocking, as for hero 1; a flag that was never stored
  // reads as 0 and so counts as locked.
  const std::string* flag = nullptr;
  if (k == 2) flag = &GameConstants::car1;
  if (k == 3) flag = &GameConstants::car2;
  if (k == 4) flag = &GameConstants::car3;
  const bool open = !flag || engine().settings().getInt(*flag, 0) == 1;
  show(lockImg, !open);
  show(selectBtn, open);
  show(unlockBtn, !open);
}

// Wraps past the end of the roster: with four heroes, 4 becomes 5, which exceeds the size, and
// goes back to 1.
void CharacterSelection::nextCar() {
  ++currentCharacter;
  if (currentCharacter > static_cast<int>(characters.size())) {
    currentCharacter = 1;
    engine::log().info("next 1");
    display(1);
    return;
  }
  if (currentCharacter >= 1 && currentCharacter <= 4) {
    engine::log().info("next {}", currentCharacter);
    display(currentCharacter);
  } else {
    engine::log().info("next def");
    display(1);
  }
}

void CharacterSelection::prevCar() {
  --currentCharacter;
  // Stepping back from hero 1 gives 0 and wraps to the last hero; with an empty roster it stays 0
  // and takes the last branch.
  if (currentCharacter == 0) currentCharacter = static_cast<int>(characters.size());
  if (currentCharacter >= 1 && currentCharacter <= 4) {
    engine::log().info("prev {}", currentCharacter);
    display(currentCharacter);
  } else {
    engine::log().info("prev def");
    display(1);
  }
}

void CharacterSelection::unlockCharacter() {
  if (currentCharacter == 2) toggleConfirmationPanel(true);
  if (currentCharacter == 3) toggleCompletionPanel(true);
  if (currentCharacter == 4) toggleCompletionPanel2(true);
}

// The lock and the panel are exclusive: opening a panel hides the lock, closing it brings the lock
// back.
void CharacterSelection::togglePanel(const engine::Ref<engine::SceneObject>& panel, bool val) {
  show(lockImg, !val);
  show(panel, val);
}

void CharacterSelection::toggleConfirmationPanel(bool val) {
  togglePanel(confirmationPanel, val);
}
void CharacterSelection::toggleCompletionPanel(bool val) {
  togglePanel(completionPanel, val);
}
void CharacterSelection::toggleCompletionPanel2(bool val) {
  togglePanel(completionPanel2, val);
}

void CharacterSelection::toLevelSelection() {
  GameConstants::activeCharacter = currentCharacter;
  engine().scenes().requestLoad(SceneNames::LevelSelection);
}

void CharacterSelection::toMainMenu() {
  engine().scenes().requestLoad(SceneNames::MainMenu);
}

void CharacterSelection::reflect(engine::TypeBuilder<CharacterSelection>& t) {
  t.field("characters", &CharacterSelection::characters)
      .field("lockImg", &CharacterSelection::lockImg)
      .field("selectBtn", &CharacterSelection::selectBtn)
      .field("unlockBtn", &CharacterSelection::unlockBtn)
      .field("confirmationPanel", &CharacterSelection::confirmationPanel)
      .field("completionPanel", &CharacterSelection::completionPanel)
      .field("completionPanel2", &CharacterSelection::completionPanel2)
      .field("currentCharacter", &CharacterSelection::currentCharacter)
      .op("nextCar", &CharacterSelection::nextCar)
      .op("prevCar", &CharacterSelection::prevCar)
      .op("unlockCharacter", &CharacterSelection::unlockCharacter)
      .op("toggleConfirmationPanel", &CharacterSelection::toggleConfirmationPanel)
      .op("toggleCompletionPanel", &CharacterSelection::toggleCompletionPanel)
      .op("toggleCompletionPanel2", &CharacterSelection::toggleCompletionPanel2)
      .op("toLevelSelection", &CharacterSelection::toLevelSelection)
      .op("toMainMenu", &CharacterSelection::toMainMenu);
}

SKY_COMPONENT(CharacterSelection)
