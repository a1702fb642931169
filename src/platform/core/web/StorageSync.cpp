/*
 * Calls the page's skyDataWritten, if it defines one, after data-folder writes.
 */
#include "platform/core/StorageSync.h"

#include <emscripten.h>

namespace engine {

void dataFolderWritten() {
  EM_ASM({
    if (Module.skyDataWritten) Module.skyDataWritten();
  });
}

}  // namespace engine
