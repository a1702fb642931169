/*
 * Puts the listener on the audio system's list when enabled and takes it off when disabled;
 * without an audio system neither does anything.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace engine {

void AudioListener::onEnable() {
  if (auto* audio = engine().subsystem<AudioSystem>()) audio->addListener(this);
}

void AudioListener::onDisable() {
  if (auto* audio = engine().subsystem<AudioSystem>()) audio->removeListener(this);
}

}  // namespace engine

SKY_COMPONENT(engine::AudioListener)
