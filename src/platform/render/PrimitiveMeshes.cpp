/*
 * Builds the primitive shapes and hands them out as shared meshes by name, with coarser versions
 * of the round ones. Box and plane are laid out directly, while sphere, cylinder, cone and capsule
 * are profiles revolved about the Y axis, with flat ends added as discs. primitiveMesh() keeps one
 * mesh per name, and primitiveDetail() recognises those round meshes by address. Both fill
 * function-level statics without a lock, so calls must not overlap between threads.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <iterator>
#include <map>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// One ring of a surface of revolution: its height, radius and the normal's
// outward (radial) and upward parts.
struct ProfilePoint {
  float y;
  float radius;
  float normalRadial;
  float normalY;
};

// Revolves `profile` (listed top to bottom) about the Y axis.
void addRevolved(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  // Indices start after the vertices already present, so several parts can share one mesh.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    const ProfilePoint& p = profile[r];
    // The last column repeats the first one's position so that u can reach 1 there. Sharing the
    // vertices would run u back to 0 across the last strip.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 dir{std::sin(a), 0, std::cos(a)};
      // The profile's normal parts need not have unit length. `dir` varies even where the radius
      // is 0, so a cone's tip gets a separate normal for each column.
      const Vec3 normal = glm::normalize(dir * p.normalRadial + Vec3(0, p.normalY, 0));
      // v divides by rows - 1, so a profile needs at least two points.
      mesh.addVertex(dir * p.radius + Vec3(0, p.y, 0), normal,
                     {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)});
    }
  }
  const uint32_t stride = segments + 1;
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = base + r * stride + s, b = a + 1;
      const uint32_t c = a + stride, d = c + 1;
      // Where a row has radius 0 its two corners coincide, and the triangle using both is left
      // out. A sphere of 10 segments and 7 rings therefore has 10 * (14 - 2) = 120 triangles.
      if (profile[r].radius > 0) mesh.addTriangle(a, c, b);
      if (profile[r + 1].radius > 0) mesh.addTriangle(b, c, d);
    }
}

// A flat disc at height `y` facing up (`up` true) or down.
void addDisc(Mesh& mesh, float y, float radius, bool up, int segments) {
  const Vec3 normal{0, up ? 1.0f : -1.0f, 0};
  const uint32_t centre = mesh.addVertex({0, y, 0}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    mesh.addVertex({std::sin(a) * radius, y, std::cos(a) * radius}, normal,
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = centre + 1 + s, b = a + 1;
    // Swapping the last two corners reverses the winding, so the front side agrees with the
    // normal.
    if (up)
      mesh.addTriangle(centre, a, b);
    else
      mesh.addTriangle(centre, b, a);
  }
}

// To be called once all parts are added, since the bounds must cover every vertex.
Mesh finished(Mesh mesh, std::string name) {
  mesh.name = std::move(name);
  mesh.computeBounds();
  return mesh;
}

}  // namespace

Mesh makeBox() {
  Mesh m;
  // Each face: its normal and two in-plane axes whose cross product is the normal.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // The helper must not be parallel to the normal, or the cross product would be zero. For +X
    // the helper is Y, which gives u = -Z and v = +Y, and u x v is +X again.
    const Vec3 helper = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 u = glm::cross(helper, n);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    // Each face has four vertices of its own, 24 in all, because corners shared between faces
    // could not carry flat normals.
    const uint32_t i0 = m.addVertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    m.addVertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    m.addVertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    m.addVertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    m.addTriangle(i0, i0 + 1, i0 + 2);
    m.addTriangle(i0, i0 + 2, i0 + 3);
  }
  return finished(std::move(m), "box");
}

Mesh makePlane(int divisions) {
  // At least one division, as the coordinates below divide by it.
  divisions = std::max(1, divisions);
  Mesh m;
  for (int z = 0; z <= divisions; ++z)
    for (int x = 0; x <= divisions; ++x) {
      const Vec2 uv{static_cast<float>(x) / divisions, static_cast<float>(z) / divisions};
      m.addVertex({uv.x - 0.5f, 0, uv.y - 0.5f}, {0, 1, 0}, uv);
    }
  const uint32_t stride = divisions + 1;
  for (int z = 0; z < divisions; ++z)
    for (int x = 0; x < divisions; ++x) {
      const uint32_t a = z * stride + x, b = a + 1, c = a + stride, d = c + 1;
      // Going along z first and then x makes the front side face up, like the normal.
      m.addTriangle(a, c, b);
      m.addTriangle(b, c, d);
    }
  return finished(std::move(m), "plane");
}

Mesh makeSphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * static_cast<float>(r) / rings;  // 0 at the top
    // The poles are set to exactly 0, since sin() of a rounded pi can leave a tiny remainder and
    // addRevolved() relies on the radius to skip collapsed triangles.
    const float radial = r == 0 || r == rings ? 0.0f : std::sin(phi);
    profile.push_back({0.5f * std::cos(phi), 0.5f * radial, radial, std::cos(phi)});
  }
  Mesh m;
  addRevolved(m, profile, segments);
  return finished(std::move(m), "sphere");
}

Mesh makeCylinder(int segments) {
  segments = std::max(3, segments);
  Mesh m;
  addRevolved(m, {{1, 0.5f, 1, 0}, {-1, 0.5f, 1, 0}}, segments);
  // The caps bring their own rim vertices with vertical normals, so the edge against the side
  // stays sharp.
  addDisc(m, 1, 0.5f, true, segments);
  addDisc(m, -1, 0.5f, false, segments);
  return finished(std::move(m), "cylinder");
}

Mesh makeCone(int segments) {
  segments = std::max(3, segments);
  Mesh m;
  // Side normals lean up by the slope: height 1 over radius 0.5.
  addRevolved(m, {{0.5f, 0, 1, 0.5f}, {-0.5f, 0.5f, 1, 0.5f}}, segments);
  addDisc(m, -0.5f, 0.5f, false, segments);
  return finished(std::move(m), "cone");
}

Mesh makeCapsule(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  std::vector<ProfilePoint> profile;
  for (int half = 0; half < 2; ++half)
    for (int r = 0; r <= rings; ++r) {
      // Top half: from the pole down to the equator; bottom half: equator to pole.
      const float phi = 0.5f * kPi * (static_cast<float>(r) / rings + static_cast<float>(half));
      const bool pole = (half == 0 && r == 0) || (half == 1 && r == rings);
      const float radial = pole ? 0.0f : std::sin(phi);
      // The half spheres are centred at y 0.5 and -0.5, so the equator is listed twice, and the
      // strip between those two rows forms the straight side. The whole capsule is 2 high.
      const float centre = half == 0 ? 0.5f : -0.5f;
      profile.push_back({centre + 0.5f * std::cos(phi), 0.5f * radial, radial, std::cos(phi)});
    }
  Mesh m;
  addRevolved(m, profile, segments);
  return finished(std::move(m), "capsule");
}

const std::vector<std::string_view>& primitiveMeshNames() {
  // Has to agree with the names tested in primitiveMesh(), as MeshRenderer prints this list when a
  // lookup fails.
  static const std::vector<std::string_view> names = {"box",      "plane", "sphere",
                                                      "cylinder", "cone",  "capsule"};
  return names;
}

std::shared_ptr<const Mesh> primitiveMesh(std::string_view name) {
  // The transparent comparison lets a string_view be looked up without building a string. Unknown
  // names are not stored.
  static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Mesh m;
  if (name == "box")
    m = makeBox();
  else if (name == "plane")
    m = makePlane();
  else if (name == "sphere")
    m = makeSphere();
  else if (name == "cylinder")
    m = makeCylinder();
  else if (name == "cone")
    m = makeCone();
  else if (name == "capsule")
    m = makeCapsule();
  else
    return nullptr;
  auto shared = std::make_shared<const Mesh>(std::move(m));
  cache.emplace(std::string(name), shared);
  return shared;
}

// The result refers either to the static table or to the argument itself, so the pointer passed in
// must outlive the use of the result.
const std::shared_ptr<const Mesh>& primitiveDetail(const std::shared_ptr<const Mesh>& mesh,
                                                   int level) {
  if (!mesh || level <= 0) return mesh;
  // Levels past the coarsest use the coarsest.
  level = std::min(level, kPrimitiveDetailLevels - 1);
  // Level 3 is for pieces a few pixels across: four sides are enough.
  using Make = Mesh (*)(int level);
  // The entries must stay in the order of kRound below, because one index selects from both.
  static const Make kMake[] = {
      [](int l) {
        return l == 1 ? makeSphere(10, 7) : l == 2 ? makeSphere(6, 4) : makeSphere(4, 2);
      },
      [](int l) {
        return makeCylinder(l == 1 ? 10 : l == 2 ? 6 : 4);
      },
      [](int l) {
        return makeCone(l == 1 ? 10 : l == 2 ? 6 : 4);
      },
      [](int l) {
        return l == 1 ? makeCapsule(10, 3) : l == 2 ? makeCapsule(6, 2) : makeCapsule(4, 1);
      },
  };
  // Asked for every moving piece in every frame: found by address, made once.
  static const std::shared_ptr<const Mesh> kRound[] = {
      primitiveMesh("sphere"), primitiveMesh("cylinder"), primitiveMesh("cone"),
      primitiveMesh("capsule")};
  // Column 0 stays empty, as level 0 has already returned the full mesh.
  static std::shared_ptr<const Mesh> levels[std::size(kRound)][kPrimitiveDetailLevels];
  for (size_t shape = 0; shape < std::size(kRound); ++shape) {
    // Only the cached meshes match. Boxes, planes and a sphere built separately with makeSphere()
    // come back unchanged.
    if (kRound[shape] != mesh) continue;
    std::shared_ptr<const Mesh>& coarse = levels[shape][level];
    if (!coarse) coarse = std::make_shared<const Mesh>(kMake[shape](level));
    return coarse;
  }
  return mesh;
}

}  // namespace engine
