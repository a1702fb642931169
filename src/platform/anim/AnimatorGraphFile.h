#pragma once
// Reads an animator graph from its JSON text (format in docs/animation.md).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorGraph.h"

namespace engine {

// Finds a clip by name; nullptr (after adding to `errors`) when there is none.
using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(
    const std::string& name, std::vector<std::string>& errors)>;

// The graph `name` described by `j`, or nullptr with every problem in `errors`,
// each naming `where`, the state or transition, and the field.
std::shared_ptr<AnimatorGraph> parseAnimatorGraph(const std::string& name, const nlohmann::json& j,
                                                  const std::string& where, const ClipLookup& clips,
                                                  std::vector<std::string>& errors);

}  // namespace engine
