#pragma once
// One laid-out interface object for this frame: where it is on the screen and
// how many window pixels one canvas unit takes there.

#include "platform/ui/Rect.h"

namespace engine {

class SceneObject;
class Canvas;

struct UiNode {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;       // window pixels
  float unit = 1;  // window pixels per canvas unit (canvas scale times the object's scale)
};

}  // namespace engine
