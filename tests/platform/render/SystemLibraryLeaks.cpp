// The desktop bus and the OpenGL driver keep a few allocations for the life of
// the process. The leak checker can name (and so leave alone) only libraries
// still loaded at exit, so before the tests this binary opens one GL context and
// pins the driver libraries it loaded.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

namespace {

const char* const kDriverLibraries[] = {"_dri.so",     "libgallium", "libGLX_mesa",
                                        "libEGL_mesa", "libLLVM",    "libdbus"};

int pinDriverLibrary(dl_phdr_info* info, size_t, void*) {
  for (const char* name : kDriverLibraries)
    if (info->dlpi_name && std::strstr(info->dlpi_name, name))
      dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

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
        dl_iterate_phdr(pinDriverLibrary, nullptr);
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

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libLLVM\n";
}
