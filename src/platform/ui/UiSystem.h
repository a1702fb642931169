#pragma once
// The interface: each frame, right after the input is read, lays out the
// canvases and hands pointers to the controls under them (buttons, sliders,
// the on-screen kit), clicks buttons whose shortcut went down and moves the
// keyboard and controller focus (FocusNavigator); the renderer
// then asks it for the overlay triangles. Everything but the drawing runs
// headless. With a window it also feeds the window's device events to Input.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"
#include "platform/render/Overlay.h"
#include "platform/ui/DeviceEvents.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class OverlayPainter;

class UiSystem : public Subsystem, public OverlaySource {
 public:
  explicit UiSystem(bool listenToWindow);
  ~UiSystem() override;

  // The screen size the interface lays out for, in window pixels: the window's
  // once the renderer draws, else what was set (1280 x 720 at first).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size) { screen_ = size; }

  // The display's safe-area insets, window pixels: the web page feeds them from CSS
  // env(safe-area-inset-*); a desktop window has none.
  void setSafeAreaInsets(const EdgeInsets& insets) { safeInsets_ = insets; }
  const EdgeInsets& safeAreaInsets() const { return safeInsets_; }
  // Bands along the safe area's edges that the game's interface keeps clear of (a
  // banner ad's), in units of a default canvas (docs/ui.md); one set per owner, the
  // widest of all counts. Reserving none releases them.
  void reserveBands(const void* owner, const EdgeInsets& units);
  EdgeInsets reservedBands() const;
  // The screen, its safe area and its clear area now, window pixels.
  ScreenAreas areas() const;

  // Lays out every canvas now, for the current screen size.
  const UiLayout& layout();
  // The object of the top-most element under `p` that takes pointers, or nullptr.
  SceneObject* elementAt(Vec2 p);
  const PointerRouter& router() const { return router_; }

  // A modal layer (a full-screen ad) takes every input from the game while it is up:
  // pointers, shortcuts and the focus reach only the controls under `root` (none when
  // it is null, as headless), no other button can be clicked, and the game reads no
  // input (Input::setModal). Pointers held on the game's controls are let go.
  void setModal(bool modal, SceneObject* root = nullptr);
  bool modal() const { return modal_; }
  // Whether `object`'s controls take input now: not when a modal layer is up without it.
  bool takesInput(const SceneObject& object) const { return layout_.takesInput(object); }
  // Called after every button click (Button::click), however it was pressed: one place for
  // what every button does, such as its sound. One listener per owner.
  void addClickListener(const void* owner, std::function<void()> listener);
  void removeClickListener(const void* owner);
  void buttonClicked();
  FocusNavigator& focus() { return focus_; }
  UiFonts& fonts() { return fonts_; }

  void beginFrame(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;
  void buildOverlay(OverlayList& list, Vec2 windowSize) override;

 private:
  void clickShortcuts(Input& input);
  void drawFocusFrame(OverlayPainter& painter);

  bool listenToWindow_;
  bool modal_ = false;
  std::vector<std::pair<const void*, std::function<void()>>> clickListeners_;
  Ref<SceneObject> modalRoot_;
  Engine* engine_ = nullptr;
  Vec2 screen_{1280, 720};
  EdgeInsets safeInsets_;
  std::vector<std::pair<const void*, EdgeInsets>> bands_;
  UiLayout layout_;
  PointerRouter router_;
  FocusNavigator focus_;
  UiFonts fonts_;
  std::unique_ptr<DeviceEvents> devices_;
};

}  // namespace engine
