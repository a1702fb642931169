#pragma once
// Mixes every playing AudioSource once a frame (after lateUpdate) and sends the
// block to the sound card. Headless, or when no card can be opened, the same
// mixing runs into a silent device whose output can be read back. With a
// window (not headless) the recipes' clips are made on a worker from start-up,
// and kept in the data folder ("clips/", ClipCache) for the next start.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Subsystem.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public Subsystem {
 public:
  static constexpr int kSampleRate = 48000;
  // With a card: how far ahead of playback the queue is kept filled.
  static constexpr float kQueueAheadSeconds = 0.08f;
  // Capture keeps at most this much sound.
  static constexpr float kMaxCaptureSeconds = 60.0f;

  // `withDevice` false: the silent device. With a device the recipes' clips are made
  // ahead, and kept in `clipCache` if that is not empty.
  explicit AudioSystem(bool withDevice, std::filesystem::path clipCache = {});

  ClipLibrary& clips() { return clips_; }
  bool hasDevice() const { return device_ != nullptr; }

  // The block mixed in the latest frame, stereo interleaved (left, right).
  const std::vector<float>& lastBlock() const { return block_; }
  // From now on keeps everything mixed (capped), for tests and recordings.
  void setCapture(bool capture);
  const std::vector<float>& captured() const { return captured_; }

  // How many times each clip was started (AudioSource::play), by name, with or without a card.
  const std::map<std::string, int>& plays() const { return plays_; }
  void countPlay(const std::string& clip) { ++plays_[clip]; }

  void afterLateUpdate(Engine& engine) override;

  // A gain on every source but music (AudioSource::music), 0 to 1.
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }

  // Kept by sources and listeners while they are active and enabled.
  void addSource(AudioSource* source);
  void removeSource(AudioSource* source);
  void addListener(AudioListener* listener);
  void removeListener(AudioListener* listener);

 private:
  int framesToMix(float dt);
  void updateGains();

  ClipLibrary clips_;
  Mixer mixer_{kSampleRate};
  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<float> block_;
  std::vector<float> captured_;
  std::map<std::string, int> plays_;
  bool capture_ = false;
  double pendingFrames_ = 0;
  float effectsVolume_ = 1;
};

}  // namespace engine
