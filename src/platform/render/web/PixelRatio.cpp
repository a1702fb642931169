#include "platform/render/PixelRatio.h"

#include <emscripten.h>

namespace engine {
namespace {

// SDL reads the ratio through emscripten_get_device_pixel_ratio, which the page's
// build caps at Module.skyMaxPixelRatio (web/pixel-ratio.js); on the window's
// resize event it reads it again and resizes the canvas.
EM_JS(void, skyLimitPixelRatio, (double ratio), {
  Module.skyMaxPixelRatio = ratio;
  if (typeof window != "undefined") window.dispatchEvent(new Event("resize"));
});

}  // namespace

void limitPixelRatio(float ratio) {
  skyLimitPixelRatio(ratio);
}

}  // namespace engine
