#pragma once
// The sound card, through SDL's audio queue: the mixer pushes finished stereo
// blocks from the main thread, so there is no audio callback and no locking.

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class AudioDevice {
 public:
  // Opens the default output for 32-bit float stereo; nullptr (and `error`) when none.
  static std::unique_ptr<AudioDevice> open(int sampleRate, std::string* error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Frames waiting to be played.
  int queuedFrames() const;
  void queue(const float* stereo, int frames);

 private:
  AudioDevice() = default;
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace engine
