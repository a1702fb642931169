#pragma once
// Points every direction arrow of the gameplay controller at this object when it starts.

#include "platform/core/TypeInfo.h"

class GamePlayManager;

class LookAtMe : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;

  void start() override;

  // Sets the target of the arrows (all, or only the first) to `target`.
  static void pointArrows(GamePlayManager* gpm, engine::SceneObject& target,
                          bool firstOnly = false);

  static void reflect(engine::TypeBuilder<LookAtMe>& t);
};
