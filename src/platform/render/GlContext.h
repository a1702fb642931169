#pragma once
// The GL context each back-end asks SDL for: OpenGL 3.3 core on the desktop,
// WebGL2 (OpenGL ES 3.0) in a browser.

#include <string>

namespace engine {

// Sets SDL's context attributes; call before the window is created.
void requestGlContextAttributes();
// The context asked for, for messages ("an OpenGL 3.3 core context").
const char* glContextName();
// Empty when the current context can run the renderer; else why it cannot.
std::string checkGlContext();
// What draws for the current context, as the driver names it ("llvmpipe (LLVM
// 15.0.6, 256 bits)"); empty when it does not say.
std::string glRendererName();

}  // namespace engine
