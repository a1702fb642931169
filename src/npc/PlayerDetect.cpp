/*
 * Swings a vision ray from side to side and alerts the melee enemy when it strikes the hero. start
 * fixes the two ends of the arc, and update places the ray between them from the clock, then casts
 * it only while it could still find something.
 */
#include "npc/PlayerDetect.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GamePlayManager.h"
#include "npc/EnemyAI.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "state/Tags.h"

float PlayerDetect::pingPong(double s) {
  // Folds s into 0 to 2, also for negative s, before narrowing to float. For s = 3.25, r is 1.25
  // and the result 0.75; the clamp absorbs rounding.
  const double r = std::clamp(s - 2 * std::floor(s / 2), 0.0, 2.0);
  return static_cast<float>(1 - std::abs(r - 1));
}

void PlayerDetect::start() {
  ai_ = object().getComponentInParent<EnemyAI>(true);
  const engine::Vec3 e = transform().eulerAngles();
  // Yaw is left unwrapped so the sweep passes through the starting heading: from 10 degrees it
  // runs 80 to -60, not the long way round.
  pointA = {e.x, e.y + Angle, e.z};
  pointB = {e.x, e.y - Angle, e.z};
}

void PlayerDetect::update() {
  const float p = pingPong(engine().clock().time() * speed);
  transform().setEulerAngles(pointA + (pointB - pointA) * p);
  // An enemy never forgets the hero once it has seen him: the ray has nothing left to find.
  EnemyAI* ai = ai_.get();
  if (ai && ai->playerDetected) return;
  // A ray that cannot reach the hero has nothing to find.
  const engine::SceneObject* hero = ai && ai->gpm ? ai->gpm->player.get() : nullptr;
  // With the defaults the cast is skipped beyond 50 + 5 = 55 units. When the hero is unknown, the
  // ray is cast anyway.
  if (hero &&
      glm::distance(transform().position(), hero->transform().position()) > Range + kReachSlack)
    return;
  auto* physics = engine().subsystem<engine::Physics>();
  if (!physics) return;
  engine::RaycastHit hit;
  if (!physics->raycast(transform().position(), transform().forward(), Range, hit)) return;
  if (!hit.object || !hit.object->compareTag(Tags::Player) || !ai) return;
  ai->changeAnimatorBool(AnimatorParams::PlayerDetected, true);
  ai->playerDetected = true;
}

void PlayerDetect::reflect(engine::TypeBuilder<PlayerDetect>& t) {
  t.field("Angle", &PlayerDetect::Angle)
      .field("speed", &PlayerDetect::speed)
      .field("Range", &PlayerDetect::Range)
      .field("pointA", &PlayerDetect::pointA)
      .field("pointB", &PlayerDetect::pointB);
}

SKY_COMPONENT(PlayerDetect)
