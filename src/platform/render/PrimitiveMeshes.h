#pragma once
// The built-in shapes everything in the game is made of. Each fits a unit
// size centred on the origin: box 1x1x1, plane 1x1 in XZ facing +Y, sphere of
// diameter 1, cone 1 wide and 1 tall, cylinder and capsule 1 wide and 2 tall.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

Mesh makeBox();
// A grid of `divisions` x `divisions` quads.
Mesh makePlane(int divisions = 1);
Mesh makeSphere(int segments = 16, int rings = 12);
Mesh makeCylinder(int segments = 16);
Mesh makeCone(int segments = 16);
// `rings` is the number of bands in each half sphere.
Mesh makeCapsule(int segments = 16, int rings = 6);

// The shared mesh for a scene file's "mesh" name ("box", "plane", "sphere",
// "cylinder", "cone", "capsule"); nullptr for an unknown name.
std::shared_ptr<const Mesh> primitiveMesh(std::string_view name);
const std::vector<std::string_view>& primitiveMeshNames();

// Levels of detail of the round primitives: `level` 0 is the shared mesh
// itself, 1 to 3 are ever coarser tessellations of the same shape. For any
// other mesh (a box, a plane, geometry made in code) the mesh itself. The
// reference lasts as long as `mesh` does.
inline constexpr int kPrimitiveDetailLevels = 4;
const std::shared_ptr<const Mesh>& primitiveDetail(const std::shared_ptr<const Mesh>& mesh,
                                                   int level);

}  // namespace engine
