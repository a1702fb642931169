/*
 * Hands a target object to the MyLookAt of each arrow the gameplay controller lists. It does so
 * for its own object on start, and DestinationPoint calls the static part for mission places.
 */
#include "cameras/LookAtMe.h"

#include "cameras/MyLookAt.h"
#include "gameplay/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void LookAtMe::pointArrows(GamePlayManager* gpm, engine::SceneObject& target, bool firstOnly) {
  if (!gpm) return;
  for (auto& arrow : gpm->arrow) {
    if (!arrow) continue;
    if (auto* look = arrow->getComponent<MyLookAt>())
      look->target = &target;
    else
      engine::log().contentError(arrow->path(), "a direction arrow needs a MyLookAt");
    // Empty slots are skipped before this test, so firstOnly means the first arrow that is set.
    if (firstOnly) break;
  }
}

void LookAtMe::start() {
  if (!gpm) {
    engine::log().contentError(describe(), "gpm is not set");
    return;
  }
  pointArrows(gpm.get(), object());
}

void LookAtMe::reflect(engine::TypeBuilder<LookAtMe>& t) {
  t.field("gpm", &LookAtMe::gpm);
}

SKY_COMPONENT(LookAtMe)
