/*
 * Collects the triangles of the overlay sources, drops invisible ones and draws the rest in order
 * with as few texture changes as neighbouring draws allow. draw fills shown_ with vertices and
 * kept_ with the ranges and textures to use, then drawKept uploads and draws them. drawAgain
 * reuses both lists, so it shows the result of the latest draw. init must succeed before either.
 */
#include "platform/render/gl/OverlayPass.h"

#include <cstddef>

namespace engine {
namespace {
// Alpha below this, times 255, is under 0.5: less than half a step of an 8-bit channel.
constexpr float kInvisible = 1.0f / 512;
}  // namespace

OverlayPass::~OverlayPass() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool OverlayPass::init(std::string* error) {
  if (!program_.build(shaders::kOverlayVertex, shaders::kOverlayFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array remembers the layout and vbo_, so drawKept only has to replace the buffer's
  // data.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);
  // The shader multiplies colour by texture, so a white texel leaves untextured triangles in their
  // own colour.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Falls back to white for a null, empty or too short image, which also keeps the upload from
// reading past the end of rgba. Otherwise it uploads only for a new entry or a changed version or
// size.
GLuint OverlayPass::textureFor(const OverlayTexture* texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * 4)
    return white_;
  CachedTexture& c = textures_[texture];
  c.used = true;
  const bool fresh = c.id == 0;
  if (fresh) glGenTextures(1, &c.id);
  glBindTexture(GL_TEXTURE_2D, c.id);
  if (fresh || c.version != texture->version || c.width != texture->width ||
      c.height != texture->height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    c.version = texture->version;
    c.width = texture->width;
    c.height = texture->height;
  }
  return c.id;
}

void OverlayPass::draw(Vec2 windowSize, glm::ivec2 pixels, RenderStats& stats) {
  shown_.clear();
  kept_.clear();
  for (auto& [key, t] : textures_) t.used = false;
  // A source may add or remove sources while building; draw from a snapshot.
  const std::vector<OverlaySource*> sources = overlaySources();
  for (OverlaySource* source : sources) {
    list_.clear();
    source->buildOverlay(list_, windowSize);
    // Fully transparent triangles (a faded-out cover, a hidden highlight) cost a
    // blend over their whole area and show nothing: leave them out.
    for (const OverlayDraw& d : list_.draws) {
      // Widening before the addition keeps a large firstVertex from wrapping round and passing the
      // range check.
      if (d.vertexCount == 0 ||
          static_cast<size_t>(d.firstVertex) + d.vertexCount > list_.vertices.size())
        continue;
      // The first vertex counts within shown_, not within the source's own list.
      KeptDraw kept{0, static_cast<uint32_t>(shown_.size()), 0};
      // Leftover vertices that make no whole triangle are skipped: of 7, the loop takes 0 to 2 and
      // 3 to 5.
      for (uint32_t v = d.firstVertex; v + 2 < d.firstVertex + d.vertexCount; v += 3) {
        const OverlayVertex* t = &list_.vertices[v];
        // All three corners must be invisible, since one visible corner still shades part of the
        // triangle.
        if (t[0].color.a < kInvisible && t[1].color.a < kInvisible && t[2].color.a < kInvisible)
          continue;
        shown_.insert(shown_.end(), t, t + 3);
        kept.vertexCount += 3;
      }
      if (kept.vertexCount > 0) {
        kept.texture = textureFor(d.texture);
        // Runs of one texture in a row draw as one.
        if (!kept_.empty() && kept_.back().texture == kept.texture &&
            kept_.back().firstVertex + kept_.back().vertexCount == kept.firstVertex)
          kept_.back().vertexCount += kept.vertexCount;
        else
          kept_.push_back(kept);
      }
      // A hidden draw's texture stays uploaded for when it shows again.
      if (auto t = textures_.find(d.texture); t != textures_.end()) t->second.used = true;
    }
  }
  // Runs after all sources have been read, because a texture may be used by any of them. Those
  // named in kept_ are marked used, so they survive for drawAgain.
  std::erase_if(textures_, [](auto& kv) {
    if (kv.second.used) return false;
    glDeleteTextures(1, &kv.second.id);
    return true;
  });
  drawKept(windowSize, pixels, stats);
}

void OverlayPass::drawAgain(Vec2 windowSize, glm::ivec2 pixels) {
  // Throwaway counters keep a repeated drawing out of the frame's statistics.
  RenderStats unseen;
  drawKept(windowSize, pixels, unseen);
}

void OverlayPass::drawKept(Vec2 windowSize, glm::ivec2 pixels, RenderStats& stats) {
  if (shown_.empty()) return;
  glViewport(0, 0, pixels.x, pixels.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uWindowSize", windowSize);
  program_.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shown_.size() * sizeof(OverlayVertex)),
               shown_.data(), GL_STREAM_DRAW);
  for (const KeptDraw& d : kept_) {
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex),
                 static_cast<GLsizei>(d.vertexCount));
    ++stats.drawCalls;
    stats.triangles += d.vertexCount / 3;
  }
  // Depth testing and face culling stay off, so a later pass that needs them must enable them
  // itself.
  glDisable(GL_BLEND);
}

}  // namespace engine
