#pragma once
// Where the game's own content folder is, found from the binary's place so the game can be moved
// or installed: $SKYGUARD_CONTENT when set, else "content" beside the binary (the build tree),
// else ../share/skyguard from the binary's folder (an installed game).

#include <filesystem>
#include <optional>
#include <string>

// On failure returns nothing and sets `error` to the places looked in.
std::optional<std::filesystem::path> findContentFolder(std::string& error);
// The same search from a given binary folder and $SKYGUARD_CONTENT value (null: unset).
std::optional<std::filesystem::path> findContentFolder(const std::filesystem::path& binaryDir,
                                                       const char* envValue, std::string& error);
