#include "platform/render/GlContext.h"

#include <SDL.h>
#include <emscripten.h>

namespace engine {
namespace {

// A browser names itself as WebGL's renderer; the GPU behind it (or the software
// rasteriser standing in for one) is named by WEBGL_debug_renderer_info where
// the browser offers it.
EM_JS(int, skyUnmaskedRenderer, (char* name, int size), {
  if (typeof GLctx == "undefined" || !GLctx) return 0;
  const info = GLctx.getExtension("WEBGL_debug_renderer_info");
  const text = GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER);
  if (typeof text != "string") return 0;
  stringToUTF8(text, name, size);
  return 1;
});

}  // namespace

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

std::string glRendererName() {
  char name[256];
  return skyUnmaskedRenderer(name, sizeof name) ? name : "";
}

}  // namespace engine
