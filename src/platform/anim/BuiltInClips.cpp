/*
 * Collects clip-making functions in a list, runs each one once when a clip is first looked up, and
 * answers from a map by name.
 */
#include "platform/anim/BuiltInClips.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

// A function-local static exists from its first use, so static initialisers in other files can
// register in any order.
std::vector<ClipSetMaker>& makers() {
  static std::vector<ClipSetMaker> m;
  return m;
}

using ClipMap = std::map<std::string, ClipPtr, std::less<>>;

// Made when first looked up; a set registered later (a library loaded late) is
// made at the next lookup after it.
const ClipMap& clips() {
  static ClipMap m;
  static size_t made = 0;
  // `made` persists between calls, so only new sets run. On a duplicate name emplace keeps the
  // earlier clip.
  for (; made < makers().size(); ++made)
    for (ClipPtr& c : makers()[made]())
      if (c) m.emplace(c->name(), std::move(c));
  return m;
}

}  // namespace

void registerClipSet(ClipSetMaker make) {
  if (make) makers().push_back(make);
}

std::shared_ptr<const AnimationClip> builtInClip(std::string_view name) {
  auto it = clips().find(name);
  return it == clips().end() ? nullptr : it->second;
}

std::vector<std::string_view> builtInClipNames() {
  std::vector<std::string_view> names;
  for (auto& [name, clip] : clips()) names.push_back(name);
  return names;
}

ClipKeys holdKeys(Vec3 value) {
  return {{0, value}};
}

ClipKeys waveKeys(float length, Vec3 base, Vec3 amplitude, float phase, int harmonic) {
  constexpr float kTau = 6.2831853f;
  constexpr int kSamples = 12;
  ClipKeys keys;
  for (int i = 0; i <= kSamples; ++i) {
    const float f = static_cast<float>(i) / kSamples;
    // Thirteen keys include both ends, and a whole `harmonic` makes them match. With length 2,
    // harmonic 1 and phase 0, key 3 is at 0.5 with base + amplitude.
    keys.emplace_back(f * length, base + amplitude * std::sin(kTau * (harmonic * f + phase)));
  }
  return keys;
}

}  // namespace engine
