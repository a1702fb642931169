/*
 * Appends a unit shape's corners and triangle indices to the caller's two lists, choosing the
 * generator by name. The lists are extended and not cleared, so several shapes can share them:
 * each generator first notes how many points exist and adds that number to its indices. An unknown
 * name leaves both lists untouched.
 */
#include "platform/physics/PrimitiveTriangles.h"

#include <cmath>

namespace engine {
namespace {

constexpr int kSegments = 16;
constexpr float kTwoPi = 6.28318530718f;

void addBox(std::vector<Vec3>& points, std::vector<int>& tris) {
  const int base = static_cast<int>(points.size());
  // The bits of i choose the signs of x, y and z: i = 5 (binary 101) gives (0.5, -0.5, 0.5). The
  // face table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    points.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  // Two triangles per face, counter-clockwise seen from outside.
  static const int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},
                                    {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                    {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (const auto& f : kFaces)
    for (int k : f) tris.push_back(base + k);
}

void addPlane(std::vector<Vec3>& points, std::vector<int>& tris) {
  const int base = static_cast<int>(points.size());
  points.insert(points.end(),
                {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}});
  for (int k : {0, 3, 2, 0, 2, 1}) tris.push_back(base + k);
}

// A ring of points at `bottom` with radius `radius`, closed by a cap, and a top
// ring (or apex when `topRadius` is 0) at `top`.
void addRevolved(float bottom, float top, float topRadius, std::vector<Vec3>& points,
                 std::vector<int>& tris) {
  const float radius = 0.5f;
  const int base = static_cast<int>(points.size());
  const int bottomCentre = base, topCentre = base + 1;
  points.push_back({0, bottom, 0});
  points.push_back({0, top, 0});
  for (int s = 0; s < kSegments; ++s) {
    const float a = kTwoPi * s / kSegments;
    points.push_back({radius * std::sin(a), bottom, radius * std::cos(a)});
    points.push_back({topRadius * std::sin(a), top, topRadius * std::cos(a)});
  }
  for (int s = 0; s < kSegments; ++s) {
    // Each segment adds a bottom and a top point after the two centres, hence the stride of 2. The
    // modulo joins the last segment to the first: s = 15 uses base + 32 and base + 2.
    const int b0 = base + 2 + 2 * s, t0 = b0 + 1;
    const int b1 = base + 2 + 2 * ((s + 1) % kSegments), t1 = b1 + 1;
    tris.insert(tris.end(), {b0, b1, t1});
    // With a zero top radius the top ring collapses into the apex, so these triangles would have
    // no area.
    if (topRadius > 0) tris.insert(tris.end(), {b0, t1, t0, topCentre, t0, t1});
    tris.insert(tris.end(), {bottomCentre, b1, b0});
  }
}

}  // namespace

bool primitiveTriangles(std::string_view name, std::vector<Vec3>& points, std::vector<int>& tris) {
  if (name == "box")
    addBox(points, tris);
  else if (name == "plane")
    addPlane(points, tris);
  else if (name == "cylinder")
    addRevolved(-1, 1, 0.5f, points, tris);
  else if (name == "cone")
    addRevolved(-0.5f, 0.5f, 0, points, tris);
  else
    return false;
  return true;
}

}  // namespace engine
