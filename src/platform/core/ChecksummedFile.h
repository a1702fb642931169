#pragma once
// A binary file format of ours: eight bytes naming the format, the contents, then the FNV-1a
// checksum of all before it. A file is checked whole before any of its contents is believed,
// and replaced atomically, so a crash or a damaged disk costs the file, never a wrong read.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ChecksummedFile {
 public:
  // `magic` (eight characters) opens every file of the format; `kind` names it in errors.
  constexpr ChecksummedFile(std::string_view magic, std::string_view kind)
      : magic_(magic), kind_(kind) {}

  // Makes the folder and replaces `path`; an empty string on success, else what failed.
  std::string write(const std::filesystem::path& path, std::string_view contents) const;
  // True with `contents` when `path` is a whole file of this format; else false and `why`
  // ("no file", "too short", "checksum mismatch", "not a <kind>").
  bool read(const std::filesystem::path& path, std::string& contents,
            std::string* why = nullptr) const;

 private:
  std::string_view magic_;
  std::string_view kind_;
};

}  // namespace engine
