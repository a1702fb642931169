#include "platform/render/GlContext.h"

#include <SDL.h>

namespace engine {

void requestGlContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* glContextName() {
  return "a WebGL2 context";
}

// The build links WebGL2 only: a context that exists is one.
std::string checkGlContext() {
  return "";
}

}  // namespace engine
