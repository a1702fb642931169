#pragma once
// Screen pixels drawn per window unit, at most. A phone's browser offers three
// (a 2400 x 1080 screen for an 800 x 360 page), more pixels than its GPU fills
// at a frame rate: each quality level caps the ratio (QualitySettings).

namespace engine {

// In a browser the canvas's drawing buffer is resized to the capped ratio at
// once. The desktop window draws at the screen's own pixels (SDL 2 has no way
// to ask for fewer there; the render scale is what lowers them).
void limitPixelRatio(float ratio);

}  // namespace engine
