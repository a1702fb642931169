#pragma once
// Named input: axes ("Horizontal", "Mouse X", ...), buttons ("Fire2", ...),
// keys and the pointer. Devices and the automation driver write into it;
// components read it. Buttons and keys keep a down-this-frame state.

#include <map>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

namespace engine {

class Input : public Subsystem {
 public:
  float axis(const std::string& name) const;
  void setAxis(const std::string& name, float value) { axes_[name] = value; }

  bool button(const std::string& name) const { return held(buttons_, name); }
  bool buttonDown(const std::string& name) const { return pressedNow(buttons_, name); }
  bool buttonUp(const std::string& name) const { return releasedNow(buttons_, name); }
  void setButton(const std::string& name, bool down) { set(buttons_, name, down); }

  // Keys by name: "Escape", "LeftArrow", "W", "Space", ...
  bool key(const std::string& name) const { return held(keys_, name); }
  bool keyDown(const std::string& name) const { return pressedNow(keys_, name); }
  bool keyUp(const std::string& name) const { return releasedNow(keys_, name); }
  void setKey(const std::string& name, bool down) { set(keys_, name, down); }

  // Pointer in window pixels, origin at the bottom left; "primary" button.
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held(buttons_, kPointer); }
  bool pointerDown() const { return pressedNow(buttons_, kPointer); }
  bool pointerUp() const { return releasedNow(buttons_, kPointer); }
  void setPointer(Vec2 position, bool down) {
    pointer_ = position;
    set(buttons_, kPointer, down);
  }

  const std::map<std::string, float>& axes() const { return axes_; }

  // Frame edges: what changed before this frame began is "this frame".
  void beginFrame(Engine&) override;

  static constexpr const char* kPointer = "Pointer";

 private:
  struct State {
    bool down = false;
    uint64_t changedFrame = 0;  // frame in which `down` last changed
    bool pendingEdge = false;
  };
  using States = std::map<std::string, State>;
  bool held(const States& s, const std::string& n) const;
  bool pressedNow(const States& s, const std::string& n) const;
  bool releasedNow(const States& s, const std::string& n) const;
  void set(States& s, const std::string& n, bool down);

  std::map<std::string, float> axes_;
  States buttons_;
  States keys_;
  Vec2 pointer_{0};
  uint64_t frame_ = 0;
};

}  // namespace engine
