#include "platform/audio/ClipCache.h"

#include <elf.h>
#include <fmt/format.h>
#include <link.h>

#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/core/AtomicFile.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'C', 'L', 'I', 'P', '1'};
constexpr uint32_t kMaxSeconds = 600;

uint64_t fnv(const char* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  return h;
}

template <class T>
void put(std::string& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void putText(std::string& out, const std::string& s) {
  put(out, static_cast<uint32_t>(s.size()));
  out += s;
}

class Reader {
 public:
  Reader(const std::string& s, size_t end) : s_(s), end_(end) {}
  template <class T>
  bool get(T& v) {
    if (end_ - pos_ < sizeof v) return false;
    std::memcpy(&v, s_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return true;
  }
  bool text(std::string& out, size_t most) {
    uint32_t n = 0;
    if (!get(n) || n > most || end_ - pos_ < n) return false;
    out.assign(s_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  size_t left() const { return end_ - pos_; }
  const char* here() const { return s_.data() + pos_; }

 private:
  const std::string& s_;
  size_t end_;
  size_t pos_ = 0;
};

// Names that are safe as a file name: letters, digits, '_' and '-'.
bool plainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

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
      const char* desc = name + ((note->n_namesz + 3) & ~3u);
      const char* next = desc + ((note->n_descsz + 3) & ~3u);
      if (next > end) break;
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
  std::string data;
  if (!readFile(fileFor(name), data)) return fail("no file");
  if (data.size() < sizeof kMagic + sizeof(uint64_t)) return fail("too short");
  const size_t body = data.size() - sizeof(uint64_t);
  uint64_t sum = 0;
  std::memcpy(&sum, data.data() + body, sizeof sum);
  if (sum != fnv(data.data(), body)) return fail("checksum mismatch");
  Reader r(data, body);
  char magic[8];
  std::string build, stored;
  uint32_t rate = 0;
  uint64_t count = 0;
  if (!r.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return fail("not a clip");
  if (!r.text(build, 128) || !r.get(rate) || !r.text(stored, 64) || !r.get(count))
    return fail("truncated header");
  if (build != build_) return fail("made by another build");
  if (rate != static_cast<uint32_t>(sampleRate) || stored != name) return fail("another clip");
  if (count > uint64_t(kMaxSeconds) * rate || r.left() != count * sizeof(float))
    return fail("sample count does not match the file");
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->samples.resize(count);
  std::memcpy(clip->samples.data(), r.here(), count * sizeof(float));
  for (float v : clip->samples)
    if (!std::isfinite(v) || std::fabs(v) > 1.0f) return fail("a sample out of range");
  return clip;
}

std::string ClipCache::save(const AudioClip& clip) const {
  if (!enabled() || !plainName(clip.name)) return "not cached";
  std::string out(kMagic, sizeof kMagic);
  putText(out, build_);
  put(out, static_cast<uint32_t>(clip.sampleRate));
  putText(out, clip.name);
  put(out, static_cast<uint64_t>(clip.samples.size()));
  out.append(reinterpret_cast<const char*>(clip.samples.data()),
             clip.samples.size() * sizeof(float));
  put(out, fnv(out.data(), out.size()));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return "cannot make " + folder_.string() + ": " + ec.message();
  return writeFileAtomically(fileFor(clip.name), out);
}

}  // namespace engine
