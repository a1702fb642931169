/*
 * Checks which addresses openURL accepts and that quitting is announced a single time. The address
 * test needs just a bare AppServices, while the quit test runs a whole engine through quit, a
 * frame and shutdown.
 */
#include <gtest/gtest.h>

#include "platform/core/AppServices.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

TEST(AppServicesTest, OpensOnlyWebAddressesAndRecordsThemWhenHeadless) {
  const std::pair<const char*, bool> cases[] = {
      {"https://store.skyguard.example/apps/details?id=com.skyguard.game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/x", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--rm", false},
      {"; rm -rf ~", false},
      {"", false},
  };
  AppServices app;
  // Counted from the table, so the size check below also shows that refused addresses leave no
  // record.
  size_t accepted = 0;
  for (auto& [url, ok] : cases) {
    EXPECT_EQ(app.openURL(url), ok) << url;
    if (ok) ++accepted;
  }
  ASSERT_EQ(app.openedUrls().size(), accepted);
  EXPECT_EQ(app.openedUrls().front(), cases[0].first);
}

TEST(AppServicesTest, QuitRunsTheQuittingPathOnce) {
  struct Quitter : Component {
    int told = 0;
    void onApplicationQuit() override { ++told; }
  };
  testing_support::TestEngine engine{{.withSubsystems = false}};
  auto* q = engine.world().create("q").addComponent<Quitter>();
  int listened = 0;
  engine->app().addQuitListener([&] { ++listened; });
  engine->app().quit();
  engine.step(1);
  // Shutting down after the quit has been handled must not tell the component or the listener
  // again: both counts stay at 1.
  engine->shutdown();
  EXPECT_TRUE(engine->isShutDown());
  EXPECT_EQ(q->told, 1);
  EXPECT_EQ(listened, 1);
}

}  // namespace
