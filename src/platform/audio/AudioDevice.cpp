/*
 * Opens SDL's default output in queue mode and feeds it stereo blocks. Each open device holds one
 * count of SDL's audio subsystem, which the destructor gives back after closing it; a failed open
 * gives it back at once.
 */
#include "platform/audio/AudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::open(int sampleRate, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queue mode
  // The last 0 allows no change of format, so SDL converts if the hardware differs and queue() can
  // rely on float stereo.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  device->id_ = id;
  // SDL opens devices paused; without this the queue would never play.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::queuedFrames() const {
  // A stereo frame is two floats, 8 bytes, so 8192 queued bytes are 1024 frames.
  return static_cast<int>(SDL_GetQueuedAudioSize(id_) / (2 * sizeof(float)));
}

void AudioDevice::queue(const float* stereo, int frames) {
  SDL_QueueAudio(id_, stereo, static_cast<Uint32>(frames * 2 * sizeof(float)));
}

}  // namespace engine
