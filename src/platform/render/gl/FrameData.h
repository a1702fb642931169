#pragma once
// What one frame's passes share: the view, the lights, the draw list and the counters.

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/Shaders.h"

namespace engine {

class Camera;

struct FrameView {
  const Camera* camera = nullptr;
  Mat4 view{1}, projection{1}, viewProjection{1};
  Vec3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  glm::ivec2 pixels{1280, 720};
  Vec4 frustum[6];  // planes (normal, distance); inside when dot >= 0

  void setFrustum();
  bool sees(const Vec3& boundsMin, const Vec3& boundsMax) const;
};

struct FrameLighting {
  Vec3 towardsSun{0.3f, 0.8f, 0.2f};
  Vec3 sunColor{0};
  bool shadows = false;
  Vec3 skyAmbient{0.3f}, groundAmbient{0.2f};
  Vec3 skyColor{0.4f, 0.6f, 0.9f}, horizonColor{0.8f, 0.85f, 0.9f};
  float fogDensity = 0;
  int pointCount = 0;
  Vec4 pointPositionRange[shaders::kMaxPointLights];
  Vec3 pointColor[shaders::kMaxPointLights];
};

// Whether a point light (position, range) reaches into a box.
bool pointLightReaches(const Vec4& positionRange, const Vec3& lo, const Vec3& hi);
// Whether any of the frame's point lights does.
bool anyPointLightReaches(const FrameLighting& lighting, const Vec3& lo, const Vec3& hi);

struct RenderStats {
  int drawCalls = 0;      // every pass
  int64_t triangles = 0;  // every pass, the shadow map's included
  int shadowDrawCalls = 0;
  int64_t shadowTriangles = 0;
  int staticBatches = 0;
  int renderers = 0;  // dynamic mesh renderers drawn
  // Moving pieces and static cells drawn by a program with point lights (each
  // of its pixels pays for every light the program has).
  int pointLitPieces = 0;
  int particles = 0;
  double frameMilliseconds = 0;  // CPU time of the last render
  double sceneMilliseconds = 0;  // of which culling, batching and submitting the scene
  // The drawing thread's own CPU time in that (which other work on the machine,
  // taking turns on its core, does not lengthen).
  double sceneCpuMilliseconds = 0;
  double gatherMilliseconds = 0;  // of which choosing cells, pieces and detail, and instancing
  int quality = 0;                // RenderQuality
  float renderScale = 1;          // share of the window's pixels the scene was drawn at
  int samples = 1;                // anti-aliasing samples per pixel
};

}  // namespace engine
