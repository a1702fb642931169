#pragma once
// Hands pointers to interface controls: a pointer pressed on the top-most
// element goes to the first control (PointerTarget) on it or its ancestors,
// which keeps it until release. Several pointers (fingers) work at once. The
// mouse pointer also drives hover.

#include <map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Component;
class PointerTarget;

class PointerRouter {
 public:
  void route(const std::vector<PointerState>& pointers, const UiLayout& layout);
  // Forgets every pointer (scene change).
  void clear();

  // The control that would take a pointer pressed at `p`, or nullptr.
  static Component* handlerAt(const UiLayout& layout, Vec2 p);
  // The component that holds pointer `id`, or nullptr.
  Component* captured(int id) const;

 private:
  std::map<int, Ref<Component>> captures_;
  Ref<Component> hovered_;
};

}  // namespace engine
