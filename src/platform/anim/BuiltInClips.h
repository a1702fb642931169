#pragma once
// Clips made in code. A game registers functions that make sets of clips from
// static initialisers (SKY_ANIMATION_CLIPS); the animation library falls back
// to them for names that have no content/clips/<Name>.json. The sets are made
// once, at the first lookup.
//
//   std::vector<engine::ClipPtr> myClips() { ... }
//   SKY_ANIMATION_CLIPS(myClips)   // in the .cpp

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Macros.h"

namespace engine {

using ClipPtr = std::shared_ptr<AnimationClip>;
using ClipSetMaker = std::vector<ClipPtr> (*)();

void registerClipSet(ClipSetMaker make);
// The registered clip of that name; nullptr when there is none.
std::shared_ptr<const AnimationClip> builtInClip(std::string_view name);
// Names of every registered clip, sorted.
std::vector<std::string_view> builtInClipNames();

// Keys for clips made in code, as AnimationClip::rotate and shift take them.
using ClipKeys = std::vector<std::pair<float, Vec3>>;
// One value all through.
ClipKeys holdKeys(Vec3 value);
// A seamless loop over `length` seconds: base + amplitude * sin(2 pi (harmonic *
// t / length + phase)), sampled evenly.
ClipKeys waveKeys(float length, Vec3 base, Vec3 amplitude, float phase, int harmonic = 1);

}  // namespace engine

#define SKY_ANIMATION_CLIPS(fn)                                                             \
  namespace {                                                                               \
  [[maybe_unused]] const bool SKY_CONCAT(kRegisteredClips,                                  \
                                         __LINE__) = (::engine::registerClipSet(fn), true); \
  }
