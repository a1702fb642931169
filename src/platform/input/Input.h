#pragma once
// Named input: axes ("Horizontal", "Mouse X", ...), buttons ("Submit", ...),
// keys and pointers (the mouse and fingers). Devices, the on-screen kit and the
// automation driver write into it; components read it.
//
// Several devices may feed one name, each writing as its own InputSource: a
// button or key is held while any source holds it, and an axis reads the value
// of largest magnitude among its sources and this frame's motion.
//
// Frame edges: what changed before this frame began counts as "this frame". A
// press and release between two frames reads as both down and up this frame,
// so a quick tap is never lost.
//
// Pointer coordinates are window pixels with the origin at the top left and y
// growing downwards, the overlay's convention. Pointer 0 is the mouse (also the
// automation driver's pointer); fingers have ids from 1.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/StandardInput.h"

namespace engine {

enum class InputSource : uint8_t { Direct, Keyboard, Mouse, Touch, Gamepad, OnScreen, Count };

// One pointer as seen in the current frame.
struct PointerState {
  int id = 0;
  Vec2 position{0};
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

class Input : public Subsystem {
 public:
  static constexpr int kMousePointer = 0;
  // The button that mirrors "any pointer held" (and a held look control).
  static constexpr const char* kPointer = StandardInput::Pointer;

  // --- axes ------------------------------------------------------------------
  float axis(const std::string& name) const;
  // A lasting value (a stick's position); stays until the source writes again.
  void setAxis(const std::string& name, float value, InputSource source = InputSource::Direct);
  // Motion (mouse movement, scroll): summed until the next frame begins, then
  // read during that one frame only.
  void addAxisDelta(const std::string& name, float delta);
  // Every axis with its current value.
  std::map<std::string, float> axes() const;

  // --- buttons and keys ------------------------------------------------------
  bool button(const std::string& name) const { return held(buttons_, name); }
  bool buttonDown(const std::string& name) const { return pressedNow(buttons_, name); }
  bool buttonUp(const std::string& name) const { return releasedNow(buttons_, name); }
  void setButton(const std::string& name, bool down, InputSource source = InputSource::Direct) {
    set(buttons_, name, down, source);
  }
  // Marks the current press of `name` as handled, so one press does one thing: it no longer
  // reads as down this frame, and its release (even in a later scene) does not read as up.
  void consumeButton(const std::string& name);

  // Keys by name: "Escape", "LeftArrow", "W", "Space", ... (docs/controls.md).
  bool key(const std::string& name) const { return held(keys_, name); }
  bool keyDown(const std::string& name) const { return pressedNow(keys_, name); }
  bool keyUp(const std::string& name) const { return releasedNow(keys_, name); }
  // Some key went down this frame ("press any key").
  bool anyKeyDown() const;
  void setKey(const std::string& name, bool down, InputSource source = InputSource::Direct) {
    set(keys_, name, down, source);
  }

  // The kind of device the player used last: Keyboard, Mouse, Touch or Gamepad (a key or
  // button pressed, the mouse or a finger put down, a controller's stick pushed past half
  // way); Touch before any.
  InputSource lastDevice() const { return lastDevice_; }

  // A game controller was unplugged: true during the frame that follows.
  bool controllerLost() const { return frame_ != 0 && controllerLostFrame_ == frame_; }
  void noteControllerLost() { controllerLostPending_ = true; }

  // --- pointers --------------------------------------------------------------
  // The primary pointer: the last one pressed (the mouse when no finger is down).
  Vec2 pointerPosition() const;
  // Any pointer held (the first mouse button, or a finger on the screen).
  bool pointerHeld() const { return held(buttons_, kPointer); }
  bool pointerDown() const { return pressedNow(buttons_, kPointer); }
  bool pointerUp() const { return releasedNow(buttons_, kPointer); }
  // The mouse pointer (pointer 0).
  void setPointer(Vec2 position, bool down) { setPointer(kMousePointer, position, down); }
  void setPointer(int id, Vec2 position, bool down);
  // Every pointer known this frame; a finger lifted stays listed for its release frame.
  std::vector<PointerState> pointers() const;
  // A look control that drags the view without a pointer (a gamepad's right
  // stick) counts as a held pointer while `held`.
  void setLookHeld(bool held);

  // --- a modal layer ---------------------------------------------------------
  // While a modal layer is up (a full-screen ad) it takes the input from the game:
  // every read here is neutral (axes 0, no button, key or pointer held, pressed or
  // released). Devices go on writing. What was held when the layer went up or was
  // pressed under it stays unseen until it is pressed again after the layer has
  // gone, so neither a press nor its release leaks out to the game. The layer's own
  // controls read the real state through a ModalPass (which changes nothing while no
  // layer is up).
  void setModal(bool modal);
  bool modal() const { return modal_; }
  class ModalPass {
   public:
    explicit ModalPass(const Input& input) : input_(input) { ++input_.passes_; }
    ~ModalPass() { --input_.passes_; }
    ModalPass(const ModalPass&) = delete;
    ModalPass& operator=(const ModalPass&) = delete;

   private:
    const Input& input_;
  };

  // Promotes edges written since the frame began into this frame. For writers
  // that run after the input at the start of a frame (the on-screen kit).
  void flushEdges();

  // The game's device bindings (InputBindings.h); devices read them at each event,
  // so new ones take effect at once.
  const InputBindings& bindings() const { return bindings_; }
  void setBindings(InputBindings bindings);

  // Names the engine's interface navigation uses, those bound (docs/controls.md), or
  // that a device has written.
  // The driver refuses others, so a typo does not pass silently.
  bool knowsAxis(const std::string& name) const;
  bool knowsButton(const std::string& name) const;
  bool knowsKey(const std::string& name) const;

  void beginFrame(Engine&) override;

 private:
  struct State {
    uint32_t holders = 0;  // bit per InputSource
    uint64_t downFrame = 0;
    uint64_t upFrame = 0;
    bool pendingDown = false;
    bool pendingUp = false;
    bool hidden = false;    // pressed under a modal layer (or held as it came up)
    bool consumed = false;  // this press was handled (consumeButton)
  };
  using States = std::map<std::string, State>;
  struct Axis {
    std::array<float, static_cast<size_t>(InputSource::Count)> sources{};
    float delta = 0;
    float pendingDelta = 0;
  };
  struct Pointer {
    Vec2 position{0};
    bool down = false;
    uint64_t downFrame = 0;
    uint64_t upFrame = 0;
    bool pendingDown = false;
    bool pendingUp = false;
    bool hidden = false;
  };

  // Reads go to the game, not to a modal layer's controls: neutral while one is up.
  bool gameBlocked() const { return modal_ && passes_ == 0; }
  // Whether a state pressed under a modal layer (or not) is seen by this read.
  bool seen(bool hidden) const { return modal_ ? passes_ > 0 : !hidden; }
  bool held(const States& s, const std::string& n) const;
  bool pressedNow(const States& s, const std::string& n) const;
  bool releasedNow(const States& s, const std::string& n) const;
  void set(States& s, const std::string& n, bool down, InputSource source);
  static float value(const Axis& a);
  void refreshPrimary();

  std::map<std::string, Axis> axes_;
  InputBindings bindings_;
  std::set<std::string> boundButtons_;
  States buttons_;
  States keys_;
  std::map<int, Pointer> pointers_;
  int primary_ = kMousePointer;
  bool lookHeld_ = false;
  InputSource lastDevice_ = InputSource::Touch;
  uint64_t frame_ = 0;
  uint64_t controllerLostFrame_ = 0;
  bool controllerLostPending_ = false;
  bool modal_ = false;
  mutable int passes_ = 0;
};

}  // namespace engine
