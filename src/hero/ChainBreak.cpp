/*
 * Fails the level as a lost crate when this object's joint breaks, then logs the force.
 */
#include "hero/ChainBreak.h"

#include "platform/core/Log.h"
#include "state/GameConstants.h"

void ChainBreak::onJointBreak(float breakForce) {
  GameConstants::failLevel(FailCause::CrateLost);
  engine::log().info("chain broke: {}", breakForce);
}

void ChainBreak::reflect(engine::TypeBuilder<ChainBreak>&) {}

SKY_COMPONENT(ChainBreak)
