/*
 * Asks SDL for an OpenGL 3.3 core context before the window is created, then checks the current
 * context and reads its renderer name.
 */
#include "platform/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

void requestGlContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* glContextName() {
  return "an OpenGL 3.3 core context";
}

std::string checkGlContext() {
  // epoxy reports ten times major plus minor, so 3.2 gives 32 and fails.
  return epoxy_gl_version() < 33 ? "OpenGL 3.3 is not available" : "";
}

std::string glRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
