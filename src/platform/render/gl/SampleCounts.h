#pragma once
// The multisample counts the driver really supports for the scene's colour
// target. A driver may round a count it does not support up to the next one
// (a software rasteriser offering only 1 and 4 draws "2x" as 4x and costs as
// much), so the renderer asks only for counts on this list.

#include <vector>

namespace engine {

// Counts above 1 the driver offers for RGBA8 renderbuffers, highest first; empty
// when it offers none. Needs a current GL context.
std::vector<int> supportedSampleCounts();

// The largest of `supported` that is at most `wanted`; 1 (no anti-aliasing)
// when none is.
int samplesToUse(int wanted, const std::vector<int>& supported);

}  // namespace engine
