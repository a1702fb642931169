#pragma once
// An object drawn in two forms: its near pieces while it looks at least
// `switchPixels` tall on screen (`size` metres seen from its centre), and
// below that a far form of a few simple pieces in their place. A MeshRenderer
// belongs to a group through its `lodGroup` and draws in one form only (its
// `farForm`); renderers without a group always draw.
//
// With a `radius` (metres round its centre that hold every piece) the whole
// group is left out at once when that sphere is beyond the draw distance or
// outside both the view and the shadow, before any piece is looked at. The centre is
// `centre`'s position (a character's hips, which its limbs stay round even
// when they fall apart from the root), else the group's own object's.
//
// Where the quality level casts a group's shadow from its far form, `nearShadow`
// keeps the shadow of the form shown (the player's own character, always near).
//
//   {"type": "LodGroup", "size": 1.8, "switchPixels": 40, "radius": 3.5}

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class LodGroup : public Component {
 public:
  float size = 1.8f;
  float switchPixels = 40;
  float radius = 0;  // 0: never left out as a whole
  Ref<SceneObject> centre;
  bool nearShadow = false;

  Vec3 centrePosition() const;
  // Whether the far form shows when one metre at one metre away spans
  // `pixelsPerMetre` pixels and the eye is at `eye`, the switch size scaled by
  // `share` (the quality level's).
  bool showsFar(float pixelsPerMetre, const Vec3& eye, float share = 1) const;

  // What the renderer made of the group in one frame, for all its pieces.
  struct Verdict {
    bool far = false;
    bool hidden = false;
  };
  // The verdict of `frame` (a number no two frames of any renderer share):
  // `decide(group)`'s, asked for once per frame.
  template <class Decide>
  const Verdict& verdict(uint64_t frame, Decide&& decide) const {
    if (frame != decidedFrame_) {
      decidedFrame_ = frame;
      verdict_ = decide(*this);
    }
    return verdict_;
  }

  static void reflect(TypeBuilder<LodGroup>& t);

 private:
  mutable uint64_t decidedFrame_ = 0;
  mutable Verdict verdict_;
};

}  // namespace engine
