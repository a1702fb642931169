#pragma once
// A name made only of letters, digits, '_' and '-': safe to turn into a file
// name inside a folder of our own (no separators, no dots, nothing hidden).

#include <cctype>
#include <string_view>

namespace engine {

inline bool isPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace engine
