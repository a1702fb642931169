#pragma once
// What every GLSL source starts with on this build's GL: the language version
// and, where the language has no default float precision, the precisions.
// Each back-end (desktop/, web/) defines these.

namespace engine {

// "#version ..." and the lines that must follow it, ending in a newline.
const char* glslPreamble();
// The version line alone, for libraries that write their own shaders.
const char* glslVersionLine();

}  // namespace engine
