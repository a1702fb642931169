#include "platform/render/SystemLibraries.h"

namespace engine {

// A browser loads no driver libraries into the program.
void keepSystemLibrariesLoaded() {}

}  // namespace engine
