#pragma once
// The ears of the scene (usually on the camera). Placed sounds are heard from
// the first active listener; without one every sound is heard unplaced.

#include "platform/core/TypeInfo.h"

namespace engine {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
