#pragma once
// Clips made from recipes, kept in the data folder so a later start reads them
// instead of making them again: one file per clip, "<folder>/<name>.clip". A
// file is keyed by what made its samples: the running program's build (its GNU
// build id, so a changed recipe never reads an old file), the sample rate and
// the name; it is checked whole (layout, key, sample count and values, checksum)
// and a file that fails any check is ignored and made again. Nothing is cached
// when the folder is empty or the program has no build id; a folder that cannot
// be written only costs the making next time.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipCache {
 public:
  // `build` is the key of the samples' maker: this program's build id unless a test says otherwise.
  explicit ClipCache(std::filesystem::path folder = {}, std::string build = buildId());

  bool enabled() const { return !folder_.empty() && !build_.empty(); }
  std::filesystem::path fileFor(const std::string& name) const;
  // The cached clip `name` at `sampleRate`; nullptr (and `why`) when there is no sound one.
  std::unique_ptr<AudioClip> load(const std::string& name, int sampleRate,
                                  std::string* why = nullptr) const;
  // Stores `clip`; an empty string on success, else why not.
  std::string save(const AudioClip& clip) const;

  // The running program's GNU build id as hex; empty when it has none.
  static const std::string& buildId();

 private:
  std::filesystem::path folder_;
  std::string build_;
};

}  // namespace engine
