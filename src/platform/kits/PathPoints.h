#pragma once
// A list of world points that several movers share (a loop round a block that a
// dozen cars drive, each from its own place on it): the points are stored once,
// on the path's object, and each `SplinePathMover` refers to it.

#include <vector>

#include "platform/core/TypeInfo.h"

namespace engine {

class PathPoints : public Component {
 public:
  std::vector<Vec3> points;

  static void reflect(TypeBuilder<PathPoints>& t);
};

}  // namespace engine
