// The binary's start refused with a clear message: a bad --adconfig, and a window asked for
// where DISPLAY names no display (instead of running unseen on an off-screen driver).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CaseNames.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

struct Start {
  int code;
  std::string err;
};

// Runs the game with `env` and `args` (shell words) and its own data folder.
Start run(const std::string& env, const std::string& args) {
  TempDir data;
  const auto err = data.path() / "stderr.txt";
  const std::string command = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY " + env + " " +
                              SKYGUARD_BINARY + " " + args + " --frames 1 --data-dir " +
                              data.path().string() + " 2>" + err.string() + " >/dev/null";
  const int status = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(err).rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

struct Refusal {
  const char* what;
  const char* env;
  const char* args;
  const char* expected;  // part of standard error
};

class CommandLineTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineTest, IsRefusedWithAClearMessage) {
  const Start s = run(GetParam().env, GetParam().args);
  EXPECT_EQ(s.code, 2) << s.err;
  EXPECT_NE(s.err.find(GetParam().expected), std::string::npos) << s.err;
  EXPECT_EQ(s.err.find("--adconfig: --adconfig"), std::string::npos) << s.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        Refusal{"empty ad configuration", "", "--headless --adconfig ''",
                "skyguard: --adconfig needs a value, not an empty one"},
        Refusal{"ad configuration folder", "", "--headless --adconfig /tmp",
                "skyguard: --adconfig: /tmp is a folder, not a file"},
        Refusal{"ad configuration not JSON", "", "--headless --adconfig '{nope'",
                "skyguard: --adconfig: not valid JSON"},
        Refusal{"display that does not exist", "DISPLAY=:4242", "",
                "skyguard: no display found (DISPLAY \":4242\" cannot be opened"},
        // The dummy driver has no GL: asked for, it is used, and fails to give a window.
        Refusal{"video driver asked for", "DISPLAY=:4242 SDL_VIDEODRIVER=dummy", "",
                "skyguard: cannot open a window"}),
    testing_support::NameFromWhat());

}  // namespace
