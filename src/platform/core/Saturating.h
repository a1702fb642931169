#pragma once
// Integer arithmetic that stops at the ends of int instead of overflowing: for counters that
// outside input (the driver, content, settings) can push again and again.

#include <limits>

namespace engine {

inline int saturatingSub(int a, int b) {
  int out;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
