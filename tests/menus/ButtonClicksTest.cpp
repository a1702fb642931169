// Every button clicks: one click sound per press, whatever the button does.

#include <gtest/gtest.h>

#include <string>

#include "menus/MenuFixture.h"
#include "platform/audio/AudioSystem.h"

namespace {

class ButtonClicksTest : public MenuFixture {
 protected:
  int clicks() {
    const auto& plays = engine->subsystem<engine::AudioSystem>()->plays();
    const auto it = plays.find("click");
    return it == plays.end() ? 0 : it->second;
  }
  // Presses `path` in the scene as it stands and counts the clicks heard.
  int clicksOf(const std::string& path) {
    const int before = clicks();
    click(path);
    engine.step(1);
    return clicks() - before;
  }
};

TEST_F(ButtonClicksTest, EachPressOfAnyButtonClicksOnce) {
  struct Press {
    const char* scene;  // loaded first when set
    const char* button;
  };
  for (const Press& p :
       {Press{"MainMenu", "Canvas/SoundButton"}, Press{nullptr, "Panels/Sound/Card/Graphics/Low"},
        Press{nullptr, "Panels/Sound/Card/Done"}, Press{nullptr, "Canvas/Heroes"}}) {
    SCOPED_TRACE(p.button);
    if (p.scene) engine.load(p.scene);
    EXPECT_EQ(clicksOf(p.button), 1);
  }
}

}  // namespace
