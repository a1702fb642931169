#include "platform/core/StorageSync.h"

namespace engine {

void dataFolderWritten() {}  // already on disk, and flushed

}  // namespace engine
