#include "platform/audio/ClipLibrary.h"

namespace engine {

// The browser build has one thread, and making every clip before the first
// frame would hold it: each clip is made on its first use instead.
void ClipLibrary::prepareAll() {}

}  // namespace engine
