#pragma once
// Draws particles and lines as camera-facing quads after the surfaces: blended
// effects back to front first, then glowing (additive) ones, without writing depth.

#include <string>
#include <vector>

#include "platform/render/gl/FrameData.h"
#include "platform/render/gl/GlProgram.h"

namespace engine {

class Engine;
class ParticleSystem;
class LineRenderer;

class EffectsPass {
 public:
  ~EffectsPass();
  bool init(std::string* error);
  // `density` (0..1] is the share of each system's particles drawn.
  void draw(Engine& engine, const FrameView& view, float density, RenderStats& stats);

 private:
  struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  void addQuad(const Vec3& centre, const Vec3& axisU, const Vec3& axisV, int cell,
               const Vec4& color);
  void addParticles(const ParticleSystem& system, const FrameView& view, float density);
  void addLine(const LineRenderer& line, const FrameView& view);

  GlProgram program_;
  GLuint atlas_ = 0, vao_ = 0, vbo_ = 0;
  std::vector<SpriteVertex> vertices_;
};

}  // namespace engine
