/*
 * Converts the player's choices between the factors callers use and the whole percentages kept in
 * the settings. Reads divide by 100 and fall back to a default; writes go through one helper that
 * rounds, clamps and saves, except the invert flag, which is kept as 0 or 1.
 */
#include "state/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "state/GameConstants.h"

namespace {

float percent(engine::Settings& settings, const std::string& key, int fallback) {
  return static_cast<float>(settings.getInt(key, fallback)) / 100.0f;
}

bool store(engine::Settings& settings, const std::string& key, float factor, int lo, int hi) {
  // NaN and infinity have no meaningful integer value, so they are refused before the rounding.
  if (!std::isfinite(factor)) return false;
  // A look speed of 5.0 becomes 500 and is stored as 400; 0.1 becomes 10 and is stored as 25.
  const int value = std::clamp(static_cast<int>(std::lround(factor * 100.0f)), lo, hi);
  if (!settings.setInt(key, value)) return false;
  settings.save();
  return true;
}

}  // namespace

float PlayerSettings::musicVolume(engine::Settings& settings) {
  return percent(settings, GameConstants::musicVolume, kDefaultMusicPercent);
}
float PlayerSettings::effectsVolume(engine::Settings& settings) {
  return percent(settings, GameConstants::effectsVolume, kDefaultEffectsPercent);
}
float PlayerSettings::lookSpeed(engine::Settings& settings) {
  return percent(settings, GameConstants::lookSpeed, kDefaultLookPercent);
}
bool PlayerSettings::invertY(engine::Settings& settings) {
  // A missing key, or a value other than 1, reads as not inverted.
  return settings.getInt(GameConstants::invertY, 0) == 1;
}

bool PlayerSettings::setMusicVolume(engine::Settings& settings, float volume) {
  return store(settings, GameConstants::musicVolume, volume, 0, 100);
}
bool PlayerSettings::setEffectsVolume(engine::Settings& settings, float volume) {
  return store(settings, GameConstants::effectsVolume, volume, 0, 100);
}
bool PlayerSettings::setLookSpeed(engine::Settings& settings, float speed) {
  return store(settings, GameConstants::lookSpeed, speed, kMinLookPercent, kMaxLookPercent);
}
bool PlayerSettings::setInvertY(engine::Settings& settings, bool invert) {
  if (!settings.setInt(GameConstants::invertY, invert ? 1 : 0)) return false;
  settings.save();
  return true;
}

// setEffectsVolume only stores the value; this hands it to the audio system, and does nothing when
// the engine has none.
void PlayerSettings::applyEffectsVolume(engine::Engine& engine) {
  if (auto* audio = engine.subsystem<engine::AudioSystem>())
    audio->setEffectsVolume(effectsVolume(engine.settings()));
}
