#pragma once
// The developer overlay (F3): frame time, draw calls, triangles and an object
// inspector (hierarchy, transform, reflected component fields). Drawn with
// Dear ImGui straight to the window, so screenshots never contain it.

#include <SDL.h>

#include "platform/core/Handle.h"
#include "platform/render/gl/FrameData.h"

namespace engine {

class Engine;
class SceneObject;
class Window;

class DebugOverlay {
 public:
  explicit DebugOverlay(Window& window);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  void handleEvent(const SDL_Event& event);
  void draw(Engine& engine, const RenderStats& stats);
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

 private:
  void drawStats(const RenderStats& stats);
  void drawHierarchy(SceneObject& object);
  void drawInspector();

  bool visible_ = false;
  Ref<SceneObject> selected_;
  float frameHistory_[120] = {};
  int historyIndex_ = 0;
};

}  // namespace engine
