#include "platform/render/gl/SampleCounts.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>

namespace engine {

std::vector<int> supportedSampleCounts() {
  std::vector<int> counts;
  // The exact list where the driver can tell it (GL 4.2, the extension, ES 3.0).
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 42 ||
      epoxy_has_gl_extension("GL_ARB_internalformat_query")) {
    GLint n = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &n);
    if (n > 0) {
      counts.resize(static_cast<size_t>(n));
      glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, n, counts.data());
    }
  } else {
    // Else only the most it allows, which it does support by definition.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most > 1) counts.push_back(most);
  }
  std::erase_if(counts, [](int c) { return c <= 1; });
  std::sort(counts.begin(), counts.end(), std::greater<>());
  return counts;
}

int samplesToUse(int wanted, const std::vector<int>& supported) {
  for (int c : supported)
    if (c <= wanted) return c;
  return 1;
}

}  // namespace engine
