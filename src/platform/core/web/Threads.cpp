/*
 * Reports a single thread and that no others can be started.
 */
#include "platform/core/Threads.h"

namespace engine {

bool canStartThreads() {
  return false;
}
int hardwareThreads() {
  return 1;
}

}  // namespace engine
