#pragma once
// The clips sources can play, by name: made from their recipe on first use
// (SoundRecipes.h) or added by code.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate) : sampleRate_(sampleRate) {}

  // The clip called `name`, made now if needed; nullptr when no recipe has that name.
  const AudioClip* get(const std::string& name);
  // Adds or replaces a clip by its name. A replaced clip stays alive, so sources
  // playing it finish it; later plays get the new one.
  const AudioClip* add(std::unique_ptr<AudioClip> clip);

 private:
  int sampleRate_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<std::unique_ptr<AudioClip>> replaced_;
};

}  // namespace engine
