#pragma once
// Triangles of the built-in shapes, sized like the renderer's primitives: box
// 1x1x1, plane 1x1 in XZ facing +Y, cylinder and cone 1 wide and 1 or 2 tall.

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// False for an unknown name. Triangles are counter-clockwise seen from outside.
bool primitiveTriangles(std::string_view name, std::vector<Vec3>& points, std::vector<int>& tris);

}  // namespace engine
