#pragma once
// Sounds made in code. A recipe fills a clip's samples at a given rate; a game
// registers its recipes by name from static initialisers (SKY_SOUND_RECIPES),
// and the clip library makes a clip from its recipe the first time it is
// asked for. A recipe must give the same samples each time.
//
//   std::vector<engine::NamedSoundRecipe> mySounds() { return {{"beep", beep}}; }
//   SKY_SOUND_RECIPES(mySounds)   // in the .cpp
//
// SoundSynthesis.h has the building blocks (noise, filters, envelopes).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Macros.h"

namespace engine {

using SoundRecipe = std::function<void(std::vector<float>& out, int sampleRate)>;
struct NamedSoundRecipe {
  std::string name;
  SoundRecipe recipe;
};

void registerSoundRecipes(std::vector<NamedSoundRecipe> (*recipes)());
// The clip made by the recipe `name` at `sampleRate`; nullptr for an unknown name.
std::unique_ptr<AudioClip> synthesizeClip(const std::string& name, int sampleRate);
// Every recipe name, sorted.
std::vector<std::string> soundRecipeNames();

}  // namespace engine

#define SKY_SOUND_RECIPES(fn)                                                                    \
  namespace {                                                                                    \
  [[maybe_unused]] const bool SKY_CONCAT(kRegisteredSounds,                                      \
                                         __LINE__) = (::engine::registerSoundRecipes(fn), true); \
  }
