/*
 * Writes small files through one shared format and reads them back, whole and then damaged in
 * several ways. Each damaged case starts from a fresh good file, so the reason reported belongs to
 * that damage alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/ChecksummedFile.h"
#include "support/TestEngine.h"

using engine::ChecksummedFile;
using testing_support::TempDir;

namespace {

constexpr ChecksummedFile kFormat{"TESTFMT1", "test file"};

TEST(ChecksummedFile, ContentsComeBackWhole) {
  TempDir dir;
  const auto file = dir.path() / "deeper" / "a.bin";
  // The explicit length 5 keeps the zero byte inside the string. The empty contents show that read
  // replaces the "stale" text.
  for (const std::string& contents : {std::string(), std::string("ab\0cd", 5)}) {
    ASSERT_EQ(kFormat.write(file, contents), "") << "the folder is made";
    std::string back = "stale";
    ASSERT_TRUE(kFormat.read(file, back));
    EXPECT_EQ(back, contents);
  }
}

TEST(ChecksummedFile, OnlyWholeFilesOfItsFormatAreRead) {
  TempDir dir;
  const auto file = dir.path() / "a.bin";
  const auto flip = [&](std::streamoff at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    const char byte = static_cast<char>(f.get());
    // A file stream needs a seek between reading and writing, and the get has moved the position
    // on by one.
    f.seekp(at);
    f.put(static_cast<char>(~byte));
  };
  const struct {
    const char* what;
    std::function<void()> harm;
    const char* why;
  } cases[] = {
      {"missing", [&] { std::filesystem::remove(file); }, "no file"},
      {"shorter than its frame", [&] { std::filesystem::resize_file(file, 15); }, "too short"},
      {"cut short", [&] { std::filesystem::resize_file(file, 20); }, "checksum mismatch"},
      {"a flipped content byte", [&] { flip(10); }, "checksum mismatch"},
      {"a flipped checksum byte", [&] { flip(8 + 16 + 7); }, "checksum mismatch"},
      {"another format", [&] { ChecksummedFile("OTHERFMT", "other").write(file, "x"); },
       "not a test file"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(kFormat.write(file, "sixteen contents"), "");
    c.harm();
    std::string contents, why;
    EXPECT_FALSE(kFormat.read(file, contents, &why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(ChecksummedFile, AFolderInTheWayIsReported) {
  TempDir dir;
  std::ofstream(dir.path() / "taken") << "a file where the folder would go";
  const std::string error = kFormat.write(dir.path() / "taken" / "a.bin", "x");
  EXPECT_EQ(error.rfind("cannot create " + (dir.path() / "taken").string() + ": ", 0), 0u) << error;
}

}  // namespace
