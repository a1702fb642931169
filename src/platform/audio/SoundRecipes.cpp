/*
 * Collects recipe sets as function pointers and runs them only at the first lookup, so registering
 * costs nothing but a list entry.
 */
#include "platform/audio/SoundRecipes.h"

#include <map>

namespace engine {
namespace {

using RecipeSets = std::vector<std::vector<NamedSoundRecipe> (*)()>;

// A local static exists from its first use, so static initialisers in other files can register in
// whatever order they run.
RecipeSets& sets() {
  static RecipeSets s;
  return s;
}

// Read when first needed; sets registered later join at the next lookup.
const std::map<std::string, SoundRecipe>& recipes() {
  static std::map<std::string, SoundRecipe> table;
  static size_t read = 0;
  // `read` persists between calls, so each set runs once. Entries without a recipe are dropped,
  // and for a duplicate name emplace keeps the first.
  for (; read < sets().size(); ++read)
    for (NamedSoundRecipe& r : sets()[read]())
      if (r.recipe) table.emplace(std::move(r.name), std::move(r.recipe));
  return table;
}

}  // namespace

void registerSoundRecipes(std::vector<NamedSoundRecipe> (*recipeSet)()) {
  if (recipeSet) sets().push_back(recipeSet);
}

std::unique_ptr<AudioClip> synthesizeClip(const std::string& name, int sampleRate) {
  auto it = recipes().find(name);
  if (it == recipes().end() || sampleRate <= 0) return nullptr;
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  it->second(clip->samples, sampleRate);
  return clip;
}

std::vector<std::string> soundRecipeNames() {
  std::vector<std::string> names;
  for (auto& [name, recipe] : recipes()) names.push_back(name);
  return names;
}

}  // namespace engine
