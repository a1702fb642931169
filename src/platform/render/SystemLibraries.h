#pragma once
// The desktop bus and the OpenGL driver keep a few allocations for the life of the
// process. The leak checker of the sanitizer build can leave alone (by the suppressions
// in SystemLibraries.cpp, named by library) only libraries still loaded at exit, so once a
// GL context exists the driver libraries it loaded are kept loaded.

namespace engine {

// Keeps the GL driver and desktop-bus libraries loaded so far from being unloaded.
void keepSystemLibrariesLoaded();

}  // namespace engine
