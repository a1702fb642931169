#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the
// new contents: write a temporary file beside it, flush it to disk, rename.

#include <filesystem>
#include <string>

namespace engine {

// Returns an empty string on success, else what failed.
std::string writeFileAtomically(const std::filesystem::path& path, const std::string& contents);
// Reads a whole file; false when it cannot be read.
bool readFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
