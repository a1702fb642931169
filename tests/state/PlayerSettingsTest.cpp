// The music and effects volumes, the look speed and the inverted look: shown as stored,
// stored when changed, kept to their ranges, and used by the music, the mixer and the camera.

#include <gtest/gtest.h>

#include <fstream>

#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/PlayerSettings.h"

namespace {

// Reads sliders by path and the music's volume by tag on every call, so no component pointer is
// held while a test loads another scene.
class PlayerSettingsTest : public MenuFixture {
 protected:
  engine::Slider& slider(const std::string& path) { return component<engine::Slider>(path); }
  // Needs a loaded scene with an object tagged Music that has an AudioSource.
  float musicPlaysAt() {
    return engine.world().findWithTag("Music")->getComponent<engine::AudioSource>()->volume;
  }
};

TEST_F(PlayerSettingsTest, TheMusicVolumeIsStoredShownAndPlayedAfterALevel) {
  engine.load("MainMenu");
  EXPECT_FLOAT_EQ(slider("Canvas/MusicCard/Music").getValue(), 0.5f) << "a new player's";
  slider("Canvas/MusicCard/Music").setValue(0.2f);  // as a drag of the slider sets it
  // Volumes are stored as whole percent, so 0.2 becomes 20. The fallback of -1 would show that the
  // key was missing.
  EXPECT_EQ(engine->settings().getInt("musicVolume", -1), 20);
  EXPECT_FLOAT_EQ(musicPlaysAt(), 0.2f);
  GameConstants::activeLevel = 1;
  engine.load("GamePlay");
  // The level plays the music at 0.6 of the stored volume: 0.2 gives 0.12.
  EXPECT_NEAR(musicPlaysAt(), 0.12f, 1e-5) << "quieter in play, in step with the choice";
  engine.load("MainMenu");
  EXPECT_FLOAT_EQ(musicPlaysAt(), 0.2f);
  // Two sliders show the same setting, and both must follow the stored value after the scene is
  // loaded again.
  for (const char* path : {"Canvas/MusicCard/Music", "Panels/Sound/Card/Music"})
    EXPECT_FLOAT_EQ(slider(path).getValue(), 0.2f) << path << " shows what is stored";
}

TEST_F(PlayerSettingsTest, TheEffectsVolumeLookSpeedAndInvertAreStoredAndShown) {
  engine.load("MainMenu");
  click("Canvas/SoundButton");
  engine.step(2);
  slider("Panels/Sound/Card/Effects").setValue(0.4f);
  slider("Panels/Sound/Card/Look").setValue(3.0f);
  click("Panels/Sound/Card/Invert");
  auto& settings = engine->settings();
  EXPECT_EQ(settings.getInt("effectsVolume", -1), 40);
  // The look speed is stored in hundredths as well, but can exceed 100: 3.0 becomes 300.
  EXPECT_EQ(settings.getInt("lookSpeed", -1), 300);
  EXPECT_EQ(settings.getInt("invertY", -1), 1);
  EXPECT_FLOAT_EQ(engine->subsystem<engine::AudioSystem>()->effectsVolume(), 0.4f);
  EXPECT_EQ(component<engine::Text>("Panels/Sound/Card/Invert/Label").text, "Invert look: ON");
  // Loading the menu again makes the sliders take their values from the settings, not from what
  // was dragged.
  engine.load("MainMenu");
  click("Canvas/SoundButton");
  engine.step(2);
  EXPECT_FLOAT_EQ(slider("Panels/Sound/Card/Effects").getValue(), 0.4f);
  EXPECT_FLOAT_EQ(slider("Panels/Sound/Card/Look").getValue(), 3.0f);
}

TEST(PlayerSettingsRangesTest, StoredValuesOutsideTheirRangesTakeTheirDefaults) {
  testing_support::TempDir dir;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before Settings reads it.
  std::ofstream(dir.path() / "settings.json")
      << R"({"musicVolume": 250, "effectsVolume": -3, "lookSpeed": 5, "invertY": 2})";
  const engine::Settings s(dir.path());
  // Comparing the whole map also proves that no other key appears. Each bad value falls back to
  // its default and is not clamped: 250 gives 50, not 100.
  EXPECT_EQ(s.all(),
            (std::map<std::string, int>{
                {"musicVolume", 50}, {"effectsVolume", 100}, {"lookSpeed", 100}, {"invertY", 0}}));
}

}  // namespace
