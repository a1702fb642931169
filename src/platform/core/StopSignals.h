#pragma once
// SIGTERM and SIGINT ask the game to quit the way closing it does (components and quit
// listeners told, the session ended, changed settings saved) instead of ending the process
// on the spot. The handler only records the signal; the main loop polls stopSignal(). A
// second signal while the game is still quitting ends it at once, as the system's default.

namespace engine {

// Installs the handlers. Call once, early in main.
void catchStopSignals();
// The signal that asked the game to stop (SIGTERM or SIGINT); 0 while none has.
int stopSignal();

}  // namespace engine
