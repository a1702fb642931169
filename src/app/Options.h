#pragma once
// Command-line options of the skyguard binary.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Options {
  bool headless = false;
  bool automation = false;
  bool offline = false;
  std::string scene = "Loading";
  std::filesystem::path dataDir;       // empty: the per-user data folder
  std::filesystem::path extraContent;  // searched before the built-in content
  std::filesystem::path record;        // --record: the driver's input log
  uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
  std::string adConfig;  // JSON text or a file in the form of the driver's "adconfig"
  bool analyticsReport = false;
  std::filesystem::path reportHtml;  // with --analytics-report: also write this page
  long long frames = -1;             // headless without automation: stop after this many frames
  bool help = false;
  bool version = false;
  int windowWidth = 0, windowHeight = 0;  // 0: the last size used (or 1280x720)
  int fullscreen = -1;                    // -1: as last time, 1: --fullscreen
  std::string quality;                    // empty: as stored (automatic on a fresh install)
};

// Parses argv; on a bad option returns nothing and sets `error` to one line naming it.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
// The --help text, made from the same table the parser reads.
const std::string& usageText();
// $XDG_DATA_HOME/skyguard, else ~/.local/share/skyguard.
std::filesystem::path defaultDataDir();
