#pragma once
// The values of our binary files, written and read as their bytes in this machine's order.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ByteWriter {
 public:
  template <class T>
  void value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v);
  }
  void bytes(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  // Its length (32 bits), then its characters.
  void text(std::string_view s) {
    value(static_cast<uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }
  const std::string& data() const { return out_; }

 private:
  std::string out_;
};

// Takes values off the front of `bytes`; each read fails rather than run past the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  template <class T>
  bool value(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (rest_.size() < sizeof v) return false;
    std::memcpy(&v, rest_.data(), sizeof v);
    rest_.remove_prefix(sizeof v);
    return true;
  }
  bool bytes(std::vector<unsigned char>& out, size_t n) {
    if (rest_.size() < n) return false;
    out.assign(rest_.data(), rest_.data() + n);
    rest_.remove_prefix(n);
    return true;
  }
  // What ByteWriter::text wrote, when no longer than `most`.
  bool text(std::string& out, size_t most) {
    uint32_t n = 0;
    if (!value(n) || n > most || rest_.size() < n) return false;
    out.assign(rest_.data(), n);
    rest_.remove_prefix(n);
    return true;
  }
  // What is not read yet.
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace engine
