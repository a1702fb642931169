/*
 * Keeps each clip in its own checksummed file. save() writes the build, rate, name and sample
 * count, then the raw floats, and load() reads them in that same order, so the two must change
 * together. A load gives a clip only when everything matches; otherwise it returns null with a
 * reason, and the caller can make the clip afresh.
 */
#include "platform/audio/ClipCache.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

#include "platform/core/Bytes.h"
#include "platform/core/ChecksummedFile.h"
#include "platform/core/PlainName.h"

namespace engine {
namespace {

constexpr ChecksummedFile kFile{"SKYCLIP1", "clip"};
constexpr uint32_t kMaxSeconds = 600;

// Names that are safe as a file name: letters, digits, '_' and '-'.
// A clip's name becomes its file's name.
bool plainName(const std::string& name) {
  // load() passes the same 64 as the limit for the stored name; change both together.
  return name.size() <= 64 && isPlainName(name);
}

}  // namespace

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
  // The product is widened to 64 bits so it cannot wrap. At 48000 Hz the limit is 28,800,000
  // samples, and capping the count first also keeps the byte size from overflowing.
  if (count > uint64_t(kMaxSeconds) * rate || r.rest().size() != count * sizeof(float))
    return fail("sample count does not match the file");
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  // Allocates only after the count has been matched to the bytes present, so a damaged count
  // cannot ask for huge memory.
  clip->samples.resize(count);
  std::memcpy(clip->samples.data(), r.rest().data(), count * sizeof(float));
  // NaN compares false with everything, so the range test alone would let it pass.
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
