/*
 * Builds an engine over a data folder and runs it frame by frame for a test. Both constructors go
 * through init(), which creates the engine but does not start it; the first load() does that, and
 * later ones change scene on the running engine. advance() and load() run their frames through
 * step().
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/SubsystemRegistry.h"
#include "platform/core/World.h"

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp writes the unique name over the X's, so the pattern has to be a mutable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "skyguard-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path testContent() {
  return SKYGUARD_TEST_CONTENT;
}

// ownDir_ is declared before engine_, so the engine is destroyed before its folder is removed.
TestEngine::TestEngine(TestEngineOptions options) : ownDir_(std::make_unique<TempDir>()) {
  init(ownDir_->path(), options);
}

TestEngine::TestEngine(const std::filesystem::path& dataDir, TestEngineOptions options) {
  init(dataDir, options);
}

void TestEngine::init(const std::filesystem::path& dataDir, const TestEngineOptions& options) {
  dataDir_ = dataDir;
  engine::EngineOptions o;
  o.dataDir = dataDir_;
  o.contentRoots = {testContent(), SKYGUARD_CONTENT_DIR};
  if (!options.contentFirst.empty())
    o.contentRoots.insert(o.contentRoots.begin(), options.contentFirst);
  o.seed = options.seed;
  o.frameTime = options.frameTime;
  if (options.windowed) {
    o.headless = false;
    o.windowWidth = options.windowWidth;
    o.windowHeight = options.windowHeight;
    o.fullscreen = 0;
  }
  engine_ = std::make_unique<engine::Engine>(o);
  if (options.withSubsystems) engine::addRegisteredSubsystems(*engine_);
}

engine::SceneObject& TestEngine::at(const std::string& path) {
  if (engine::SceneObject* o = engine_->world().findPath(path)) return *o;
  ADD_FAILURE() << "no object at " << path;
  throw std::runtime_error("no object at " + path);
}

void TestEngine::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->frame();
}

void TestEngine::advance(double seconds) {
  // Rounds up to whole frames, with a small tolerance for division error: a quotient of 30.6 gives
  // 31 frames, but 30.0000005 gives 30.
  const int frames = static_cast<int>(std::ceil(seconds / engine_->options().frameTime - 1e-6));
  step(frames);
}

void TestEngine::load(const std::string& scene) {
  if (!started_) {  // the first load starts the engine, as the application does
    started_ = true;
    // A failed assertion returns from load() only, before the frame below; the calling test
    // carries on unless it checks.
    ASSERT_TRUE(engine_->start(scene)) << engine_->scenes().lastError();
  } else {
    std::string error;
    ASSERT_TRUE(engine_->scenes().loadNow(scene, &error)) << error;
  }
  step(1);
}

}  // namespace testing_support
