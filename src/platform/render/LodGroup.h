#pragma once
// An object drawn in two forms: its near pieces while it looks at least
// `switchPixels` tall on screen (`size` metres seen from its own position), and
// below that a far form of a few simple pieces in their place. A MeshRenderer
// belongs to a group through its `lodGroup` and draws in one form only (its
// `farForm`); renderers without a group always draw.
//
//   {"type": "LodGroup", "size": 1.8, "switchPixels": 40}

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class LodGroup : public Component {
 public:
  float size = 1.8f;
  float switchPixels = 40;

  // Whether the far form shows when one metre at one metre away spans
  // `pixelsPerMetre` pixels and the eye is at `eye`, the switch size scaled by
  // `share` (the quality level's); decided once per `frame` (a number that
  // changes between the renderer's frames) for all its pieces.
  bool showsFar(uint64_t frame, float pixelsPerMetre, const Vec3& eye, float share = 1) const;

  static void reflect(TypeBuilder<LodGroup>& t);

 private:
  mutable uint64_t decidedFrame_ = 0;
  mutable bool far_ = false;
};

}  // namespace engine
