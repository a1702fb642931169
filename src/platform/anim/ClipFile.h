#pragma once
// Clips written as data, content/clips/<Name>.json (format in docs/animation.md).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

// The clip `name` described by `j`; nullptr with `errors` naming `where`, the
// track and the field when something is wrong.
std::shared_ptr<AnimationClip> parseClip(const std::string& name, const nlohmann::json& j,
                                         const std::string& where,
                                         std::vector<std::string>& errors);

}  // namespace engine
