#pragma once
// Shared vocabulary of the simulated ad networks: formats, errors, banner sizes
// and positions, rewards.

#include <string>
#include <vector>

namespace engine::sdk {

enum class AdFormat { Interstitial, Banner, MediumRectangle, Rewarded, AppOpen };

// How a simulated request goes wrong (see AdSimConfig).
enum class AdFailure { None, NoFill, NetworkError, InternalError, ShowFailure };

struct AdError {
  AdFailure kind = AdFailure::InternalError;
  std::string message;
};

// The first network's banner sizes: the standard 320 x 50 banner, the
// full-width adaptive banner and the 300 x 250 medium rectangle.
enum class BannerSize { Standard, AdaptiveFullWidth, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The size a banner is drawn at, in units of a default canvas (docs/ui.md).
struct BannerExtent {
  float width;
  float height;
};
BannerExtent bannerExtent(BannerSize s);

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

// Ad request options; the simulator serves every request alike.
struct AdRequest {
  std::vector<std::string> keywords;
};

const char* formatKey(AdFormat f);  // "interstitial", "banner", "mrec", "rewarded", "appOpen"
const char* failureName(AdFailure f);
// False when `name` is not a failure name; "none", "noFill", "networkError", ...
bool parseFailure(const std::string& name, AdFailure& out);
const char* positionName(AdPosition p);
const char* sizeName(BannerSize s);
// The error a simulated request reports for `kind`, with the network's message.
AdError makeError(AdFailure kind);

}  // namespace engine::sdk
