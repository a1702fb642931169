/*
 * Uses the hit count as an index into the icons listed from last to first, and hides the one it
 * finds.
 */
#include "hero/UserHealth.h"

#include "platform/core/SceneObject.h"
#include "state/GameConstants.h"

void UserHealth::changeHealth() {
  const engine::Ref<engine::SceneObject>* byHits[] = {&health5, &health4, &health3, &health2,
                                                      &health1};
  const int hits = GameConstants::hitCount;
  // Counts outside 1 to 5 have no icon. Count 1 hides health5 and count 5 hides health1; a call
  // hides one icon at most, so each count needs its own call.
  if (hits < 1 || hits > 5) return;
  if (const auto& icon = *byHits[hits - 1]) icon->setActive(false);
}

void UserHealth::reflect(engine::TypeBuilder<UserHealth>& t) {
  t.field("health1", &UserHealth::health1)
      .field("health2", &UserHealth::health2)
      .field("health3", &UserHealth::health3)
      .field("health4", &UserHealth::health4)
      .field("health5", &UserHealth::health5)
      .op("changeHealth", &UserHealth::changeHealth);
}

SKY_COMPONENT(UserHealth)
