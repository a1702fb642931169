#pragma once
// Plays one clip at a time: "clip" names a sound made from a recipe (see
// SoundRecipes.h) or one added to the audio system's library. With
// `spatialBlend` 1 the sound is placed at the object and heard through the
// listener (fading from `minDistance` to silence at `maxDistance`, panned left
// or right); with 0 it is heard the same everywhere.

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 50;
  // Music is left out of the effects volume (AudioSystem::setEffectsVolume).
  bool music = false;

  // Starts the clip from its beginning. Nothing happens while the object is hidden.
  void play();
  void stop();
  // Holds the position; play() starts over, unPause() goes on.
  void pause();
  void unPause();
  bool isPlaying() { return voice_.playing; }
  void setVolume(float v) { volume = v; }

  void onEnable() override;
  void onDisable() override;

  // For the audio system.
  Voice& voice() { return voice_; }

  static void reflect(TypeBuilder<AudioSource>& t);

 private:
  Voice voice_;
  bool paused_ = false;
};

}  // namespace engine
