/*
 * Frames contents between a format's magic and a checksum, and undoes this on reading. With 100
 * bytes of contents and a magic of 8, the file has 116 bytes, the last 8 being the sum over the
 * first 108.
 */
#include "platform/core/ChecksummedFile.h"

#include <cstdint>
#include <cstring>

#include "platform/core/AtomicFile.h"
#include "platform/core/Fnv.h"

namespace engine {
namespace {

uint64_t checksum(const char* p, size_t n) {
  Fnv1a f;
  f.bytes(p, n);
  return f.h;
}

}  // namespace

std::string ChecksummedFile::write(const std::filesystem::path& path,
                                   std::string_view contents) const {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot create " + path.parent_path().string() + ": " + ec.message();
  std::string file;
  file.reserve(magic_.size() + contents.size() + sizeof(uint64_t));
  file.append(magic_).append(contents);
  const uint64_t sum = checksum(file.data(), file.size());
  // The sum is stored in this machine's byte order, and read copies it back the same way.
  file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return writeFileAtomically(path, file);
}

bool ChecksummedFile::read(const std::filesystem::path& path, std::string& contents,
                           std::string* why) const {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  std::string data;
  if (!readFile(path, data)) return fail("no file");
  // Also keeps the subtraction below from wrapping around. Empty contents are allowed, so exactly
  // magic plus sum is enough.
  if (data.size() < magic_.size() + sizeof(uint64_t)) return fail("too short");
  const size_t body = data.size() - sizeof(uint64_t);
  uint64_t stored = 0;
  std::memcpy(&stored, data.data() + body, sizeof stored);
  // Comes before the magic check, so a damaged magic is reported as a mismatch and "not a" is left
  // for intact files of another format.
  if (stored != checksum(data.data(), body)) return fail("checksum mismatch");
  if (std::string_view(data).substr(0, magic_.size()) != magic_)
    return fail("not a " + std::string(kind_));
  data.resize(body);
  data.erase(0, magic_.size());
  // Assigned only after the checks pass, so a failed read leaves the caller's string untouched.
  contents = std::move(data);
  return true;
}

}  // namespace engine
