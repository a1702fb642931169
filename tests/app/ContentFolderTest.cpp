// The game's content folder is found from the binary's place (build tree or installed) or from
// $SKYGUARD_CONTENT, and a missing one is an error naming where it looked.

#include "app/ContentFolder.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// The scenes directory is what marks a folder as content. The second test leaves it out of
// share/skyguard and expects the search to pass that folder over.
void makeContent(const fs::path& dir) {
  fs::create_directories(dir / "scenes");
}

TEST(ContentFolderTest, FoundBesideTheBinaryUnderShareOrFromTheEnvironment) {
  testing_support::TempDir root;
  const fs::path build = root.path() / "build", installed = root.path() / "usr";
  makeContent(build / "content");
  makeContent(installed / "share" / "skyguard");
  makeContent(root.path() / "elsewhere");
  fs::create_directories(installed / "bin");
  fs::create_directories(root.path() / "empty" / "bin");
  const std::string elsewhere = (root.path() / "elsewhere").string();
  struct Case {
    fs::path binaryDir;
    const char* env;
    std::optional<fs::path> found;
  };
  // An empty variable counts as unset: the third row still finds share/skyguard, one level up from
  // bin. A filled one wins even where an installed folder exists, as in the fourth row, and is
  // enough where the binary has no content near it, as in the last.
  const Case cases[] = {
      {build, nullptr, build / "content"},
      {installed / "bin", nullptr, installed / "share" / "skyguard"},
      {installed / "bin", "", installed / "share" / "skyguard"},
      {installed / "bin", elsewhere.c_str(), root.path() / "elsewhere"},
      {root.path() / "empty" / "bin", elsewhere.c_str(), root.path() / "elsewhere"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(findContentFolder(c.binaryDir, c.env, error), c.found)
        << c.binaryDir << " " << (c.env ? c.env : "(unset)") << ": " << error;
  }
}

TEST(ContentFolderTest, NoneFoundSaysWhereItLooked) {
  testing_support::TempDir root;
  const fs::path bin = root.path() / "bin";
  fs::create_directories(bin);
  fs::create_directories(root.path() / "share" / "skyguard");  // no scenes in it
  std::string error;
  EXPECT_FALSE(findContentFolder(bin, nullptr, error));
  EXPECT_NE(error.find((bin / "content").string()), std::string::npos) << error;
  EXPECT_NE(error.find((root.path() / "share" / "skyguard").string()), std::string::npos) << error;
  EXPECT_NE(error.find("SKYGUARD_CONTENT"), std::string::npos) << error;

  // Cleared so that the text of the first search cannot satisfy the check below.
  error.clear();
  // The variable names a directory that exists but has no scenes. The search fails with a message
  // quoting the variable and its value.
  EXPECT_FALSE(findContentFolder(bin, bin.c_str(), error));
  EXPECT_NE(error.find("SKYGUARD_CONTENT=" + bin.string() + " is no content folder"),
            std::string::npos)
      << error;
}

}  // namespace
