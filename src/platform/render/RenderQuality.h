#pragma once
// The renderer's quality levels. Low is for software rasterisers and weak
// phones: a small, hard-edged shadow close to the camera, no anti-aliasing, a
// shorter draw distance, coarse far shapes and thinner effects. Until the player
// picks a level it is measured in play (QualityProbe, from a first guess by the
// GL renderer: a software rasteriser starts at low); the choice is kept
// in the stored settings under "renderQuality" (0 low, 1 medium, 2 high, -1 or
// absent automatic), set with `--quality` and changed in the game (F4, the
// driver, an interface control: QualityPicker).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RenderQuality { Low, Medium, High };

struct QualitySettings {
  int shadowResolution;  // texels along a side of the sun's shadow map
  float shadowRadius;    // metres of shadow around the view
  int shadowTaps;        // 1 or 4 filtered samples
  int samples;           // anti-aliasing samples per pixel at most (1: none), as the driver offers
  float drawDistance;    // metres; fully fogged there
  float fineUntil;       // static cells in full detail this close
  float mediumUntil;     // and in medium detail up to here
  float minimumPixels;   // moving objects smaller than this on screen are not drawn
  float effectsDensity;  // share of particles drawn
  float minimumScale;    // lowest render scale the dynamic resolution may use
  bool vertexLighting;   // sky and sun light per vertex, no highlights (the cheap form)
  float farForms;        // share of an object's LodGroup switch size at which its far form shows
  bool farFormShadows;   // a LodGroup's shadow is its far form's, however near it is
  int casterCells;       // the static cells' detail level (0 finest) the shadow map is drawn from
  float maxPixelRatio;   // screen pixels per window unit at most (PixelRatio.h)
};

const QualitySettings& qualitySettings(RenderQuality q);
std::string_view qualityName(RenderQuality q);
// "low", "medium", "high"; nothing for any other text.
std::optional<RenderQuality> parseQuality(std::string_view name);
// Whether a GL_RENDERER string names a software rasteriser.
bool isSoftwareRenderer(std::string_view glRenderer);

inline constexpr const char* kQualitySettingKey = "renderQuality";
inline constexpr int kAutomaticQualityValue = -1;
inline constexpr const char* kAutomaticQualityName = "automatic";

}  // namespace engine
