#include "platform/render/SystemLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace engine {
namespace {

const char* const kSystemLibraries[] = {"_dri.so",     "libgallium", "libGLX_mesa",
                                        "libEGL_mesa", "libLLVM",    "libdbus"};

int keepLoaded(dl_phdr_info* info, size_t, void*) {
  for (const char* name : kSystemLibraries)
    if (info->dlpi_name && std::strstr(info->dlpi_name, name))
      dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void keepSystemLibrariesLoaded() {
  dl_iterate_phdr(keepLoaded, nullptr);
}

}  // namespace engine

// Read by the leak checker of the sanitizer build (any program linking the renderer):
// allocations made inside these system libraries are theirs to keep, not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libLLVM\n";
}
