/*
 * Turns the command line into an Options value by way of one table. parseOptions looks up each
 * argument in kOptions, takes the following argument as its value if the row names one, and calls
 * the row's apply function, which checks the value and stores it or returns the error text.
 * makeUsage walks the same rows, so an option added there is both parsed and listed. Rules that
 * join two options are checked after the loop, because the options may come in either order.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
// Whole decimal numbers only ("12", not "1e3" or "12.0"), within [lo, hi].
bool parseWhole(std::string_view text, unsigned long long lo, unsigned long long hi,
                unsigned long long& out) {
  // Twenty digits hold the largest 64-bit value, 18446744073709551615. A larger number of twenty
  // digits passes here and is refused by from_chars as out of range.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != text.npos)
    return false;
  // `out` is already written when the range test fails, so callers may use it only after a true
  // result.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// The copy gives strtod the terminated string that a string_view does not promise. All of the text
// must be used up, so "0.5s" fails, and isfinite refuses "inf", "nan" and an overflow such as
// "1e999".
bool parseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Frame times shorter than this make no progress a player could see.
constexpr double kMinDt = 1e-4;
// Small enough for a long long, so the cast in setFrames cannot give a negative count, which would
// mean no limit.
constexpr unsigned long long kMaxFrames = 1'000'000'000'000ull;

// Stores an option's value in `o`; returns what is wrong with it, or nothing.
using Apply = std::string (*)(Options& o, std::string_view value);

struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty: a flag without a value
  std::string_view help;       // the usage text; '\n' starts a continuation line
  Apply apply;
};

// The field is a template argument, so each flag gets a plain function that fits the Apply
// pointer; a lambda capturing the field would not convert to one.
template <auto field>
std::string setFlag(Options& o, std::string_view) {
  o.*field = true;
  return {};
}

// Accepts an empty value too; for the path fields that is the same as leaving the option out.
template <auto field>
std::string setText(Options& o, std::string_view v) {
  o.*field = v;
  return {};
}

// Shares its field with setWindow, so the later option decides: "--fullscreen --window 800x600"
// ends at 0, the reverse order at 1 with the size still stored.
std::string setFullscreen(Options& o, std::string_view) {
  o.fullscreen = 1;
  return {};
}

// A value that names something: an empty one is refused rather than taken for "none".
std::string setAdConfig(Options& o, std::string_view v) {
  // main takes an empty string as no --adconfig at all, so an empty value would be ignored without
  // a word.
  if (v.empty()) return "--adconfig needs a value, not an empty one";
  o.adConfig = v;
  return {};
}

std::string setReportHtml(Options& o, std::string_view v) {
  // An empty path means that no page is wanted, so it has to be refused here to be noticed.
  if (v.empty()) return "--html needs a value, not an empty one";
  o.reportHtml = v;
  return {};
}

std::string setSeed(Options& o, std::string_view v) {
  unsigned long long n = 0;
  if (!parseWhole(v, 0, UINT64_MAX, n))
    return fmt::format("--seed needs a whole number from 0 to {}, got \"{}\"", UINT64_MAX, v);
  o.seed = n;
  return {};
}

std::string setFrames(Options& o, std::string_view v) {
  unsigned long long n = 0;
  if (!parseWhole(v, 0, kMaxFrames, n))
    return fmt::format("--frames needs a whole number from 0 to {}, got \"{}\"", kMaxFrames, v);
  o.frames = static_cast<long long>(n);
  return {};
}

std::string setDt(Options& o, std::string_view v) {
  double d = 0;
  // The limits are tested on the double, before it is narrowed: 0.00005 is refused, 0.0001 and 1
  // pass. NaN would slip through both comparisons, but parseNumber has already refused it.
  if (!parseNumber(v, d) || d < kMinDt || d > 1)
    return fmt::format("--dt needs a number of seconds from {} to 1, got \"{}\"", kMinDt, v);
  o.dt = static_cast<float>(d);
  return {};
}

std::string setWindow(Options& o, std::string_view v) {
  const size_t x = v.find('x');
  unsigned long long w = 0, h = 0;
  // The npos test must come first, as both substr calls need a real position. "1280x720" splits
  // into 1280 and 720; "1280x720x2" leaves "720x2" for the height, which is not all digits.
  if (x == v.npos || !parseWhole(v.substr(0, x), 320, 7680, w) ||
      !parseWhole(v.substr(x + 1), 180, 4320, h))
    return fmt::format(
        "--window needs WIDTHxHEIGHT from 320x180 to 7680x4320 (e.g. 1280x720), got \"{}\"", v);
  o.windowWidth = static_cast<int>(w);
  o.windowHeight = static_cast<int>(h);
  o.fullscreen = 0;
  return {};
}

std::string setQuality(Options& o, std::string_view v) {
  if (v != "low" && v != "medium" && v != "high" && v != "automatic")
    return fmt::format("--quality needs low, medium, high or automatic, got \"{}\"", v);
  o.quality = v;
  return {};
}

// The one list of options: parsing and --help both come from it (and the README copies --help).
constexpr std::array kOptions = {
    OptionSpec{"--headless", "", "no window and no audio device; frames use a fixed time step",
               setFlag<&Options::headless>},
    OptionSpec{"--automation", "",
               "read JSON requests from standard input, one per line (docs/automation.md)",
               setFlag<&Options::automation>},
    OptionSpec{"--scene", "NAME", "scene to start with (default: Loading)",
               setText<&Options::scene>},
    OptionSpec{"--data-dir", "DIR",
               "where stored settings and other user data live\n"
               "(default: $XDG_DATA_HOME/skyguard or ~/.local/share/skyguard)",
               setText<&Options::dataDir>},
    OptionSpec{"--content", "DIR", "extra content folder, searched before the built-in one",
               setText<&Options::extraContent>},
    OptionSpec{"--record", "FILE",
               "with --automation: append every request line to FILE (a replayable log)",
               setText<&Options::record>},
    OptionSpec{"--seed", "N", "random seed (default 1)", setSeed},
    OptionSpec{"--dt", "SECONDS", "fixed frame time in headless mode (default 1/60)", setDt},
    OptionSpec{"--frames", "N", "headless without automation: quit after N frames", setFrames},
    OptionSpec{"--offline", "", "start with the simulated network unreachable",
               setFlag<&Options::offline>},
    OptionSpec{"--adconfig", "JSON|FILE",
               "how the simulated ad networks behave (fill, latency, failures;\n"
               "the form of the driver's \"adconfig\", docs/automation.md)",
               setAdConfig},
    OptionSpec{"--analytics-report", "",
               "print sessions, play time and the level funnel of the data folder",
               setFlag<&Options::analyticsReport>},
    OptionSpec{"--html", "FILE", "with --analytics-report: also write the report as an HTML page",
               setReportHtml},
    OptionSpec{"--fullscreen", "", "open fullscreen (otherwise as it was left last time)",
               setFullscreen},
    OptionSpec{"--window", "WxH", "open a window of W x H (e.g. 1280x720; default: the last size)",
               setWindow},
    OptionSpec{"--quality", "LEVEL",
               "low, medium, high or automatic (kept for later runs; default:\n"
               "automatic, chosen for this machine; changed in the pause menu or F4)",
               setQuality},
    OptionSpec{"--version", "", "print the version and exit", setFlag<&Options::version>},
    OptionSpec{"--help", "", "this text", setFlag<&Options::help>},
};

// Names must match whole, so "--seed=5" is unknown. "-h" is an alias and no row of the table,
// which keeps it out of the usage text. The result points into the static table and is null when
// nothing matches.
const OptionSpec* findOption(std::string_view arg) {
  if (arg == "-h") arg = "--help";
  for (const OptionSpec& spec : kOptions)
    if (spec.name == arg) return &spec;
  return nullptr;
}

// "  --name VALUE      help", continuation lines under the help's first column.
std::string makeUsage() {
  std::string text = "Usage: skyguard [options]\n";
  for (const OptionSpec& spec : kOptions) {
    std::string left(spec.name);
    if (!spec.valueName.empty()) left += fmt::format(" {}", spec.valueName);
    std::string_view help = spec.help;
    // One pass per line of help. Only the first pass prints the option's name; later ones pad an
    // empty column. Without a further '\n', `end` is npos, substr takes the rest and the loop
    // stops.
    for (bool first = true;; first = false) {
      const size_t end = help.find('\n');
      text += fmt::format("  {:<18}  {}\n", first ? left : "", help.substr(0, end));
      if (end == help.npos) break;
      help.remove_prefix(end + 1);
    }
  }
  return text;
}
}  // namespace

// Built on the first call and kept, so the reference stays valid for later use.
const std::string& usageText() {
  static const std::string text = makeUsage();
  return text;
}

// An empty variable counts as unset. With neither one usable the folder depends on the directory
// the game was started from.
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "skyguard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "skyguard";
  return std::filesystem::current_path() / "skyguard-data";
}

// Options are applied from left to right, so a repeated one overwrites its earlier value.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const OptionSpec* spec = findOption(arg);
    if (!spec) {
      error = fmt::format("unknown option {}", arg);
      return std::nullopt;
    }
    std::string_view value;
    if (!spec->valueName.empty()) {
      if (i + 1 >= argc) {
        error = fmt::format("{} needs a value ({})", arg, spec->valueName);
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like: "--scene --headless" asks for a scene
      // called "--headless".
      value = argv[++i];
    }
    // The setter's result goes straight into `error`; an empty text means the value was accepted.
    if (error = spec->apply(o, value); !error.empty()) return std::nullopt;
  }
  if (!o.reportHtml.empty() && !o.analyticsReport) {
    error = "--html needs --analytics-report";
    return std::nullopt;
  }
  return o;
}
