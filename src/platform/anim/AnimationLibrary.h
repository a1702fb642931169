#pragma once
// Finds and keeps the animator graphs (content/animators/<Name>.json) and
// clips (content/clips/<Name>.json) of one engine. Each file is read once; a broken one is reported
// each time it is asked for.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorGraph.h"

namespace engine {

class AnimationLibrary {
 public:
  explicit AnimationLibrary(std::vector<std::filesystem::path> contentRoots);

  // The graph `name`; nullptr with `errors` naming the file, state and field.
  std::shared_ptr<const AnimatorGraph> graph(const std::string& name,
                                             std::vector<std::string>& errors);
  // The clip `name`; nullptr with `errors` saying why.
  std::shared_ptr<const AnimationClip> clip(const std::string& name,
                                            std::vector<std::string>& errors);

 private:
  std::filesystem::path find(const std::string& kind, const std::string& name) const;
  bool readJson(const std::filesystem::path& file, nlohmann::json& out,
                std::vector<std::string>& errors) const;

  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::shared_ptr<const AnimatorGraph>> graphs_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
