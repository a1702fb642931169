/*
 * Gathers input from several sources into named axes, buttons, keys and pointers that hold steady
 * for a frame. Setters may run at any moment and only mark presses and releases as pending;
 * beginFrame stamps them with the frame number, and the queries compare that stamp with the
 * current frame. While a modal layer is up, new presses are marked hidden, and they stay so until
 * pressed again after it closes.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <set>

#include "platform/core/Engine.h"

namespace engine {

// The strongest value wins, whatever its sign, rather than the sum: a delta of 0.2 with sources at
// -0.8 and 0.5 gives -0.8.
float Input::value(const Axis& a) {
  float best = a.delta;
  for (float v : a.sources)
    if (std::fabs(v) > std::fabs(best)) best = v;
  return best;
}

float Input::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() || gameBlocked() ? 0.0f : value(it->second);
}

void Input::setAxis(const std::string& name, float v, InputSource source) {
  // The value stays until the same source sets it again, so a source must send 0 when it lets go.
  axes_[name].sources[static_cast<size_t>(source)] = std::isfinite(v) ? v : 0.0f;
}

void Input::addAxisDelta(const std::string& name, float delta) {
  // Movements between two frames add up; a single NaN would spoil the whole sum, so such values
  // are dropped.
  if (std::isfinite(delta)) axes_[name].pendingDelta += delta;
}

std::map<std::string, float> Input::axes() const {
  std::map<std::string, float> out;
  for (auto& [name, a] : axes_) out[name] = gameBlocked() ? 0.0f : value(a);
  return out;
}

Vec2 Input::pointerPosition() const {
  auto it = pointers_.find(primary_);
  return it == pointers_.end() ? Vec2(0) : it->second.position;
}

void Input::setPointer(int id, Vec2 position, bool down) {
  Pointer& p = pointers_[id];
  p.position = position;
  if (down && !p.down) {
    p.pendingDown = true;
    // Whose press it is gets settled at the moment of pressing, so closing the layer does not hand
    // a held pointer to the game.
    p.hidden = modal_;
    primary_ = id;
    lastDevice_ = id == kMousePointer ? InputSource::Mouse : InputSource::Touch;
  }
  if (!down && p.down) p.pendingUp = true;
  p.down = down;
  if (id == kMousePointer) {  // the mouse leads while no finger is down
    bool fingerDown = false;
    for (auto& [other, q] : pointers_) fingerDown = fingerDown || (other != id && q.down);
    if (!fingerDown) primary_ = id;
  }
  refreshPrimary();
}

void Input::setLookHeld(bool held) {
  if (held && !lookHeld_) lastDevice_ = InputSource::Gamepad;  // the one such control
  lookHeld_ = held;
  refreshPrimary();
}

void Input::refreshPrimary() {
  bool any = lookHeld_;
  for (auto& [id, p] : pointers_) any = any || p.down;
  set(buttons_, kPointer, any, InputSource::Direct);
}

std::vector<PointerState> Input::pointers() const {
  std::vector<PointerState> out;
  for (auto& [id, p] : pointers_) {
    if (gameBlocked()) break;
    const bool live = seen(p.hidden);  // else pressed under a modal layer: the layer's
    PointerState s;
    s.id = id;
    s.position = p.position;
    s.held = live && p.down;
    s.pressedThisFrame = live && frame_ != 0 && p.downFrame == frame_;
    s.releasedThisFrame = live && frame_ != 0 && p.upFrame == frame_;
    out.push_back(s);
  }
  return out;
}

void Input::flushEdges() {
  if (controllerLostPending_) controllerLostFrame_ = frame_;
  controllerLostPending_ = false;
  for (States* s : {&buttons_, &keys_})
    for (auto& [name, st] : *s) {
      // A tap that begins and ends between two frames has both marks set, so it shows as pressed
      // and released in the same frame instead of being lost.
      if (st.pendingDown) st.downFrame = frame_;
      if (st.pendingUp) st.upFrame = frame_;
      st.pendingDown = st.pendingUp = false;
    }
  for (auto& [id, p] : pointers_) {
    if (p.pendingDown) p.downFrame = frame_;
    if (p.pendingUp) p.upFrame = frame_;
    p.pendingDown = p.pendingUp = false;
  }
}

void Input::beginFrame(Engine& engine) {
  frame_ = engine.clock().frameCount();
  // Fingers lifted before this frame are gone; the mouse pointer always stays.
  std::erase_if(pointers_, [&](const auto& entry) {
    const Pointer& p = entry.second;
    return entry.first != kMousePointer && !p.down && !p.pendingUp && !p.pendingDown &&
           p.upFrame < frame_;
  });
  if (!pointers_.count(primary_)) primary_ = kMousePointer;
  flushEdges();
  for (auto& [name, a] : axes_) {
    // Movement gathered since the last frame counts for this frame alone.
    a.delta = a.pendingDelta;
    a.pendingDelta = 0;
  }
}

bool Input::held(const States& s, const std::string& n) const {
  auto it = s.find(n);
  return it != s.end() && it->second.holders != 0 && seen(it->second.hidden);
}

bool Input::pressedNow(const States& s, const std::string& n) const {
  auto it = s.find(n);
  // The test for frame 0 keeps a stamp of 0 from passing as a press.
  return it != s.end() && frame_ != 0 && it->second.downFrame == frame_ &&
         seen(it->second.hidden) && !it->second.consumed;
}

bool Input::releasedNow(const States& s, const std::string& n) const {
  auto it = s.find(n);
  return it != s.end() && frame_ != 0 && it->second.upFrame == frame_ && seen(it->second.hidden) &&
         !it->second.consumed;
}

bool Input::anyKeyDown() const {
  for (const auto& [name, st] : keys_)
    if (pressedNow(keys_, name)) return true;
  return false;
}

void Input::consumeButton(const std::string& name) {
  // Hides the press and release edges until a new press clears the flag; held() still reports the
  // button.
  if (auto it = buttons_.find(name); it != buttons_.end()) it->second.consumed = true;
}

void Input::setModal(bool modal) {
  if (modal == modal_) return;
  modal_ = modal;
  // Only the opening of a layer marks things hidden. Closing it leaves the marks, so a key held
  // throughout stays unseen until it is pressed anew.
  if (modal) {  // what is held now belongs to the layer until pressed again
    for (States* s : {&buttons_, &keys_})
      for (auto& [name, st] : *s) st.hidden = st.hidden || st.holders != 0;
    for (auto& [id, p] : pointers_) p.hidden = p.hidden || p.down;
  } else {  // motion made under the layer is the layer's
    for (auto& [name, a] : axes_) a.delta = a.pendingDelta = 0;
  }
}

void Input::set(States& s, const std::string& n, bool down, InputSource source) {
  State& st = s[n];
  const bool before = st.holders != 0;
  // Each source has its own bit. If keyboard and gamepad both hold a button, releasing one leaves
  // the other's bit, so no release is reported until both let go.
  const uint32_t bit = 1u << static_cast<uint32_t>(source);
  // Only a new press by a real device counts; repeated "down" calls do not change lastDevice_.
  if (down && !(st.holders & bit) &&
      (source == InputSource::Keyboard || source == InputSource::Mouse ||
       source == InputSource::Touch || source == InputSource::Gamepad))
    lastDevice_ = source;
  st.holders = down ? (st.holders | bit) : (st.holders & ~bit);
  const bool after = st.holders != 0;
  if (!before && after) {
    st.pendingDown = true;
    st.hidden = modal_;
    st.consumed = false;  // a new press
  }
  if (before && !after) st.pendingUp = true;
}

namespace {
const std::set<std::string>& standardAxes() {
  namespace S = StandardInput;
  static const std::set<std::string> names{S::Horizontal, S::Vertical, S::MouseX, S::MouseY,
                                           S::MouseScrollWheel};
  return names;
}
const std::set<std::string>& standardButtons() {  // the interface's own
  namespace S = StandardInput;
  static const std::set<std::string> names{S::Cancel,   S::MenuLeft, S::MenuRight, S::MenuUp,
                                           S::MenuDown, S::Submit,   S::Pointer};
  return names;
}
// These names are known before their first use; other keys become known once they have been set.
const std::set<std::string>& standardKeys() {
  static const std::set<std::string> names = [] {
    std::set<std::string> n{"Escape",     "Space",       "Return",       "Tab",        "Backspace",
                            "UpArrow",    "DownArrow",   "LeftArrow",    "RightArrow", "LeftShift",
                            "RightShift", "LeftControl", "RightControl", "LeftAlt",    "RightAlt"};
    for (char c = 'A'; c <= 'Z'; ++c) n.insert(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) n.insert(std::string(1, c));
    for (int i = 1; i <= 12; ++i) n.insert("F" + std::to_string(i));
    return n;
  }();
  return names;
}
}  // namespace

bool Input::knowsAxis(const std::string& name) const {
  return standardAxes().count(name) || axes_.count(name);
}
bool Input::knowsButton(const std::string& name) const {
  return standardButtons().count(name) || boundButtons_.count(name) || buttons_.count(name);
}

void Input::setBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  // Kept as a separate set so that knowsButton recognises a bound button before it is ever
  // pressed.
  boundButtons_ = bindings_.buttons();
}
bool Input::knowsKey(const std::string& name) const {
  return standardKeys().count(name) || keys_.count(name);
}

}  // namespace engine

#include "platform/core/SubsystemRegistry.h"
SKY_SUBSYSTEM(engine::kOrderInput, [](const engine::EngineOptions& o) {
  // Bindings are loaded before the subsystem is handed over, so they are in place from the first
  // frame.
  auto input = std::make_unique<engine::Input>();
  input->setBindings(engine::loadInputBindings(o.contentRoots));
  return input;
})
