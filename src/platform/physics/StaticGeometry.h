#pragma once
// World-space triangles of the scene's static collision geometry, for building
// the navigation mesh. Covers every active, enabled, non-trigger collider whose
// object (or an ancestor) has no rigid body, kinematic or not: boxes as 12 triangles, mesh
// colliders as their triangles, spheres and capsules as their bounding boxes.

#include <vector>

namespace engine {

class World;

// Appends to `vertices` (x, y, z per vertex) and `triangles` (three vertex
// indices per triangle, counter-clockwise seen from outside). Indices refer to
// the whole `vertices` array, so existing contents are kept.
void collectStaticGeometry(World& world, std::vector<float>& vertices, std::vector<int>& triangles);

}  // namespace engine
