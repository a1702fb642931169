#pragma once
// A chain that must hold: when its joint breaks the level fails.

#include "platform/core/TypeInfo.h"

class ChainBreak : public engine::Component {
 public:
  void onJointBreak(float breakForce) override;

  static void reflect(engine::TypeBuilder<ChainBreak>& t);
};
