// SDL sizes the canvas's drawing buffer by the device pixel ratio it reads here,
// capped by the game's quality level (src/platform/render/web/PixelRatio.cpp).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    return Module.skyMaxPixelRatio ? Math.min(ratio, Module.skyMaxPixelRatio) : ratio;
  },
});
