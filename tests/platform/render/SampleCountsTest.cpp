// The multisample counts the renderer asks for are ones the driver has: a count
// it would round up (a software rasteriser drawing "2x" as 4x) is never asked for.

#include "platform/render/gl/SampleCounts.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/Window.h"

using namespace engine;

namespace {

TEST(SampleCountsTest, TakesTheLargestOfferedCountNotAboveTheWanted) {
  const struct {
    int wanted;
    std::vector<int> offered;  // highest first, as supportedSampleCounts gives them
    int used;
  } cases[] = {
      {4, {8, 4, 2}, 4}, {2, {8, 4, 2}, 2}, {2, {4}, 1},    {4, {4}, 4},
      {8, {4}, 4},       {4, {}, 1},        {1, {8, 4}, 1}, {3, {8, 4, 2}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wanted " << c.wanted);
    EXPECT_EQ(samplesToUse(c.wanted, c.offered), c.used);
  }
}

// What the driver says it offers, it makes exactly (GL_RENDERBUFFER_SAMPLES).
TEST(SampleCountsTest, EveryOfferedCountIsMadeAsAsked) {
  std::string error;
  auto window = Window::open({.title = "samples", .width = 320, .height = 180}, &error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  const std::vector<int> counts = supportedSampleCounts();
  for (size_t i = 0; i < counts.size(); ++i) {
    EXPECT_GT(counts[i], 1);
    if (i > 0) {
      EXPECT_LT(counts[i], counts[i - 1]) << "highest first";
    }
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, counts[i], GL_RGBA8, 64, 64);
    GLint made = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &made);
    EXPECT_EQ(made, counts[i]);
    glDeleteRenderbuffers(1, &rb);
  }
}

}  // namespace
