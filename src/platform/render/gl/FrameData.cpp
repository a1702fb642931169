/*
 * Culling tests for a frame: setFrustum turns viewProjection into six planes, sees checks boxes
 * against them, and the light tests compare a sphere with a box. setFrustum must run again after
 * viewProjection changes, or sees tests stale planes.
 */
#include "platform/render/gl/FrameData.h"

namespace engine {

void FrameView::setFrustum() {
  // GLM indexes columns, so after transposing m[3] + m[0] is the clip rule x >= -w.
  const Mat4 m = glm::transpose(viewProjection);
  const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                          m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (int i = 0; i < 6; ++i) frustum[i] = planes[i] / glm::length(Vec3(planes[i]));
}

bool FrameView::sees(const Vec3& lo, const Vec3& hi) const {
  for (const Vec4& p : frustum) {
    // The box corner furthest along the plane normal.
    const Vec3 corner{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    if (glm::dot(Vec3(p), corner) + p.w < 0) return false;
  }
  // May pass a box just outside a frustum corner, never reject a visible one.
  return true;
}

bool pointLightReaches(const Vec4& positionRange, const Vec3& lo, const Vec3& hi) {
  const Vec3 p(positionRange);
  // A light inside the box clamps to itself, at distance 0.
  const Vec3 nearest = glm::clamp(p, lo, hi);
  return glm::length(p - nearest) <= positionRange.w;
}

bool anyPointLightReaches(const FrameLighting& lighting, const Vec3& lo, const Vec3& hi) {
  for (int i = 0; i < lighting.pointCount; ++i)
    if (pointLightReaches(lighting.pointPositionRange[i], lo, hi)) return true;
  return false;
}

}  // namespace engine
