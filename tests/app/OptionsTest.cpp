// The command line: each option reaches its field, a bad one is named in one line, and the
// README's options block is exactly what --help prints.

#include "app/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// Builds an argv as main() would get it, with the program name first. The name has to be inserted
// before the pointers are taken, since inserting moves the strings and would leave earlier
// pointers dangling.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "skyguard");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, EachOptionSetsItsField) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
  };
  // The seed row uses 2^64 - 1, the largest 64-bit unsigned value, to show that nothing is lost on
  // the way. 0.5 has an exact float form, so == is sound for dt. In the row with both options,
  // --window comes after --fullscreen and sets fullscreen back to 0.
  const std::vector<Case> cases = {
      {{}, [](const Options& o) { return o.scene == "Loading" && o.seed == 1 && o.frames == -1; }},
      {{"--headless", "--automation", "--offline"},
       [](const Options& o) { return o.headless && o.automation && o.offline; }},
      {{"--scene", "MainMenu"}, [](const Options& o) { return o.scene == "MainMenu"; }},
      {{"--data-dir", "/d", "--content", "/c", "--record", "/r"},
       [](const Options& o) {
         return o.dataDir == "/d" && o.extraContent == "/c" && o.record == "/r";
       }},
      {{"--seed", "18446744073709551615"},
       [](const Options& o) { return o.seed == 18446744073709551615ull; }},
      {{"--dt", "0.5", "--frames", "60"},
       [](const Options& o) { return o.dt == 0.5f && o.frames == 60; }},
      {{"--adconfig", "{}"}, [](const Options& o) { return o.adConfig == "{}"; }},
      {{"--analytics-report", "--html", "r.html"},
       [](const Options& o) { return o.analyticsReport && o.reportHtml == "r.html"; }},
      {{"--fullscreen"}, [](const Options& o) { return o.fullscreen == 1; }},
      {{"--fullscreen", "--window", "960x540"},
       [](const Options& o) {
         return o.windowWidth == 960 && o.windowHeight == 540 && o.fullscreen == 0;
       }},
      {{"--quality", "high"}, [](const Options& o) { return o.quality == "high"; }},
      {{"--version"}, [](const Options& o) { return o.version && !o.help; }},
      {{"--help"}, [](const Options& o) { return o.help; }},
      {{"-h"}, [](const Options& o) { return o.help; }},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = parse(c.args, error);
    // An ASSERT, because the next check dereferences the result, which is empty when parsing
    // fails.
    ASSERT_TRUE(o) << (c.args.empty() ? "(none)" : c.args[0]) << ": " << error;
    EXPECT_TRUE(c.holds(*o)) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

TEST(OptionsTest, ABadOptionIsNamedInOneLine) {
  // The rows cover unknown options, a missing value, a value out of range or not in the list, an
  // option that depends on another, and empty values. The first puts a good option ahead of the
  // bad one, to show that the message names the right one.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--headless", "--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--scene"}, "--scene needs a value (NAME)"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"--quality", "ultra"}, "--quality needs low, medium, high or automatic, got \"ultra\""},
      {{"--html", "r.html"}, "--html needs --analytics-report"},
      {{"--adconfig", ""}, "--adconfig needs a value, not an empty one"},
      {{"--analytics-report", "--html", ""}, "--html needs a value, not an empty one"},
  };
  for (const auto& [args, expected] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    // The whole message is compared, so extra text or a second line would fail too.
    EXPECT_EQ(error, expected);
  }
}

// The README shows the options without the usage line and two spaces less indented.
TEST(OptionsTest, ReadmeOptionsBlockIsTheHelpText) {
  std::ifstream in(std::string(SKYGUARD_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "cannot read README.md";
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  // The heading takes in the opening fence and its line end, so the block starts at the first
  // option.
  const std::string heading = "## Options\n\n```\n";
  const size_t start = text.find(heading);
  ASSERT_NE(start, text.npos) << "README.md has no \"## Options\" block";
  // Searching from behind the heading skips the opening fence. With the 16-character heading found
  // at 100 and the closing fence at 400, the block starts at 116 and is 284 characters long.
  const size_t end = text.find("```", start + heading.size());
  ASSERT_NE(end, text.npos);
  const std::string block = text.substr(start + heading.size(), end - start - heading.size());

  std::istringstream help(usageText());
  std::string line, expected;
  // Each line after this one needs at least two characters, because substr(2) throws on a shorter
  // one. A blank line in the help text would end the test that way.
  std::getline(help, line);  // "Usage: skyguard [options]"
  while (std::getline(help, line)) expected += line.substr(2) + "\n";
  EXPECT_EQ(block, expected) << "README.md's options differ from skyguard --help";
}

}  // namespace
