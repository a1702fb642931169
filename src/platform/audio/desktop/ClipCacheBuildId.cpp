/*
 * Reads the GNU build id out of the running program's own ELF notes in memory and keeps it as a
 * hex string, which stays empty when no such note is found.
 */
#include <elf.h>
#include <fmt/format.h>
#include <link.h>

#include <cstring>

#include "platform/audio/ClipCache.h"

namespace engine {
namespace {

int findBuildId(dl_phdr_info* info, size_t, void* out) {
  auto& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
    const char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const char* name = p + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to a multiple of 4 bytes: a 5-byte name takes (5 + 3)
      // & ~3 = 8.
      const char* desc = name + ((note->n_namesz + 3) & ~3u);
      const char* next = desc + ((note->n_descsz + 3) & ~3u);
      if (next > end) break;
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
        // Two digits per byte, so a 20-byte id becomes 40 characters.
        for (uint32_t k = 0; k < note->n_descsz; ++k)
          id += fmt::format("{:02x}", static_cast<unsigned char>(desc[k]));
        return 1;
      }
      p = next;
    }
  }
  return 1;  // only the program itself (listed first) counts
}

}  // namespace

const std::string& ClipCache::buildId() {
  // The search runs once, on the first call; later calls return the same string.
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(findBuildId, &found);
    return found;
  }();
  return id;
}

}  // namespace engine
