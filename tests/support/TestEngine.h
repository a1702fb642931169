#pragma once
// A headless engine for tests: its own empty data folder, the test content
// folder searched before the game's, all registered subsystems, fixed dt 1/60.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TestEngineOptions {
  uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;
  bool withSubsystems = true;
  // A real window (under Xvfb in the suite) with its SDL event pump, at this size; tests
  // check Renderer::window() and skip when no display can be opened.
  bool windowed = false;
  int windowWidth = 640, windowHeight = 360;
  std::filesystem::path contentFirst{};  // a content folder searched before the others
};

class TestEngine {
 public:
  explicit TestEngine(TestEngineOptions options = {});
  // Reuses a data folder (to test what survives a restart).
  TestEngine(const std::filesystem::path& dataDir, TestEngineOptions options = {});

  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  engine::World& world() { return engine_->world(); }
  // The object at `path` (World::findPath). A missing one fails the test, which stops there (an
  // exception the test runner reports) rather than going on with a null object.
  engine::SceneObject& at(const std::string& path);
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs `frames` frames.
  void step(int frames = 1);
  // Runs frames until `seconds` of unscaled time have passed.
  void advance(double seconds);
  // Loads a scene now and runs its first frame; fails the test if it cannot be loaded.
  // The first load starts the engine (start-up calls, then the scene).
  void load(const std::string& scene);

 private:
  void init(const std::filesystem::path& dataDir, const TestEngineOptions& options);
  std::unique_ptr<TempDir> ownDir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  bool started_ = false;
};

// Path of the test content folder.
std::filesystem::path testContent();

}  // namespace testing_support
