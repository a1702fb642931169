#pragma once
// The player's own choices kept in the stored settings, as whole percentages: the music and
// effects volumes, the look speed and whether looking up and down is inverted. Their keys and
// ranges are with the others (GameConstants, StoredSettingRanges.cpp).

namespace engine {
class Engine;
class Settings;
}  // namespace engine

class PlayerSettings {
 public:
  static constexpr int kDefaultMusicPercent = 50;
  static constexpr int kDefaultEffectsPercent = 100;
  static constexpr int kDefaultLookPercent = 100;
  static constexpr int kMinLookPercent = 25, kMaxLookPercent = 400;

  // Volumes and the look speed as factors (percent / 100).
  static float musicVolume(engine::Settings& settings);
  static float effectsVolume(engine::Settings& settings);
  static float lookSpeed(engine::Settings& settings);
  static bool invertY(engine::Settings& settings);

  // Store a choice (clamped to its range) and save; false when the store refused it.
  static bool setMusicVolume(engine::Settings& settings, float volume);
  static bool setEffectsVolume(engine::Settings& settings, float volume);
  static bool setLookSpeed(engine::Settings& settings, float speed);
  static bool setInvertY(engine::Settings& settings, bool invert);

  // The stored effects volume given to every sound but the music.
  static void applyEffectsVolume(engine::Engine& engine);
};
