#include "platform/audio/ClipLibrary.h"

#include "platform/audio/SoundRecipes.h"

namespace engine {

const AudioClip* ClipLibrary::get(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  auto clip = synthesizeClip(name, sampleRate_);
  if (!clip) return nullptr;
  return (clips_[name] = std::move(clip)).get();
}

const AudioClip* ClipLibrary::add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  auto& slot = clips_[clip->name];
  if (slot) replaced_.push_back(std::move(slot));
  slot = std::move(clip);
  return slot.get();
}

}  // namespace engine
