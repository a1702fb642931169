/*
 * Derives a view's six clip planes and tests boxes against them. setFrustum must follow each
 * change of viewProjection. A box outside all the same may pass near a corner, so sees can only
 * rule boxes out.
 */
#include "platform/render/gl/FrameData.h"

namespace engine {

void FrameView::setFrustum() {
  // glm indexes columns, so transposing makes m[i] a row; x >= -w then becomes row 3 plus row 0.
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
  return true;
}

}  // namespace engine
