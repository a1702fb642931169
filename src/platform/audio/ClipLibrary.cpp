/*
 * Looks a clip up among those already held, then among the worker's, and makes it on the spot as a
 * last resort. Whatever is found is kept, so later calls are plain lookups.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/SoundRecipes.h"

namespace engine {

ClipLibrary::~ClipLibrary() {
  {
    // The lock ends before the join; a worker waiting for the mutex could otherwise never finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (worker_.joinable()) worker_.join();
}

const AudioClip* ClipLibrary::get(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  if (!takePrepared(name, clip)) clip = synthesizeClip(name, sampleRate_);
  if (!clip) return nullptr;
  return (clips_[name] = std::move(clip)).get();
}

bool ClipLibrary::takePrepared(const std::string& name, std::unique_ptr<AudioClip>& out) {
  std::unique_lock lock(mutex_);
  if (!queued_.count(name) && !ready_.count(name)) return false;
  // Sleeps with the mutex released. A queued name must end up in `ready_`, or this never returns.
  made_.wait(lock, [&] { return ready_.count(name) > 0; });
  out = std::move(ready_[name]);
  ready_.erase(name);
  return true;
}

const AudioClip* ClipLibrary::add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  auto& slot = clips_[clip->name];
  if (slot) replaced_.push_back(std::move(slot));
  slot = std::move(clip);
  return slot.get();
}

}  // namespace engine
