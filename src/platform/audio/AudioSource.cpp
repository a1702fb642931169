/*
 * Turns play, stop, pause and unpause requests into state on one Voice, which the audio system
 * reads when it mixes. Enabling registers the source with that system; disabling silences it and
 * takes it off the list. `paused_` tells a held voice from a stopped one, as `playing` is false
 * for both.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  auto* audio = engine().subsystem<AudioSystem>();
  if (!audio) return;
  const AudioClip* c = clip.empty() ? nullptr : audio->clips().get(clip);
  // A name that isn't found leaves the voice untouched, so a clip already playing goes on.
  if (!c) {
    log().contentError(describe(), clip.empty()
                                       ? std::string("clip: no clip set")
                                       : fmt::format("clip: no sound called \"{}\" (made ones: {})",
                                                     clip, fmt::join(soundRecipeNames(), ", ")));
    return;
  }
  audio->countPlay(clip);
  // The voice holds the clip itself, not its name: changing `clip` while it plays takes effect at
  // the next play().
  voice_.clip = c;
  voice_.position = 0;
  voice_.playing = true;
  paused_ = false;
}

void AudioSource::stop() {
  voice_.playing = false;
  voice_.position = 0;
  paused_ = false;
}

void AudioSource::pause() {
  // Without this, pausing a stopped source would set `paused_`, and a later unPause() would start
  // it.
  if (!voice_.playing) return;
  voice_.playing = false;
  paused_ = true;
}

void AudioSource::unPause() {
  if (!paused_ || !isActiveAndEnabled()) return;
  voice_.playing = true;
  paused_ = false;
}

void AudioSource::onEnable() {
  if (auto* audio = engine().subsystem<AudioSystem>()) audio->addSource(this);
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  // Clears the position and `paused_` too, so a source enabled again cannot go on where it was.
  stop();
  if (auto* audio = engine().subsystem<AudioSystem>()) audio->removeSource(this);
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("music", &AudioSource::music)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop)
      .op("pause", &AudioSource::pause)
      .op("unPause", &AudioSource::unPause)
      .op("isPlaying", &AudioSource::isPlaying)
      .op("setVolume", &AudioSource::setVolume);
}

}  // namespace engine

SKY_COMPONENT(engine::AudioSource)
