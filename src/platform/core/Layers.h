#pragma once
// Object layers: 32 bits of a mask. Ray queries skip kIgnoreRaycastLayer by default.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr int kUiLayer = 5;
inline constexpr unsigned kAllLayers = 0xffffffffu;
inline constexpr unsigned kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// Layer number for a name ("Default", "IgnoreRaycast", "Water", "UI" or "0".."31").
std::optional<int> layerFromName(std::string_view name);
std::string layerName(int layer);

}  // namespace engine
