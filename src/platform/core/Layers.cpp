/*
 * Translates between layer names and numbers; layers without a name are written as plain decimal
 * numbers, which read back to the same layer.
 */
#include "platform/core/Layers.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<std::string_view, int>, 5> kNamed{
    {{"Default", kDefaultLayer},
     {"TransparentFX", 1},
     {"IgnoreRaycast", kIgnoreRaycastLayer},
     {"Water", kWaterLayer},
     {"UI", kUiLayer}}};
}

std::optional<int> layerFromName(std::string_view name) {
  for (auto& [n, l] : kNamed)
    if (n == name) return l;
  int value = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole text must be a number from 0 to 31: "7" passes, while "7x", "32" and an empty name
  // give nothing.
  if (ec == std::errc() && end == name.data() + name.size() && value >= 0 && value < 32)
    return value;
  return std::nullopt;
}

std::string layerName(int layer) {
  for (auto& [n, l] : kNamed)
    if (l == layer) return std::string(n);
  return std::to_string(layer);
}

}  // namespace engine
