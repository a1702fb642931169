/*
 * Applies the stored hero number once, at scene start, by one of two routes: switching whole
 * objects or swapping a single material. Both turn the 1-based number into a 0-based index and
 * check it before use, and a bad value is logged as a content error instead of being indexed.
 */
#include "menus/LoadPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "state/GameConstants.h"

void LoadPlayer::start() {
  engine::log().info("Start:character: {}", GameConstants::activeCharacter);
  if (isMaterial)
    loadMaterial();
  else
    loadObject();
}

// Everything is hidden before one entry is shown, so a number with no matching object leaves no
// hero visible. Number 2 gives k = 1 and shows the second entry; null entries are skipped.
void LoadPlayer::loadObject() {
  for (auto& o : objectsToRender)
    if (o) o->setActive(false);
  const int k = GameConstants::activeCharacter - 1;
  if (k >= 0 && k < static_cast<int>(objectsToRender.size()) && objectsToRender[k])
    objectsToRender[k]->setActive(true);
  else
    engine::log().contentError(describe(), "no hero object for character " +
                                               std::to_string(GameConstants::activeCharacter));
}

void LoadPlayer::loadMaterial() {
  auto* renderer = isSkinMesh ? object().getComponentInChildren<engine::MeshRenderer>(true)
                              : getComponent<engine::MeshRenderer>();
  const int k = GameConstants::activeCharacter - 1;
  // The renderer test must stay first, because the last condition reads its material list. If a
  // check fails, the renderer keeps the materials it had.
  if (!renderer || k < 0 || k >= static_cast<int>(materialToRender.size()) ||
      MaterialLayerNumber < 0 ||
      MaterialLayerNumber >= static_cast<int>(renderer->materials().size())) {
    engine::log().contentError(describe(), "no material slot " +
                                               std::to_string(MaterialLayerNumber) +
                                               " or material for character " +
                                               std::to_string(GameConstants::activeCharacter));
    return;
  }
  // The whole list is copied, one slot is replaced and the list is handed back, so the other slots
  // keep their materials.
  mats = renderer->materials();
  mats[MaterialLayerNumber] = materialToRender[k];
  renderer->setMaterials(mats);
}

void LoadPlayer::reflect(engine::TypeBuilder<LoadPlayer>& t) {
  t.field("isMaterial", &LoadPlayer::isMaterial)
      .field("isSkinMesh", &LoadPlayer::isSkinMesh)
      .field("MaterialLayerNumber", &LoadPlayer::MaterialLayerNumber)
      .field("materialToRender", &LoadPlayer::materialToRender)
      .field("objectsToRender", &LoadPlayer::objectsToRender)
      .field("mats", &LoadPlayer::mats)
      .op("loadObject", &LoadPlayer::loadObject)
      .op("loadMaterial", &LoadPlayer::loadMaterial);
}

SKY_COMPONENT(LoadPlayer)
