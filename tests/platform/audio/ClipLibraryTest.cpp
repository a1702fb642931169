// Clips made ahead on a worker thread: the same samples as made on demand, none
// made on the caller's thread, one still in the making is waited for; kept in
// the data folder and read back only when sound and made by this build.

#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SoundSynthesis.h"
#include "support/TestEngine.h"

namespace {

// Guards madeOn, which the recipe fills from the library's worker as well as from the test's own
// thread.
std::mutex madeMutex;
std::vector<std::thread::id> madeOn;  // the threads the slow recipe ran on
// While this is true the recipe does not finish. It is atomic because the test thread writes it
// while the worker polls it.
std::atomic<bool> holdSlowRecipe{false};

void slowTone(std::vector<float>& out, int rate) {
  {
    // The inner block releases the lock before the wait below; holding it there would block every
    // other user of madeOn until the recipe was let go.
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
  // Set before prepareAll, so that the worker cannot finish the clip before get asks for it.
  holdSlowRecipe = true;
  engine::ClipLibrary clips(8000);
  clips.prepareAll();
  // A second thread has to open the gate, since get blocks this one until the clip is made;
  // without it the test would hang.
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holdSlowRecipe = false;
  });
  const engine::AudioClip* clip = clips.get("PreparedTone");  // waits for the worker
  // Joined before the first ASSERT, because returning early with a joinable std::thread would
  // terminate the program.
  release.join();
  ASSERT_NE(clip, nullptr);
  // Runs the recipe on this thread, which accounts for the second entry in madeOn.
  const auto onDemand = engine::synthesizeClip("PreparedTone", 8000);
  EXPECT_EQ(clip->samples, onDemand->samples);
  // The same pointer again: the finished clip is kept, not made anew.
  EXPECT_EQ(clips.get("PreparedTone"), clip);
  std::lock_guard lock(madeMutex);
  ASSERT_EQ(madeOn.size(), 2u) << "once on the worker, once on demand above";
  EXPECT_NE(madeOn[0], std::this_thread::get_id());
}

TEST(ClipLibrary, ALibraryGoneBeforeItsWorkerFinishesLeavesCleanly) {
  holdSlowRecipe = false;
  for (int i = 0; i < 3; ++i) {
    // Destroyed at the end of each round, right after its worker was started, so the destructor
    // has to cope with work still under way.
    engine::ClipLibrary clips(8000);
    clips.prepareAll();
  }
  engine::ClipLibrary clips(8000);
  clips.prepareAll();
  // A name without a recipe gives null and does not wait for a clip that will never come.
  EXPECT_EQ(clips.get("NoSuchSound"), nullptr);
  ASSERT_NE(clips.get("PreparedTone"), nullptr);
}

// A short clip to store: 0.2 s at a rate of 8000 is 1600 samples, none beyond 0.5 in size.
engine::AudioClip tone(const std::string& name, int rate) {
  engine::AudioClip c;
  c.name = name;
  c.sampleRate = rate;
  engine::render(c.samples, rate, 0.2f, [](float t) { return 0.5f * std::sin(900 * t); });
  return c;
}

TEST(ClipCache, KeepsClipsForThisBuildRateAndNameOnly) {
  testing_support::TempDir data;
  // The build id is passed in, which lets one program play two different builds further down.
  const engine::ClipCache cache(data.path() / "clips", "build-a");
  ASSERT_FALSE(engine::ClipCache::buildId().empty()) << "the toolchain writes build ids";
  const engine::AudioClip clip = tone("Beep", 8000);
  // save returns an empty string on success and a message otherwise.
  ASSERT_EQ(cache.save(clip), "");
  const auto back = cache.load("Beep", 8000);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->samples, clip.samples);
  std::string why;
  EXPECT_EQ(cache.load("Beep", 16000, &why), nullptr);
  EXPECT_EQ(why, "another clip");
  EXPECT_EQ(engine::ClipCache(data.path() / "clips", "build-b").load("Beep", 8000, &why), nullptr);
  EXPECT_EQ(why, "made by another build") << "a changed program makes its sounds again";
  EXPECT_NE(cache.save(tone("../Beep", 8000)), "") << "only plain names become files";
}

TEST(ClipCache, DamagedFilesAreNeverTrusted) {
  testing_support::TempDir data;
  const engine::ClipCache cache(data.path() / "clips", "build-a");
  const auto file = cache.fileFor("Beep");
  // Writes a sound file first, applies the harm to it and returns the reason load gives for
  // refusing it. Because of the fresh save, one case's damage does not carry over into the next.
  const auto damage = [&](const std::function<void()>& harm) -> std::string {
    EXPECT_EQ(cache.save(tone("Beep", 8000)), "");
    harm();
    std::string why;
    EXPECT_EQ(cache.load("Beep", 8000, &why), nullptr);
    return why;
  };
  EXPECT_EQ(damage([&] {
              // Opened for both reading and writing, which keeps the rest of the file; a plain
              // output stream would empty it.
              std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
              f.seekp(100);
              f.put('x');
            }),
            "checksum mismatch");
  // 40 bytes still pass the length check, so it is the checksum that catches the cut; the two
  // bytes of the next case do not get that far.
  EXPECT_EQ(damage([&] { std::filesystem::resize_file(file, 40); }), "checksum mismatch");
  EXPECT_EQ(damage([&] { std::ofstream(file, std::ios::trunc) << "hi"; }), "too short");
  engine::AudioClip loud = tone("Beep", 8000);
  // Saved in the regular way, so the checksum is right and only the check of the sample values can
  // refuse it.
  loud.samples[7] = 3.0f;
  ASSERT_EQ(cache.save(loud), "");
  std::string why;
  EXPECT_EQ(cache.load("Beep", 8000, &why), nullptr);
  EXPECT_EQ(why, "a sample out of range");
}

TEST(ClipCache, TheLibraryReadsItsCacheAndLosesNothingWhenItCannotWrite) {
  holdSlowRecipe = false;
  testing_support::TempDir data;
  std::vector<float> made;
  {
    engine::ClipLibrary clips(8000, data.path() / "clips");
    clips.prepareAll();
    // Copies the samples, since the clip belongs to a library that is gone at the end of this
    // block.
    made = clips.get("PreparedTone")->samples;
  }
  ASSERT_TRUE(std::filesystem::exists(data.path() / "clips" / "PreparedTone.clip"));
  {
    std::lock_guard lock(madeMutex);
    // Emptied after the first library made the clip, so that any entry found later must come from
    // the second one.
    madeOn.clear();
  }
  engine::ClipLibrary again(8000, data.path() / "clips");
  again.prepareAll();
  EXPECT_EQ(again.get("PreparedTone")->samples, made);
  {
    std::lock_guard lock(madeMutex);
    EXPECT_TRUE(madeOn.empty()) << "read from the data folder, not made again";
  }

  // A plain file at the path given as the cache folder, so no clip can be stored there. The clip
  // must still be made and served from memory.
  std::ofstream(data.path() / "taken") << "a file where the folder would go";
  engine::ClipLibrary unwritable(8000, data.path() / "taken");
  unwritable.prepareAll();
  ASSERT_NE(unwritable.get("PreparedTone"), nullptr);
  EXPECT_EQ(unwritable.get("PreparedTone")->samples, made);
}

}  // namespace
