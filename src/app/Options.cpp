#include "app/Options.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

const char* usageText() {
  return R"(Usage: skyguard [options]
  --headless          no window and no audio device; frames use a fixed time step
  --automation        read JSON requests from standard input, one per line (docs/automation.md)
  --scene NAME        scene to start with (default: Loading)
  --data-dir DIR      where stored settings and other user data live
                      (default: $XDG_DATA_HOME/skyguard or ~/.local/share/skyguard)
  --content DIR       extra content folder, searched before the built-in one
  --seed N            random seed (default 1)
  --dt SECONDS        fixed frame time in headless mode (default 1/60)
  --frames N          headless without automation: quit after N frames
  --offline           start with the simulated network unreachable
  --help              this text
)";
}

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "skyguard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "skyguard";
  return std::filesystem::current_path() / "skyguard-data";
}

namespace {
bool parseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--automation") {
      o.automation = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--scene") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.scene = v;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--content") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.extraContent = v;
    } else if (arg == "--seed" || arg == "--dt" || arg == "--frames") {
      const char* v = value();
      double d = 0;
      if (!v) return std::nullopt;
      if (!parseNumber(v, d)) {
        error = std::string(arg) + " needs a number, got \"" + v + "\"";
        return std::nullopt;
      }
      if (arg == "--seed") {
        if (d < 0 || std::floor(d) != d) {
          error = "--seed needs a whole number";
          return std::nullopt;
        }
        o.seed = static_cast<uint64_t>(d);
      } else if (arg == "--dt") {
        if (d <= 0 || d > 1) {
          error = "--dt needs a number of seconds above 0 and at most 1";
          return std::nullopt;
        }
        o.dt = static_cast<float>(d);
      } else {
        if (d < 0 || std::floor(d) != d) {
          error = "--frames needs a whole number";
          return std::nullopt;
        }
        o.frames = static_cast<long long>(d);
      }
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return o;
}
