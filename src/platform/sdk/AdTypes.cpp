/*
 * Translates the ad enums to the names used in configuration, logs and reports, and supplies
 * banner sizes and error messages. Several tables are indexed by enum value, so their order must
 * follow the declarations in the header.
 */
#include "platform/sdk/AdTypes.h"

namespace engine::sdk {

const char* formatKey(AdFormat f) {
  // No default case, so a compiler can warn when a new format lacks a key. The "?" covers values
  // outside the enum.
  switch (f) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MediumRectangle:
      return "mrec";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "appOpen";
  }
  return "?";
}

namespace {
// In the order of AdFailure: failureName() indexes it and parseFailure() casts the index back.
constexpr const char* kFailureNames[] = {"none", "noFill", "networkError", "internalError",
                                         "showFailure"};
}

const char* failureName(AdFailure f) {
  return kFailureNames[static_cast<int>(f)];
}

bool parseFailure(const std::string& name, AdFailure& out) {
  // The bound is the length of kFailureNames and must grow with it. `out` is untouched when no
  // name matches.
  for (int i = 0; i < 5; ++i)
    if (name == kFailureNames[i]) {
      out = static_cast<AdFailure>(i);
      return true;
    }
  return false;
}

const char* positionName(AdPosition p) {
  // In the order of AdPosition.
  constexpr const char* names[] = {"top",        "bottom",      "topLeft", "topRight",
                                   "bottomLeft", "bottomRight", "center"};
  return names[static_cast<int>(p)];
}

const char* sizeName(BannerSize s) {
  constexpr const char* names[] = {"standard", "adaptiveFullWidth", "mediumRectangle"};
  return names[static_cast<int>(s)];
}

BannerExtent bannerExtent(BannerSize s) {
  switch (s) {
    case BannerSize::AdaptiveFullWidth:
      return {1280, 56};
    case BannerSize::MediumRectangle:
      return {300, 250};
    // Standard shares the return below with any value outside the enum.
    case BannerSize::Standard:
      break;
  }
  return {320, 50};
}

AdError makeError(AdFailure kind) {
  switch (kind) {
    case AdFailure::NoFill:
      return {kind, "No fill: no ad is available for this request."};
    case AdFailure::NetworkError:
      return {kind, "Network error: the ad server could not be reached."};
    case AdFailure::ShowFailure:
      return {kind, "The ad failed to show full screen content."};
    // None ends here too, so the error returned never carries the kind None.
    default:
      return {AdFailure::InternalError, "Internal error in the ad network."};
  }
}

}  // namespace engine::sdk
