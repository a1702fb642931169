// The desktop bus and the OpenGL driver keep a few allocations for the life of
// the process (platform/render/SystemLibraries.h). Tests that draw without a
// Window of ours get the same: before the tests this binary opens one GL context
// and keeps the driver libraries it loaded.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/SystemLibraries.h"

namespace {

class PinDriverLibraries : public ::testing::Environment {
 public:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    if (SDL_Window* w =
            SDL_CreateWindow("pin", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
      if (SDL_GLContext c = SDL_GL_CreateContext(w)) {
        engine::keepSystemLibrariesLoaded();
        SDL_GL_DeleteContext(c);
      }
      SDL_DestroyWindow(w);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

[[maybe_unused]] ::testing::Environment* const kPinDriverLibraries =
    ::testing::AddGlobalTestEnvironment(new PinDriverLibraries);

}  // namespace
