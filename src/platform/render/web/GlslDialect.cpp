#include "platform/render/GlslDialect.h"

namespace engine {

// WebGL2 (OpenGL ES 3.0). Fragment shaders have no default float precision,
// and shadow samplers none at all.
const char* glslPreamble() {
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2DShadow;\n";
}
const char* glslVersionLine() {
  return "#version 300 es";
}

}  // namespace engine
