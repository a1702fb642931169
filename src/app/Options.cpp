#include "app/Options.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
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
  --record FILE       with --automation: append every request line to FILE (a replayable log)
  --seed N            random seed (default 1)
  --dt SECONDS        fixed frame time in headless mode (default 1/60)
  --frames N          headless without automation: quit after N frames
  --offline           start with the simulated network unreachable
  --adconfig JSON|FILE  how the simulated ad networks behave (fill, latency, failures;
                      the form of the driver's "adconfig", docs/automation.md)
  --analytics-report  print sessions, play time and the level funnel of the data folder
  --html FILE         with --analytics-report: also write the report as an HTML page
  --fullscreen        open fullscreen (otherwise as it was left last time)
  --window WxH        open a window of W x H (e.g. 1280x720; default: the last size)
  --quality LEVEL     low, medium, high or automatic (kept for later runs; default:
                      automatic, chosen for this machine; changed in the pause menu or F4)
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
// Whole decimal numbers only ("12", not "1e3" or "12.0"), within [lo, hi].
bool parseWhole(std::string_view text, unsigned long long lo, unsigned long long hi,
                unsigned long long& out) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != text.npos)
    return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

bool parseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Frame times shorter than this make no progress a player could see.
constexpr double kMinDt = 1e-4;
constexpr unsigned long long kMaxFrames = 1'000'000'000'000ull;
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
    } else if (arg == "--analytics-report") {
      o.analyticsReport = true;
    } else if (arg == "--adconfig" || arg == "--html") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (!*v) {
        error = std::string(arg) + " needs a value, not an empty one";
        return std::nullopt;
      }
      if (arg == "--html")
        o.reportHtml = v;
      else
        o.adConfig = v;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--content") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.extraContent = v;
    } else if (arg == "--record") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.record = v;
    } else if (arg == "--seed" || arg == "--frames") {
      const char* v = value();
      if (!v) return std::nullopt;
      unsigned long long n = 0;
      if (arg == "--seed") {
        if (!parseWhole(v, 0, UINT64_MAX, n)) {
          error =
              std::string("--seed needs a whole number from 0 to 18446744073709551615, got \"") +
              v + "\"";
          return std::nullopt;
        }
        o.seed = n;
      } else {
        if (!parseWhole(v, 0, kMaxFrames, n)) {
          error =
              fmt::format("--frames needs a whole number from 0 to {}, got \"{}\"", kMaxFrames, v);
          return std::nullopt;
        }
        o.frames = static_cast<long long>(n);
      }
    } else if (arg == "--fullscreen") {
      o.fullscreen = 1;
    } else if (arg == "--window") {
      const char* v = value();
      if (!v) return std::nullopt;
      const std::string_view text = v;
      const size_t x = text.find('x');
      unsigned long long w = 0, h = 0;
      if (x == text.npos || !parseWhole(text.substr(0, x), 320, 7680, w) ||
          !parseWhole(text.substr(x + 1), 180, 4320, h)) {
        error = fmt::format(
            "--window needs WIDTHxHEIGHT from 320x180 to 7680x4320 (e.g. 1280x720), got \"{}\"", v);
        return std::nullopt;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
      o.fullscreen = 0;
    } else if (arg == "--quality") {
      const char* v = value();
      if (!v) return std::nullopt;
      const std::string_view q = v;
      if (q != "low" && q != "medium" && q != "high" && q != "automatic") {
        error = fmt::format("--quality needs low, medium, high or automatic, got \"{}\"", v);
        return std::nullopt;
      }
      o.quality = v;
    } else if (arg == "--dt") {
      const char* v = value();
      if (!v) return std::nullopt;
      double d = 0;
      if (!parseNumber(v, d) || d < kMinDt || d > 1) {
        error = fmt::format("--dt needs a number of seconds from {} to 1, got \"{}\"", kMinDt, v);
        return std::nullopt;
      }
      o.dt = static_cast<float>(d);
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (!o.reportHtml.empty() && !o.analyticsReport) {
    error = "--html needs --analytics-report";
    return std::nullopt;
  }
  return o;
}
