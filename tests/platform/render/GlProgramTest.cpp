// A GLSL program built again in place (as a quality level's programs are) in a
// real window's context. Skipped when no display can be opened.
// The sources have no version line: GlProgram supplies the back-end's.

#include <gtest/gtest.h>

#include "platform/render/Window.h"
#include "platform/render/gl/GlProgram.h"

using namespace engine;

namespace {

constexpr const char* kFragment = "out vec4 c;\nvoid main() { c = vec4(1); }\n";

TEST(GlProgramTest, ARebuiltProgramReplacesTheOldOneAndItsUniforms) {
  std::string error;
  auto window = Window::open(WindowConfig{.title = "GlProgramTest"}, &error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  // Both use uB; the first also uses uA, so the two give uB different locations.
  const char* first =
      "uniform float uA;\nuniform float uB;\n"
      "void main() { gl_Position = vec4(uA, uB, 0, 1); }\n";
  const char* second =
      "uniform float uB;\n"
      "void main() { gl_Position = vec4(uB, 0, 0, 1); }\n";
  GlProgram program;
  ASSERT_TRUE(program.build(first, kFragment, &error)) << error;
  const GLuint old = program.id();
  const GLint oldB = program.location("uB");
  ASSERT_TRUE(program.build(second, kFragment, &error)) << error;
  ASSERT_NE(program.id(), 0u);
  const GLint newB = glGetUniformLocation(program.id(), "uB");
  ASSERT_NE(newB, oldB) << "the driver gave uB the same place in both";
  EXPECT_EQ(program.location("uB"), newB);
  // The old program is deleted (the driver may hand its name to the new one).
  EXPECT_TRUE(program.id() == old || !glIsProgram(old));
}

}  // namespace
