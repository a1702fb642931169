#pragma once
// The web build's GL is WebGL2, reached through emscripten's OpenGL ES 3.0
// headers. This stands where the desktop build has libepoxy's header, so the
// renderer's sources serve both, with libepoxy's queries answered for it.
#include <GLES3/gl3.h>

#include <cstring>

inline bool epoxy_is_desktop_gl() {
  return false;
}

inline int epoxy_gl_version() {
  return 30;  // OpenGL ES 3.0, as 10 * major + minor
}

inline bool epoxy_has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext =
        reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}
