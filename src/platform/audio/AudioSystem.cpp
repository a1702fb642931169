/*
 * Each frame, works out how many stereo frames are due, sets the gains of every registered
 * source's voice, mixes the voices into one block and passes it to the card and the capture buffer
 * when those are in use. Sources and listeners are plain pointers, not owned, and must be removed
 * before they die.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"

namespace engine {

// The cache folder is passed on only with a device, so a silent run leaves the clip files alone.
AudioSystem::AudioSystem(bool withDevice, std::filesystem::path clipCache)
    : clips_(kSampleRate, withDevice ? std::move(clipCache) : std::filesystem::path{}) {
  if (!withDevice) return;
  clips_.prepareAll();  // alongside the first scene's loading, not when a scene first plays them
  std::string error;
  device_ = AudioDevice::open(kSampleRate, &error);
  if (!device_) log().info("no sound card ({}); sound is mixed silently", error);
}

void AudioSystem::setCapture(bool capture) {
  // Switching capture off discards the recording, so read captured() first.
  capture_ = capture;
  if (!capture) captured_.clear();
}

void AudioSystem::addSource(AudioSource* s) {
  // A source listed twice would have its voice handed to the mixer twice in one block.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::removeSource(AudioSource* s) {
  std::erase(sources_, s);
}

void AudioSystem::addListener(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
    listeners_.push_back(l);
}

void AudioSystem::removeListener(AudioListener* l) {
  std::erase(listeners_, l);
}

int AudioSystem::framesToMix(float dt) {
  if (device_) {  // keep the card's queue a little ahead of what it plays
    // The target is about 3840 frames: with 3000 still queued, 840 are mixed, and with a fuller
    // queue none.
    const int target = static_cast<int>(kQueueAheadSeconds * kSampleRate);
    return std::max(0, target - device_->queuedFrames());
  }
  // Carries the fraction of a frame over, so the silent device keeps time: steps of 1/256 s are
  // 187.5 frames each and give 187, then 188.
  pendingFrames_ += double(dt) * kSampleRate;
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  return frames;
}

void AudioSystem::updateGains() {
  const AudioListener* listener = listeners_.empty() ? nullptr : listeners_.front();
  for (AudioSource* s : sources_) {
    Voice& v = s->voice();
    // Copied before each mix, so changes to the fields reach a sound that is already playing.
    v.loop = s->loop;
    v.pitch = s->pitch;
    const float gain =
        s->mute ? 0.0f : std::max(0.0f, s->volume) * (s->music ? 1.0f : effectsVolume_);
    float left = gain, right = gain;
    const float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
    if (listener && blend > 0) {
      const Transform& ear = listener->transform();
      const Vec3 offset = s->transform().position() - ear.position();
      const float distance = glm::length(offset);
      const float near = std::max(0.0f, s->minDistance);
      // Equal or reversed distances would make the fade divide by zero or run backwards; with both
      // at 5, far becomes 5.001.
      const float far = std::max(near + 1e-3f, s->maxDistance);
      // Linear: with distances 1 and 50, a source 25.5 away gets 1 - 24.5 / 49 = 0.5.
      const float fade = std::clamp(1.0f - (distance - near) / (far - near), 0.0f, 1.0f);
      // From -1 (left) to 1 (right); a source right on the listener has no direction and stays
      // centred.
      const float pan = distance > 1e-4f ? glm::dot(offset / distance, ear.right()) : 0.0f;
      // Panning only lowers the far ear: a pan of 0.5 gives left 0.5 and right 1.
      const float placedLeft = gain * fade * std::min(1.0f, 1.0f - pan);
      const float placedRight = gain * fade * std::min(1.0f, 1.0f + pan);
      left = gain + (placedLeft - gain) * blend;
      right = gain + (placedRight - gain) * blend;
    }
    v.gainLeft = left;
    v.gainRight = right;
  }
}

void AudioSystem::setEffectsVolume(float volume) {
  // Clamping would let NaN through to every effect's gain, so a value that isn't finite counts as
  // full volume.
  effectsVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void AudioSystem::afterLateUpdate(Engine& engine) {
  const int frames = framesToMix(engine.clock().unscaledDeltaTime());
  // Done before the early return, so lastBlock() is empty, not stale, in a frame with nothing due.
  block_.assign(2 * static_cast<size_t>(frames), 0.0f);
  if (frames == 0) return;
  updateGains();
  std::vector<Voice*> voices;
  voices.reserve(sources_.size());
  for (AudioSource* s : sources_) voices.push_back(&s->voice());
  mixer_.mix(voices, block_.data(), frames);
  // Silent while the player is away; the sounds go on, so the music is where it would be.
  if (engine.applicationPaused()) std::fill(block_.begin(), block_.end(), 0.0f);
  if (device_) device_->queue(block_.data(), frames);
  if (capture_) {
    // Counts single samples, two per frame: 5,760,000 in all. Once full, the start is kept and
    // newer sound dropped.
    const size_t cap = static_cast<size_t>(2 * kMaxCaptureSeconds * kSampleRate);
    const size_t room = cap > captured_.size() ? cap - captured_.size() : 0;
    captured_.insert(captured_.end(), block_.begin(),
                     block_.begin() + std::min(room, block_.size()));
  }
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderAudio, [](const engine::EngineOptions& o) {
  // An empty data folder stays empty here; appending "clips" would give a path relative to the
  // working directory and turn the cache on.
  return std::make_unique<engine::AudioSystem>(
      !o.headless, o.dataDir.empty() ? std::filesystem::path{} : o.dataDir / "clips");
})
