// One libFuzzer binary per target; FUZZ_ENTRY names the entry point (fuzz/CMakeLists.txt).

#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // fuzz_TARGET -write-seeds=DIR writes generated starting inputs and exits.
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-write-seeds=", 13) == 0)
      std::exit(fuzzing::writeSeeds(FUZZ_NAME, (*argv)[i] + 13) > 0 ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FUZZ_ENTRY(data, size);
  return 0;
}
