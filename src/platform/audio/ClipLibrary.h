#pragma once
// The clips sources can play, by name: made from their recipe on first use
// (SoundRecipes.h) or added by code. prepareAll() makes every recipe's clip on
// a worker thread instead, so a game can start while its sounds are made (the
// loading screen shows meanwhile); a clip asked for while still in the making
// is waited for. The single-threaded browser build makes each on first use. The worker reads and
// keeps its clips in a ClipCache when given a folder for one, so a later start does not make them
// again.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"

namespace engine {

class ClipLibrary {
 public:
  // `cacheFolder` empty: clips are made every time.
  explicit ClipLibrary(int sampleRate, std::filesystem::path cacheFolder = {})
      : sampleRate_(sampleRate), cache_(std::move(cacheFolder)) {}
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The clip called `name`, made now if needed; nullptr when no recipe has that name.
  const AudioClip* get(const std::string& name);
  // Adds or replaces a clip by its name. A replaced clip stays alive, so sources
  // playing it finish it; later plays get the new one.
  const AudioClip* add(std::unique_ptr<AudioClip> clip);
  // Starts making every recipe's clip not made yet on a worker thread. Once.
  void prepareAll();

 private:
  // A clip the worker has made or is making, taken over by the caller; false if none.
  bool takePrepared(const std::string& name, std::unique_ptr<AudioClip>& out);

  int sampleRate_;
  ClipCache cache_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<std::unique_ptr<AudioClip>> replaced_;

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable made_;
  std::set<std::string> queued_;                             // guarded by mutex_
  std::map<std::string, std::unique_ptr<AudioClip>> ready_;  // guarded by mutex_
  bool stopping_ = false;                                    // guarded by mutex_
};

}  // namespace engine
