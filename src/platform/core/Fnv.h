#pragma once
// FNV-1a over 64 bits: a quick hash of bytes, the same on every run and build, for cache keys,
// file checksums and determinism checks (not for input chosen to collide).

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct Fnv1a {
  uint64_t h = 1469598103934665603ull;

  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v);
  }
};

}  // namespace engine
