#include "platform/render/PixelRatio.h"

namespace engine {

// SDL 2 sizes a desktop window's drawable by the screen alone.
void limitPixelRatio(float) {}

}  // namespace engine
