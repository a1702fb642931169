// The window carries its application's icon; an icon that cannot be read leaves a window without
// one and a warning, never a failed start. Skipped when no display can be opened.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

TEST(WindowIconTest, ThePngGivenIsTheWindowsIcon) {
  testing_support::TempDir dir;
  const auto broken = dir.path() / "broken.png";
  std::ofstream(broken) << "not a picture";
  struct Case {
    std::filesystem::path icon;
    bool shown;
  };
  const Case cases[] = {
      {std::filesystem::path(SKYGUARD_CONTENT_DIR) / "icons/skyguard-64.png", true},
      {broken, false},
      {dir.path() / "missing.png", false}};
  for (const Case& c : cases) {
    WindowConfig config;
    config.title = "icon";
    config.icon = c.icon;
    std::string error;
    const size_t logged = log().total();
    auto window = Window::open(config, &error);
    if (!window) GTEST_SKIP() << "no display: " << error;
    EXPECT_EQ(window->hasIcon(), c.shown) << c.icon;
    EXPECT_EQ(log().find("cannot read the window icon", logged) >= 0, !c.shown) << c.icon;
  }
}

}  // namespace
