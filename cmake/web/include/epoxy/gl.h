#pragma once
// The web build's GL is WebGL2, reached through emscripten's OpenGL ES 3.0
// headers. This stands where the desktop build has libepoxy's header, so the
// renderer's sources serve both.
#include <GLES3/gl3.h>
