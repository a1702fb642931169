// skyguard: the game. See --help and README.md.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/AutomationLoop.h"
#include "app/ContentFolder.h"
#include "app/Options.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StopSignals.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/AnalyticsReport.h"

namespace {

// One frame at the measured real time, capped so a stall does not jump the game.
bool realTimeFrame(engine::Engine& engine) {
  using Clock = std::chrono::steady_clock;
  // Set on the first call, so start-up time is not counted and the first frame measures about
  // zero. Under runAutomation, time spent answering requests between two frames does count, up to
  // the cap: after a pause of 2 s the game moves on by 0.1 s.
  static Clock::time_point last = Clock::now();
  const auto now = Clock::now();
  float dt = std::chrono::duration<float>(now - last).count();
  last = now;
  if (dt > 0.1f) dt = 0.1f;
  engine.frame(dt);
  return !engine.isShutDown();
}

int runHeadless(engine::Engine& engine, const Options& o) {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  // A negative count, the default, runs until the engine shuts down or a signal comes; 0 runs no
  // frame at all.
  for (long long i = 0;
       !engine.isShutDown() && !engine::stopSignal() && (o.frames < 0 || i < o.frames); ++i) {
    engine.frame();
    if (o.frames < 0) {  // paced like a running game; a fixed frame count runs flat out
      // The deadline grows from the previous deadline, not from the current time, so a slow frame
      // is made up by shorter waits after it. A deadline already past does not wait.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(o.dt));
      std::this_thread::sleep_until(next);
    }
  }
  engine.shutdown();
  return 0;
}

// Needs the data folder only, no engine or display. The text is printed before the page is
// written, so it is still there when writing the page fails and the result is 1.
int printAnalyticsReport(const Options& o) {
  const auto dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  if (std::error_code ec; !std::filesystem::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "skyguard: --analytics-report: there is no data folder %s\n",
                 dataDir.c_str());
    return 1;
  }
  const auto report = engine::sdk::AnalyticsReport::fromDataDir(dataDir);
  std::fputs(report.text().c_str(), stdout);
  if (!o.reportHtml.empty()) {
    if (std::string error = engine::writeFileAtomically(o.reportHtml, report.html());
        !error.empty()) {
      std::fprintf(stderr, "skyguard: cannot write %s: %s\n", o.reportHtml.c_str(), error.c_str());
      return 1;
    }
    std::printf("Report page: %s\n", o.reportHtml.c_str());
  }
  return 0;
}

// The --adconfig text: JSON itself when it starts with '{', else a file holding it.
std::string applyAdConfig(engine::Engine& engine, const std::string& text) {
  std::string json = text;
  // front() needs a non-empty text, which main and setAdConfig see to. Only the very first
  // character decides: with a space before the '{' the text is taken as a file name.
  if (json.front() != '{') {
    std::error_code ec;
    // Tested apart from the read so that a folder gets a message of its own.
    if (std::filesystem::is_directory(text, ec)) return text + " is a folder, not a file";
    if (!engine::readFile(text, json)) return "cannot read " + text;
  }
  // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
  const auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  auto* ads = engine.subsystem<engine::sdk::AdService>();
  // Without an ad service there is nothing to configure, which counts as success.
  return ads ? ads->configure(j) : std::string();
}

}  // namespace

// Exit codes: 2 when the options, display, content folder, ad configuration or window fail, 1 when
// the report or the first scene fails, and 128 plus the signal number after a stop signal, so 130
// for SIGINT (2).
int main(int argc, char** argv) {
  std::string error;
  auto parsed = parseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "skyguard: %s (skyguard --help lists the options)\n", error.c_str());
    return 2;
  }
  Options o = *parsed;
  if (o.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("skyguard %s\n", SKYGUARD_VERSION);
    return 0;
  }
  // Comes before the display check, so a report can be printed on a machine without a screen.
  if (o.analyticsReport) return printAnalyticsReport(o);
  if (!o.headless) {
    if (std::string problem = engine::Window::chooseDisplay(); !problem.empty()) {
      std::fprintf(stderr,
                   "skyguard: no display found (%s).\n"
                   "Run it without a window:  skyguard --headless   (add --automation to drive it "
                   "from standard input)\n",
                   problem.c_str());
      return 2;
    }
  }
  // Done before the engine is built; the loops below test for a signal ahead of each frame, so one
  // that arrives during start-up still ends in an orderly shutdown.
  engine::catchStopSignals();

  const auto content = findContentFolder(error);
  if (!content) {
    std::fprintf(stderr, "skyguard: %s\n", error.c_str());
    return 2;
  }

  engine::EngineOptions eo;
  eo.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  // The order matters: --content promises a search before the built-in folder, so it goes in
  // first.
  if (!o.extraContent.empty()) eo.contentRoots.push_back(o.extraContent);
  eo.contentRoots.push_back(*content);
  eo.seed = o.seed;
  eo.headless = o.headless;
  eo.frameTime = o.dt;
  eo.windowTitle = "Skyguard";
  eo.windowIcon = "icons/skyguard-64.png";
  eo.windowWidth = o.windowWidth;
  eo.windowHeight = o.windowHeight;
  eo.fullscreen = o.fullscreen;
  eo.quality = o.quality;

  engine::Engine engine(eo);
  engine.app().setInternetReachable(!o.offline);
  // Must come before the AdService and Renderer lookups below, which find only subsystems already
  // added.
  engine::addRegisteredSubsystems(engine);
  if (!o.adConfig.empty()) {
    if (std::string error = applyAdConfig(engine, o.adConfig); !error.empty()) {
      std::fprintf(stderr, "skyguard: --adconfig: %s\n", error.c_str());
      return 2;
    }
  }
  // A display that was found does not prove that a window opened, so this is checked before the
  // scene starts.
  if (!o.headless) {
    auto* renderer = engine.subsystem<engine::Renderer>();
    if (!renderer || !renderer->window()) {
      std::fprintf(
          stderr,
          "skyguard: cannot open a window: %s\nRun it without a window:  skyguard --headless\n",
          renderer ? renderer->windowError().c_str() : "no renderer");
      return 2;
    }
  }
  if (!engine.start(o.scene)) {
    std::fprintf(stderr, "skyguard: %s\n", engine.scenes().lastError().c_str());
    return 1;
  }
  int code = 0;
  // Automation is tested first, so with both flags runHeadless is not used and --frames has no
  // effect.
  if (o.automation) {
    code = runAutomation(engine, o.headless, realTimeFrame, o.record);
  } else if (o.headless) {
    code = runHeadless(engine, o);
  } else {
    // The frame runs inside the condition, so the body stays empty.
    while (!engine::stopSignal() && realTimeFrame(engine)) {
    }
    engine.shutdown();
  }
  // Stopped by a signal: quit as above, then say so the way a shell expects.
  return engine::stopSignal() ? 128 + engine::stopSignal() : code;
}
