/*
 * Checks the engine log through its public calls: how a flood of identical lines is folded, and
 * how the stored lines stay capped while line numbers keep counting from the first line ever
 * written. Echo is switched off in both tests before the bulk writes.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

using engine::Log;

namespace {

TEST(LogTest, RepeatsAreCollapsedIntoOneCountedLine) {
  Log log;
  log.setEcho(false);
  for (int i = 0; i < 100000; ++i) log.warning("body left the world");
  // Two equal lines in a row stay as they are; the flood above keeps three copies and counts the
  // other 100000 - 3 = 99997.
  log.write("next");
  log.write("next");
  log.write("last");
  const std::vector<std::string> expected = {"Warning: body left the world",
                                             "Warning: body left the world",
                                             "Warning: body left the world",
                                             "… repeated 99997 times",
                                             "next",
                                             "next",
                                             "last"};
  EXPECT_EQ(log.lines(), expected);
}

TEST(LogTest, MemoryStaysBoundedAndIndicesStayAbsolute) {
  Log log;
  log.setEcho(false);
  for (int i = 0; i < 120000; ++i) log.write("frame " + std::to_string(i));
  EXPECT_LE(log.lines().size(), Log::kMaxLines);
  EXPECT_EQ(log.total(), 120000u);
  EXPECT_EQ(log.lines().back(), "frame 119999");
  // An absolute index minus dropped() gives the position in lines(); find() already answers with
  // the absolute index.
  EXPECT_EQ(log.lines()[119990 - log.dropped()], "frame 119990");
  EXPECT_EQ(log.find("frame 119990"), 119990);
  EXPECT_EQ(log.find("frame 3"), -1) << "dropped lines are gone";

  for (int i = 0; i < 3 * static_cast<int>(Log::kMaxDistinctContentErrors); ++i)
    log.contentError("Thing " + std::to_string(i), "broken");
  EXPECT_LE(log.lines().size(), Log::kMaxLines);
}

}  // namespace
