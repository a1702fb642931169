#pragma once
// 2D triangles drawn over the 3D scene (the interface, debug text). Sources
// fill an OverlayList each rendered frame; the renderer draws the lists after
// the scene, in registration order, alpha-blended.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct OverlayVertex {
  Vec2 position{0};  // window pixels, origin at the top left
  Vec2 uv{0};
  Color color;
};

// Pixels a draw samples (a font atlas, a generated icon). Bump `version` after changing them.
struct OverlayTexture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 1;
};

struct OverlayDraw {
  const OverlayTexture* texture = nullptr;  // nullptr: plain colour
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // a triangle list
};

struct OverlayList {
  std::vector<OverlayVertex> vertices;
  std::vector<OverlayDraw> draws;
  void clear() {
    vertices.clear();
    draws.clear();
  }
};

class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual void buildOverlay(OverlayList& list, Vec2 windowSize) = 0;
};

// Registered sources are drawn by the renderer of the current engine, if any.
void addOverlaySource(OverlaySource* source);
void removeOverlaySource(OverlaySource* source);
const std::vector<OverlaySource*>& overlaySources();

}  // namespace engine
