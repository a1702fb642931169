#include "platform/render/RenderQuality.h"

namespace engine {

const QualitySettings& qualitySettings(RenderQuality q) {
  // A software rasteriser pays for every texel of the shadow map and every tap
  // of every pixel: the shadow's size and taps, with the per-pixel lighting,
  // are what set the levels' costs apart, and they are kept so that high costs
  // at most about twice what low does.
  static const QualitySettings kLevels[] = {
      // shadow px, radius, taps, samples, draw, fine, medium, min px, effects, min scale,
      // vertex lighting, far forms, shadows of far forms, shadow casters' cells, pixel ratio
      {1024, 36, 1, 1, 300, 60, 150, 4.0f, 0.5f, 0.6f, true, 2.0f, true, 0, 1.0f},
      {1024, 50, 1, 2, 420, 90, 220, 1.5f, 0.75f, 0.75f, false, 0.5f, false, 1, 1.5f},
      {1536, 70, 4, 4, 900, 140, 320, 0.5f, 1.0f, 1.0f, false, 0.25f, false, 1, 2.0f},
  };
  return kLevels[static_cast<int>(q)];
}

std::string_view qualityName(RenderQuality q) {
  switch (q) {
    case RenderQuality::Low:
      return "low";
    case RenderQuality::Medium:
      return "medium";
    case RenderQuality::High:
      return "high";
  }
  return "low";
}

std::optional<RenderQuality> parseQuality(std::string_view name) {
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
    if (qualityName(q) == name) return q;
  return std::nullopt;
}

bool isSoftwareRenderer(std::string_view r) {
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software", "SwiftShader", "lavapipe"})
    if (r.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace engine
