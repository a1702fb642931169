#pragma once
// The humanoid clips made in code, for characters on the humanoid rig: "Idle",
// "Walk", "Run", "Sprint", "Fly", "Hover", "Punch", "Attack1", "Attack2",
// "Attack3", "Hit", "Seized", "Carry", "Death", "GetUpFromBack",
// "GetUpFromBelly", "Drive" and "Shoot".
//
// Angles follow the engine's Euler convention on bones whose rest axes are the
// character's: on a limb hanging down, +X swings it backwards and -X forwards;
// on the spine and head, +X leans forward; on the left arm -Z raises it outwards,
// on the right arm +Z.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

// The built-in clip of that name; nullptr when there is none.
std::shared_ptr<const AnimationClip> humanoidClip(std::string_view name);
// Names of every built-in clip.
std::vector<std::string_view> humanoidClipNames();

}  // namespace engine
