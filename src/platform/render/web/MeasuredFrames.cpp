#include "platform/render/MeasuredFrames.h"

#include <epoxy/gl.h>

namespace engine {

// The animation frames keep pacing the page while it is measured.
void measureFrames(Window&, bool) {}

// WebGL's finish() only flushes; reading a pixel of the frame back waits for
// the GPU process to have drawn everything before it.
double measuredFrameCost(std::chrono::steady_clock::time_point started) {
  GLint reading = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
      .count();
}

}  // namespace engine
