/*
 * Sets up the level numbered GameConstants::activeLevel: it shows the level's root, begins the
 * opening that the level table asks for and moves the hero to the start marker. The scene lists
 * count from 0, so level 1 uses entry 0. A cut-scene or accident hides the main camera and canvas,
 * sets openingPlays_ and leaves its later steps to delayed calls. resumeGame ends it, whether it
 * comes at its time or through a skip, and gives the view back.
 */
#include "gameplay/LevelManager.h"

#include <fmt/format.h>

#include "gameplay/DialogScript.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelTable.h"
#include "gameplay/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "state/GameConstants.h"

using engine::SceneObject;

namespace {
void show(SceneObject* o, bool visible) {
  if (o) o->setActive(visible);
}
}  // namespace

SceneObject* LevelManager::entry(const std::vector<engine::Ref<SceneObject>>& list,
                                 const char* field, int k) {
  // The bounds are tested before the element is read, so level 0, which gives k = -1, ends in the
  // error below. An empty reference inside the list counts as missing too.
  if (k >= 0 && k < static_cast<int>(list.size()) && list[k]) return list[k].get();
  engine::log().contentError(describe(), fmt::format("{}[{}] is not set", field, k));
  return nullptr;
}

void LevelManager::placeAt(SceneObject* target, SceneObject* marker) {
  // Callers pass the result of entry unchecked, so a missing marker leaves the target where it
  // stands.
  if (!target || !marker) return;
  target->transform().setPosition(marker->transform().position());
  target->transform().setRotation(marker->transform().rotation());
}

void LevelManager::showBriefing(bool visible) {
  // The controls card of a first start comes on its own: the briefing waits for its
  // "Got it" (GamePlayManager::setTutorial shows it).
  if (visible && tutorialShowing()) return;
  // Hiding is not held back by the tutorial card; only showing is.
  if (gpm && gpm->dialogScript) gpm->dialogScript->object().setActive(visible);
}

bool LevelManager::tutorialShowing() const {
  // A setting that was never stored reads as 0, so the card counts as showing until the stored
  // value is 1.
  return gpm && gpm->tutorialPanel && gpm->tutorialPanel->activeInHierarchy() &&
         engine().settings().getInt(GameConstants::tutorial, 0) != 1;
}

void LevelManager::playAccidentSound(int i) {
  if (!gpm) return;
  if (i < static_cast<int>(gpm->accidentSound.size()) && gpm->accidentSound[i])
    gpm->accidentSound[i]->play();
  else
    engine::log().contentError(describe(), fmt::format("accidentSound[{}] is not set", i));
}

void LevelManager::awake() {
  // In test mode the component's own level and character replace the player's choice. This has to
  // happen before start, which loads whatever level is active by then.
  if (!testMode) return;
  GameConstants::activeLevel = level;
  GameConstants::activeCharacter = character;
}

void LevelManager::start() {
  loadLevel();
}

void LevelManager::loadLevel() {
  if (!gpm) {
    engine::log().contentError(describe(), "gpm is not set");
    return;
  }
  const int k = GameConstants::activeLevel - 1;
  const LevelInfo* info = LevelTable::current().find(GameConstants::activeLevel);
  // Leaves before anything is shown or hidden, so an unknown number changes nothing in the scene.
  if (!info) return;  // no content for this number: the hero stays where the scene put it
  SceneObject* hero = gpm->player.get();
  SceneObject* root = entry(levels, "levels", k);
  show(root, true);
  // The time penalties hit the running level's clock.
  if (root) gpm->time = root->getComponentInChildren<Timer>(true);
  switch (info->opening) {
    case LevelOpening::Immediate:
      show(gpm->mainCanvas.get(), true);
      showBriefing(true);
      break;
    case LevelOpening::CutScene:
      // Set together with hiding the view: lateUpdate accepts a skip only while this flag is up.
      openingPlays_ = true;
      show(gpm->mainCam.get(), false);
      show(gpm->mainCanvas.get(), false);
      showBriefing(false);
      // Delayed calls go by name, so these strings must match the operations registered in
      // reflect.
      invoke("startFade", info->fadeAfter);
      invoke("resumeGame", info->resumeAfter);
      break;
    case LevelOpening::Accident:
      openingPlays_ = true;
      show(gpm->mainCam.get(), false);
      show(gpm->mainCanvas.get(), false);
      showBriefing(false);
      // The first sound plays now; test1 and test2 play entries 1 and 2 later. Unlike the
      // cut-scene, this case schedules neither the fade nor the hand-back, so fadeAfter and
      // resumeAfter are not used here.
      playAccidentSound(0);
      invoke("test1", info->secondSoundAfter);
      invoke("test2", info->thirdSoundAfter);
      break;
    case LevelOpening::PlacementOnly:
      if (info->showCameraAndHero) {
        show(gpm->mainCam.get(), true);
        show(hero, true);
      }
      break;
  }
  // Runs after the switch for every kind of opening, so the hero already stands at the start when
  // a cut-scene gives the view back.
  placeAt(hero, entry(startingPoints, "startingPoints", k));
}

void LevelManager::resumeGame() {
  const int k = GameConstants::activeLevel - 1;
  const LevelInfo* info = LevelTable::current().find(GameConstants::activeLevel);
  // Immediate and PlacementOnly openings have no view to give back, so for them the call does
  // nothing.
  if (!info || !info->handsBack() || !gpm) return;
  openingPlays_ = false;
  show(entry(CutScenesCam, "CutScenesCam", k), false);
  SceneObject* cam = gpm->mainCam.get();
  if (info->canvasOnResume) show(gpm->mainCanvas.get(), true);
  // The camera is moved while still hidden, so it does not show its old position first.
  if (info->cameraToStartOnResume) placeAt(cam, entry(startingPoints, "startingPoints", k));
  show(cam, true);
  showBriefing(true);
}

void LevelManager::returnToStart(SceneObject& hero) {
  SceneObject* marker = entry(startingPoints, "startingPoints", GameConstants::activeLevel - 1);
  // Without a marker the hero stays put; entry has already logged the reason.
  if (!marker) return;
  placeAt(&hero, marker);
  const engine::Vec3 p = marker->transform().position();
  engine::log().warning("{}: back on level {}'s start marker ({:.1f}, {:.1f}, {:.1f})", hero.name(),
                        GameConstants::activeLevel, p.x, p.y, p.z);
}

void LevelManager::startFade() {
  if (fadeStarted_) return;  // the skip's fade has been, or the opening's own
  fadeStarted_ = true;
  if (gpm && gpm->screenFader) gpm->screenFader->startFade();
}

void LevelManager::lateUpdate() {
  // After every update, so a key that paused the game (the back key) has done that and
  // nothing more.
  if (!openingPlays_ || engine().clock().timeScale() <= 0) return;
  const auto* input = engine().subsystem<engine::Input>();
  if (input && (input->pointerDown() || input->anyKeyDown() || input->buttonDown("Submit")))
    skipOpening();
}

void LevelManager::skipOpening() {
  if (!openingPlays_) return;
  engine::log().write("opening skipped");
  // Going through startFade also sets fadeStarted_, which makes the opening's own scheduled call
  // return without a second fade.
  startFade();
  resumeGame();
}

void LevelManager::test1() {
  playAccidentSound(1);
}
void LevelManager::test2() {
  playAccidentSound(2);
}

void LevelManager::reflect(engine::TypeBuilder<LevelManager>& t) {
  t.field("testMode", &LevelManager::testMode)
      .field("level", &LevelManager::level)
      .field("character", &LevelManager::character)
      .field("gpm", &LevelManager::gpm)
      .field("levels", &LevelManager::levels)
      .field("startingPoints", &LevelManager::startingPoints)
      .field("CutScenes", &LevelManager::CutScenes)
      .field("CutScenesCam", &LevelManager::CutScenesCam)
      .op("loadLevel", &LevelManager::loadLevel)
      .op("resumeGame", &LevelManager::resumeGame)
      .op("startFade", &LevelManager::startFade)
      .op("test1", &LevelManager::test1)
      .op("test2", &LevelManager::test2);
}

SKY_COMPONENT(LevelManager)
