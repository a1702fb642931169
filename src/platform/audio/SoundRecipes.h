#pragma once
// The game's sounds, made in code: "click", "punch", "swish", "hit",
// "explosion", "gunshot", "scream", "crash", "siren", "death" and "music".
// The same name always gives the same samples.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The clip made by the recipe `name` at `sampleRate`; nullptr for an unknown name.
std::unique_ptr<AudioClip> synthesizeClip(const std::string& name, int sampleRate);
// Every recipe name, in a fixed order.
const std::vector<std::string>& soundRecipeNames();

}  // namespace engine
