#pragma once
// The keeper of the background music: the first scene that holds one keeps it
// across every scene change; copies placed in later scenes remove themselves,
// so the music plays on without restarting. The music is the AudioSource on
// the keeper's object.

#include "platform/core/TypeInfo.h"

class BgSoundController : public engine::Component {
 public:
  static inline engine::Ref<BgSoundController> instance;
  static BgSoundController* Instance() { return instance.get(); }

  void awake() override;

  static void reflect(engine::TypeBuilder<BgSoundController>& t);
};
