#pragma once
// A flat, glowing line through a list of points (a laser shot, a tether),
// drawn unlit and facing the camera. Disable the component to hide it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class LineRenderer : public Component {
 public:
  ~LineRenderer() override;

  std::vector<Vec3> positions{Vec3(0), Vec3(0, 0, 1)};
  bool useWorldSpace = true;  // false: points are in the object's own space
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color startColor{1, 0.2f, 0.1f, 1};
  Color endColor{1, 0.6f, 0.2f, 1};
  bool additive = true;  // glow (adds light) rather than cover

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count);
  // Indexes outside the list are ignored (setting) or read as the origin.
  void setPosition(int index, const Vec3& position);
  Vec3 getPosition(int index) const;
  // Points in world space.
  std::vector<Vec3> worldPositions() const;

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<LineRenderer>& t);
};

}  // namespace engine
