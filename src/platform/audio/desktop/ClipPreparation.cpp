#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundRecipes.h"

namespace engine {

void ClipLibrary::prepareAll() {
  if (worker_.joinable()) return;
  std::vector<std::string> names;
  for (const std::string& name : soundRecipeNames())  // reads the recipe table on this thread
    if (!clips_.count(name)) names.push_back(name);
  {
    std::lock_guard lock(mutex_);
    queued_.insert(names.begin(), names.end());
  }
  worker_ = std::thread([this, names] {
    for (const std::string& name : names) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
      std::unique_ptr<AudioClip> clip = cache_.load(name, sampleRate_);
      if (!clip) {
        clip = synthesizeClip(name, sampleRate_);
        if (clip) cache_.save(*clip);  // best effort: an unwritable folder costs the making only
      }
      std::lock_guard lock(mutex_);
      ready_[name] = std::move(clip);
      queued_.erase(name);
      made_.notify_all();
    }
  });
}

}  // namespace engine
