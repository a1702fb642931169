#include "platform/audio/ClipCache.h"

namespace engine {

// A wasm module carries no build id, and a cached clip from another build of
// the recipes would be wrong: in the browser, clips are made at each start.
const std::string& ClipCache::buildId() {
  static const std::string none;
  return none;
}

}  // namespace engine
