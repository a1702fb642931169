/*
 * Turns particle systems and lines into textured quads on the CPU and draws them with at most two
 * draw calls. Each frame, draw collects the engine's effects into a blended and an additive list,
 * expands both into one shared vertex array, uploads it and draws the two ranges with different
 * blend functions. The blended range must come first, since its vertex count marks where the other
 * begins. A single atlas texture and one shader serve both kinds, which is what lets them share a
 * buffer. init must succeed before draw is called.
 */
#include "platform/render/gl/EffectsPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/InstanceList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/SpriteAtlas.h"

namespace engine {
namespace {
Vec4 toVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

EffectsPass::~EffectsPass() {
  // Zero marks an object that was not created, so an init that stopped early is cleaned up
  // correctly.
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool EffectsPass::init(std::string* error) {
  if (!program_.build(shaders::kSpriteVertex, shaders::kSpriteFragment, error)) return false;
  const auto pixels = paintSpriteAtlas();
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteCells * kSpriteCellSize, kSpriteCellSize, 0,
               GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The minifying filter below reads mipmaps; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this moment, so draw can refill that buffer
  // without describing the layout again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
  return true;
}

// The axes u and v are half-extents: the corners lie at c plus or minus each, so the quad is twice
// as wide as u is long. The atlas is one row of cells, so a cell picks a range of u and the full
// height of v. The six vertices are two triangles sharing the diagonal from a to d.
void EffectsPass::addQuad(const Vec3& c, const Vec3& u, const Vec3& v, int cell,
                          const Vec4& color) {
  const float u0 = static_cast<float>(cell) / kSpriteCells;
  const float u1 = static_cast<float>(cell + 1) / kSpriteCells;
  const SpriteVertex a{c - u - v, {u0, 0}, color}, b{c + u - v, {u1, 0}, color};
  const SpriteVertex d{c + u + v, {u1, 1}, color}, e{c - u + v, {u0, 1}, color};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void EffectsPass::addParticles(const ParticleSystem& system, const FrameView& view, float density) {
  const int cell = static_cast<int>(system.sprite);
  const auto& particles = system.particles();
  for (size_t i = 0; i < particles.size(); ++i) {
    // An even spread of the particles (golden-ratio steps), the same ones each frame.
    if (density < 1 && std::fmod(static_cast<double>(i) * 0.6180339887, 1.0) >= density) continue;
    const auto& p = particles[i];
    // The share of its life the particle has used up; size and colour are both looked up by it.
    const float t = p.age / p.lifetime;
    const float half = 0.5f * p.size * system.sizeAt(t);
    const Vec3 centre = system.worldPosition(p);
    Vec3 u, v;
    const float a = glm::radians(p.rotation);
    const float c = std::cos(a), s = std::sin(a);
    switch (system.alignment) {
      case ParticleSystem::Alignment::View:
        // Turns the camera's right and up axes by the particle's rotation. At 90 degrees u becomes
        // up and v becomes minus right, so the two stay perpendicular and the quad keeps its
        // shape.
        u = (view.right * c + view.up * s) * half;
        v = (view.up * c - view.right * s) * half;
        break;
      case ParticleSystem::Alignment::Horizontal: {
        // Rings grow about the object's own up axis, lying flat when it is upright.
        const Vec3 axisX = system.transform().right(), axisZ = system.transform().forward();
        u = (axisX * c + axisZ * s) * half;
        v = (axisZ * c - axisX * s) * half;
        break;
      }
      case ParticleSystem::Alignment::Velocity: {
        // Local-space particles hold their velocity relative to the object, while the quad is
        // built in world space.
        const Vec3 velocity =
            system.worldSpace ? p.velocity : system.transform().transformDirection(p.velocity);
        const float speed = glm::length(velocity);
        // A particle nearly at rest has no usable direction, and dividing by its speed would blow
        // up, so the camera's up axis stands in.
        const Vec3 dir = speed > 1e-4f ? velocity / speed : view.up;
        Vec3 side = glm::cross(dir, glm::normalize(view.position - centre));
        // The cross product vanishes when the particle flies straight along the view ray; the
        // camera's right axis then gives the quad a width.
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : view.right;
        // The streak lengthens with speed: at speed 10 it is 1.8 times its half size, while its
        // width stays at 0.35 of it. The particle's rotation plays no part here.
        u = dir * half * (1 + speed * 0.08f);
        v = side * half * 0.35f;
        break;
      }
    }
    addQuad(centre, u, v, cell, toVec4(system.colorAt(t)));
  }
}

void EffectsPass::addLine(const LineRenderer& line, const FrameView& view) {
  const auto points = line.worldPositions();
  // This also keeps the unsigned subtraction below from wrapping on an empty line, and the segment
  // count from being zero.
  if (points.size() < 2) return;
  const float segments = static_cast<float>(points.size() - 1);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    const Vec3 dir = b - a;
    if (glm::length(dir) < 1e-5f) continue;
    // Perpendicular to both the segment and the ray from its midpoint to the camera, so the strip
    // turns its flat side to the viewer. It has no direction when the segment points at the
    // camera, and such a segment is skipped.
    Vec3 side = glm::cross(dir, view.position - (a + b) * 0.5f);
    if (glm::length(side) < 1e-6f) continue;
    side = glm::normalize(side);
    // Progress goes by point index, not by distance. With three points the first segment runs from
    // 0 to 0.5, so widths 2 and 1 give 1.5 at the middle point, or 0.75 to each side.
    const float ta = i / segments, tb = (i + 1) / segments;
    const float wa = glm::mix(line.startWidth, line.endWidth, ta) * 0.5f;
    const float wb = glm::mix(line.startWidth, line.endWidth, tb) * 0.5f;
    const Vec4 ca = glm::mix(toVec4(line.startColor), toVec4(line.endColor), ta);
    const Vec4 cb = glm::mix(toVec4(line.startColor), toVec4(line.endColor), tb);
    // The soft dot's middle column gives a line that fades at its edges.
    const float u = 0.5f / kSpriteCells;
    // Texture v runs across the width, from 0 at one edge to 1 at the other, while u stays
    // constant along the line.
    const SpriteVertex p0{a - side * wa, {u, 0}, ca}, p1{a + side * wa, {u, 1}, ca};
    const SpriteVertex p2{b + side * wb, {u, 1}, cb}, p3{b - side * wb, {u, 0}, cb};
    vertices_.insert(vertices_.end(), {p0, p1, p2, p0, p2, p3});
  }
}

void EffectsPass::draw(Engine& engine, const FrameView& view, float density, RenderStats& stats) {
  // One effect to draw: exactly one of system and line is set, and build chooses by that.
  struct Job {
    const ParticleSystem* system;
    const LineRenderer* line;
    float distance;
  };
  std::vector<Job> blended, glowing;
  for (const ParticleSystem* p : InstanceList<ParticleSystem>::all()) {
    if (&p->engine() != &engine || p->particles().empty()) continue;
    const float d = glm::length(p->transform().position() - view.position);
    (p->additive ? glowing : blended).push_back({p, nullptr, d});
    // Counts the system's particles before density thins them out, and adds to the running total.
    stats.particles += p->particleCount();
  }
  for (const LineRenderer* l : InstanceList<LineRenderer>::all()) {
    if (&l->engine() != &engine) continue;
    const float d = glm::length(l->transform().position() - view.position);
    (l->additive ? glowing : blended).push_back({nullptr, l, d});
  }
  if (blended.empty() && glowing.empty()) return;
  // Whole effects are ordered by the distance of their objects, not particle by particle. The
  // glowing list needs no sorting, because adding light gives the same sum in either order.
  std::sort(blended.begin(), blended.end(),
            [](const Job& a, const Job& b) { return a.distance > b.distance; });

  vertices_.clear();
  auto build = [&](const std::vector<Job>& jobs) {
    for (const Job& j : jobs)
      if (j.system)
        addParticles(*j.system, view, density);
      else
        addLine(*j.line, view);
  };
  build(blended);
  const size_t blendedCount = vertices_.size();
  build(glowing);
  // Jobs can exist without vertices, for example when the only one is a line with a single point.
  if (vertices_.empty()) return;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  program_.use();
  program_.set("uViewProjection", view.viewProjection);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  program_.set("uAtlas", 0);
  glEnable(GL_DEPTH_TEST);
  // Surfaces still hide effects through the depth test, but effects do not hide one another.
  glDepthMask(GL_FALSE);
  // Quads can face either way depending on their axes, and culling would drop some of them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (blendedCount > 0) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blendedCount));
    ++stats.drawCalls;
  }
  if (vertices_.size() > blendedCount) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(blendedCount),
                 static_cast<GLsizei>(vertices_.size() - blendedCount));
    ++stats.drawCalls;
  }
  stats.triangles += static_cast<int64_t>(vertices_.size() / 3);
  // Restores blending and depth writes; with the depth mask off, a later depth clear would have no
  // effect. Culling stays off and depth testing on.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
