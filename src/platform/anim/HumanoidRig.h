#pragma once
// The humanoid rig: twenty bones as child scene objects of a character, named
// after their HumanBone. The character stands on its root's origin, 1.8 units
// tall, facing +Z, with its left side towards -X.
//
// At rest every bone's axes are the character's axes (+Y up, +Z forward,
// +X right) and the arms hang down. A bone's segment, from its origin to the
// joint of the bone after it, is given in its own axes by humanBoneSegment: to
// draw a limb, place a capsule or box centred on half the segment and as long as
// it (legs and arms point along -Y, the spine and head along +Y, feet and toes
// mostly along +Z).

#include <optional>

#include "platform/anim/HumanBone.h"
#include "platform/core/Math.h"

namespace engine {

class SceneObject;

struct HumanBoneLayout {
  std::optional<HumanBone> parent;  // none: directly under the character's root
  Vec3 restPosition;                // in the parent's axes, units
  Vec3 segment;                     // in the bone's own axes, units
};

const HumanBoneLayout& humanBoneLayout(HumanBone bone);
// Shorthand for humanBoneLayout(bone).segment.
inline Vec3 humanBoneSegment(HumanBone bone) {
  return humanBoneLayout(bone).segment;
}
// Length of the bone's segment.
float humanBoneLength(HumanBone bone);

// The bone's object anywhere below `root` (by its name, the first in hierarchy order); nullptr
// when there is none.
SceneObject* findHumanBone(SceneObject& root, HumanBone bone);
// Creates the rig's bones under `root` in their rest pose; bones `root` already
// has below it (found by name) are kept. Returns the hips.
SceneObject& buildHumanoidRig(SceneObject& root);

}  // namespace engine
