/*
 * Keeps made clips as checksummed files and accepts one again only when every check passes. save()
 * writes build, rate, name and sample count, then the raw floats; load() reads them in that same
 * order, so the two must change together. The build key is looked up once in the ELF notes of the
 * running program. load() reports a failure as nullptr with a reason, save() as the reason itself.
 */
#include "platform/audio/ClipCache.h"

#include <elf.h>
#include <fmt/format.h>
#include <link.h>

#include <cmath>
#include <cstring>

#include "platform/core/Bytes.h"
#include "platform/core/ChecksummedFile.h"
#include "platform/core/PlainName.h"

namespace engine {
namespace {

constexpr ChecksummedFile kFile{"SKYCLIP1", "clip"};
// The longest clip load() accepts: at 48000 samples a second that is 28,800,000 samples.
constexpr uint32_t kMaxSeconds = 600;

// Names that are safe as a file name: letters, digits, '_' and '-'.
// A clip's name becomes its file's name.
bool plainName(const std::string& name) {
  // The 64 matches the limit load() passes when it reads the stored name back.
  return name.size() <= 64 && isPlainName(name);
}

// Callback for dl_iterate_phdr, which stops at the first non-zero return, so both returns of 1 end
// the walk after one object. The id is appended to the string behind `out`, which stays empty if
// no note matches.
int findBuildId(dl_phdr_info* info, size_t, void* out) {
  auto& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // p_vaddr is relative to where the program was loaded, so the load address is added.
    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
    const char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const char* name = p + sizeof(ElfW(Nhdr));
      // Name and description are each padded to 4 bytes: a size of 5 takes 8, while 20 stays 20.
      const char* desc = name + ((note->n_namesz + 3) & ~3u);
      const char* next = desc + ((note->n_descsz + 3) & ~3u);
      if (next > end) break;
      // The name size of 4 counts the NUL after "GNU".
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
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
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(findBuildId, &found);
    return found;
  }();
  return id;
}

ClipCache::ClipCache(std::filesystem::path folder, std::string build)
    : folder_(std::move(folder)), build_(std::move(build)) {}

std::filesystem::path ClipCache::fileFor(const std::string& name) const {
  return folder_ / (name + ".clip");
}

std::unique_ptr<AudioClip> ClipCache::load(const std::string& name, int sampleRate,
                                           std::string* why) const {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<AudioClip> {
    if (why) *why = reason;
    return nullptr;
  };
  if (!enabled() || !plainName(name)) return fail("not cached");
  std::string contents;
  if (!kFile.read(fileFor(name), contents, why)) return nullptr;
  ByteReader r(contents);
  std::string build, stored;
  uint32_t rate = 0;
  uint64_t count = 0;
  if (!r.text(build, 128) || !r.value(rate) || !r.text(stored, 64) || !r.value(count))
    return fail("truncated header");
  if (build != build_) return fail("made by another build");
  if (rate != static_cast<uint32_t>(sampleRate) || stored != name) return fail("another clip");
  // The count is limited first, so the multiplication by the sample size cannot overflow and no
  // huge buffer is asked for.
  if (count > uint64_t(kMaxSeconds) * rate || r.rest().size() != count * sizeof(float))
    return fail("sample count does not match the file");
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->samples.resize(count);
  std::memcpy(clip->samples.data(), r.rest().data(), count * sizeof(float));
  // save() does not test this, so a recipe must stay within [-1, 1] for its clip to be reused.
  for (float v : clip->samples)
    if (!std::isfinite(v) || std::fabs(v) > 1.0f) return fail("a sample out of range");
  return clip;
}

std::string ClipCache::save(const AudioClip& clip) const {
  if (!enabled() || !plainName(clip.name)) return "not cached";
  ByteWriter w;
  w.text(build_);
  w.value(static_cast<uint32_t>(clip.sampleRate));
  w.text(clip.name);
  w.value(static_cast<uint64_t>(clip.samples.size()));
  w.bytes(clip.samples.data(), clip.samples.size() * sizeof(float));
  return kFile.write(fileFor(clip.name), w.data());
}

}  // namespace engine
