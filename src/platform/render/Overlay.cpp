/*
 * Holds the process-wide list of overlay sources as non-owning pointers in registration order;
 * adding one twice keeps a single entry, and a source must be removed before it is destroyed.
 */
#include "platform/render/Overlay.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<OverlaySource*>& sources() {
  static std::vector<OverlaySource*> s;
  return s;
}
}  // namespace

void addOverlaySource(OverlaySource* source) {
  if (std::find(sources().begin(), sources().end(), source) == sources().end())
    sources().push_back(source);
}

void removeOverlaySource(OverlaySource* source) {
  sources().erase(std::remove(sources().begin(), sources().end(), source), sources().end());
}

const std::vector<OverlaySource*>& overlaySources() {
  return sources();
}

}  // namespace engine
