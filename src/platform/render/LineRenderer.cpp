/*
 * Holds the points of a line and hands them out in world space. Setting a point never lengthens
 * the list, so a longer line needs setPositionCount before setPosition.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/InstanceList.h"

namespace engine {

LineRenderer::~LineRenderer() {
  InstanceList<LineRenderer>::remove(this);
}

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
  t.field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("additive", &LineRenderer::additive);
}

void LineRenderer::onEnable() {
  InstanceList<LineRenderer>::add(this);
}
void LineRenderer::onDisable() {
  InstanceList<LineRenderer>::remove(this);
}

void LineRenderer::setPositionCount(int count) {
  // A negative count empties the list. Growing from 2 to 4 keeps the first two points and puts the
  // new ones at the origin.
  positions.resize(static_cast<size_t>(std::max(0, count)), Vec3(0));
}

void LineRenderer::setPosition(int index, const Vec3& position) {
  if (index >= 0 && index < positionCount()) positions[index] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vec3(0);
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  // The result is a copy either way, so changing it does not move the line.
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  // Converted on each call, so the points follow the object as it moves.
  for (const Vec3& p : positions) out.push_back(transform().transformPoint(p));
  return out;
}

}  // namespace engine

SKY_COMPONENT(engine::LineRenderer)
