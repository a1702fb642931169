#pragma once
// The interface: each frame, right after the input is read, lays out the
// canvases and hands pointers to the controls under them (buttons, sliders,
// the on-screen kit), clicks buttons whose shortcut went down and moves the
// keyboard and controller focus (FocusNavigator); the renderer
// then asks it for the overlay triangles. Everything but the drawing runs
// headless. With a window it also feeds the window's device events to Input.

#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/render/Overlay.h"
#include "platform/ui/DeviceEvents.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class OverlayPainter;

class UiSystem : public Subsystem, public OverlaySource {
 public:
  // Runs right after Input in each frame.
  static constexpr int kOrder = 10;

  explicit UiSystem(bool listenToWindow);
  ~UiSystem() override;

  // The screen size the interface lays out for, in window pixels: the window's
  // once the renderer draws, else what was set (1280 x 720 at first).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size) { screen_ = size; }

  // Lays out every canvas now, for the current screen size.
  const UiLayout& layout();
  // The object of the top-most element under `p` that takes pointers, or nullptr.
  SceneObject* elementAt(Vec2 p);
  const PointerRouter& router() const { return router_; }
  FocusNavigator& focus() { return focus_; }
  UiFonts& fonts() { return fonts_; }

  void beginFrame(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;
  void buildOverlay(OverlayList& list, Vec2 windowSize) override;

 private:
  void clickShortcuts(Input& input);
  void drawFocusFrame(OverlayPainter& painter);

  bool listenToWindow_;
  Engine* engine_ = nullptr;
  Vec2 screen_{1280, 720};
  UiLayout layout_;
  PointerRouter router_;
  FocusNavigator focus_;
  UiFonts fonts_;
  std::unique_ptr<DeviceEvents> devices_;
};

}  // namespace engine
