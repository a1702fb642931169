// Clips made ahead on a worker thread: the same samples as made on demand, none
// made on the caller's thread, and one still in the making is waited for.

#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SoundSynthesis.h"

namespace {

std::mutex madeMutex;
std::vector<std::thread::id> madeOn;  // the threads the slow recipe ran on
std::atomic<bool> holdSlowRecipe{false};

void slowTone(std::vector<float>& out, int rate) {
  {
    std::lock_guard lock(madeMutex);
    madeOn.push_back(std::this_thread::get_id());
  }
  while (holdSlowRecipe) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine::render(out, rate, 0.5f, [](float t) { return std::sin(engine::kTwoPi * 220 * t); });
}

std::vector<engine::NamedSoundRecipe> preparedRecipes() {
  return {{"PreparedTone", slowTone}};
}
SKY_SOUND_RECIPES(preparedRecipes)

TEST(ClipLibrary, PreparedClipsAreMadeOffTheCallersThreadAndWaitedFor) {
  madeOn.clear();
  holdSlowRecipe = true;
  engine::ClipLibrary clips(8000);
  clips.prepareAll();
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holdSlowRecipe = false;
  });
  const engine::AudioClip* clip = clips.get("PreparedTone");  // waits for the worker
  release.join();
  ASSERT_NE(clip, nullptr);
  const auto onDemand = engine::synthesizeClip("PreparedTone", 8000);
  EXPECT_EQ(clip->samples, onDemand->samples);
  EXPECT_EQ(clips.get("PreparedTone"), clip);
  std::lock_guard lock(madeMutex);
  ASSERT_EQ(madeOn.size(), 2u) << "once on the worker, once on demand above";
  EXPECT_NE(madeOn[0], std::this_thread::get_id());
}

TEST(ClipLibrary, ALibraryGoneBeforeItsWorkerFinishesLeavesCleanly) {
  holdSlowRecipe = false;
  for (int i = 0; i < 3; ++i) {
    engine::ClipLibrary clips(8000);
    clips.prepareAll();
  }
  engine::ClipLibrary clips(8000);
  clips.prepareAll();
  EXPECT_EQ(clips.get("NoSuchSound"), nullptr);
  ASSERT_NE(clips.get("PreparedTone"), nullptr);
}

}  // namespace
