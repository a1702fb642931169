/*
 * Builds each primitive shape with few facets and checks it against a table of sizes and bounds,
 * then walks its triangles to see that they face outward. The lookup tests then go through
 * primitiveMesh, which gives a shared mesh for a name, and primitiveDetail, which takes that mesh
 * and gives its coarser levels. Sharing is checked by comparing the returned pointers.
 */
#include <gtest/gtest.h>

#include "platform/render/PrimitiveMeshes.h"

using namespace engine;

namespace {

struct Expected {
  const char* name;
  Mesh (*make)();
  size_t vertices;
  size_t triangles;
  Vec3 boundsMin, boundsMax;
};

// These wrappers fix the facet arguments so that each builder fits the argument-free pointer in
// Expected. The counts in kShapes are worked out from these arguments, so the two must change
// together.
Mesh sphere() {
  return makeSphere(8, 6);
}
Mesh cylinder() {
  return makeCylinder(8);
}
Mesh cone() {
  return makeCone(8);
}
Mesh capsule() {
  return makeCapsule(8, 3);
}
Mesh plane() {
  return makePlane(4);
}

// A row around a round shape has one vertex more than it has segments, hence 9 for 8. The plane of
// 4 cells a side has 5 x 5 = 25 vertices and 4 x 4 x 2 = 32 triangles. The capsule has 8 rows, so
// 7 bands of 2 triangles per segment, less one at each pole: 12 x 8 = 96.
const Expected kShapes[] = {
    {"box", makeBox, 24, 12, Vec3(-0.5f), Vec3(0.5f)},
    {"plane", plane, 25, 32, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    // Rings x segments, with one triangle per segment at each pole.
    {"sphere", sphere, 7 * 9, 8 * (2 * 6 - 2), Vec3(-0.5f), Vec3(0.5f)},
    // Side (2 rows) and two caps (centre and rim).
    {"cylinder", cylinder, 2 * 9 + 2 * 10, 2 * 8 + 2 * 8, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cone", cone, 2 * 9 + 10, 8 + 8, Vec3(-0.5f), Vec3(0.5f)},
    {"capsule", capsule, 2 * 4 * 9, 8 * (4 * 3), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<Expected> {};

TEST_P(PrimitiveMeshTest, CountsBoundsAndOutwardFacingTriangles) {
  const Expected& e = GetParam();
  const Mesh m = e.make();
  EXPECT_EQ(m.vertices.size(), e.vertices);
  EXPECT_EQ(m.triangleCount(), e.triangles);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m.boundsMin[i], e.boundsMin[i], 1e-4f) << "axis " << i;
    EXPECT_NEAR(m.boundsMax[i], e.boundsMax[i], 1e-4f) << "axis " << i;
  }
  const Vec3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
               c = m.vertices[m.indices[t + 2]].position;
    // The length of this cross product is twice the triangle's area, so zero means its corners
    // coincide or lie on one line. The direction checks below would mean nothing for such a
    // triangle, so the test stops there.
    const Vec3 faceNormal = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(faceNormal), 0) << e.name << " triangle " << t / 3 << " is degenerate";
    // Winding and stored normals both face away from the shape's inside.
    const Vec3 mid = (a + b + c) / 3.0f;
    const Vec3 n = m.vertices[m.indices[t]].normal;
    EXPECT_GT(glm::dot(faceNormal, n), 0) << e.name << " triangle " << t / 3;
    // The plane is left out because its centre lies in its own surface: mid - centre is at right
    // angles to the normal and the dot product is 0.
    if (e.make != plane) {
      EXPECT_GT(glm::dot(n, mid - centre), 0) << e.name << " triangle " << t / 3;
    }
  }
}

// The table's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshLookup, NamesGiveSharedMeshesAndUnknownNamesNone) {
  for (auto name : primitiveMeshNames()) {
    auto mesh = primitiveMesh(name);
    ASSERT_TRUE(mesh) << name;
    EXPECT_EQ(mesh, primitiveMesh(name)) << "one shared copy of " << name;
    EXPECT_GT(mesh->triangleCount(), 0u);
  }
  EXPECT_FALSE(primitiveMesh("teapot"));
}

// Each coarser level of a round shape has fewer triangles and the same size;
// shapes without facets to lose, and levels past the last, give what exists.
TEST(PrimitiveMeshLookup, DetailLevelsLoseFacetsNotSize) {
  for (auto name : {"sphere", "cylinder", "cone", "capsule"}) {
    SCOPED_TRACE(name);
    const auto full = primitiveMesh(name);
    EXPECT_EQ(primitiveDetail(full, 0), full);
    for (int level = 1; level < kPrimitiveDetailLevels; ++level) {
      const auto finer = primitiveDetail(full, level - 1), coarser = primitiveDetail(full, level);
      EXPECT_LT(coarser->triangleCount(), finer->triangleCount()) << "level " << level;
      // Only the height is compared: a ring with fewer corners need not reach its full radius
      // along both x and z.
      EXPECT_NEAR(coarser->boundsMax.y, full->boundsMax.y, 1e-4f);
      EXPECT_NEAR(coarser->boundsMin.y, full->boundsMin.y, 1e-4f);
      EXPECT_EQ(primitiveDetail(full, level), coarser) << "made once";
    }
    EXPECT_EQ(primitiveDetail(full, kPrimitiveDetailLevels),
              primitiveDetail(full, kPrimitiveDetailLevels - 1));
  }
  const auto box = primitiveMesh("box");
  EXPECT_EQ(primitiveDetail(box, 3), box);
}

}  // namespace
