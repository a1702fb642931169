/*
 * Supplies the desktop GLSL version directive, with and without a trailing newline.
 */
#include "platform/render/GlslDialect.h"

namespace engine {

// OpenGL 3.3 core.
const char* glslPreamble() {
  return "#version 330 core\n";
}
const char* glslVersionLine() {
  return "#version 330 core";
}

}  // namespace engine
