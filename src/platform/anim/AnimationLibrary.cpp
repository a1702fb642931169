/*
 * Resolves a graph or clip name in steps: the map of those already loaded, then a search of the
 * content roots, then reading and parsing the JSON. Loading a graph hands the parser a callback
 * into clip(), so clips it asks for land in the same clip map and are shared between graphs. Only
 * successes are stored, so a name that failed is searched for again on the next request.
 */
#include "platform/anim/AnimationLibrary.h"

#include <fmt/format.h>

#include <fstream>

#include "platform/anim/AnimatorGraphFile.h"
#include "platform/anim/ClipFile.h"
#include "platform/core/PlainName.h"

namespace engine {

AnimationLibrary::AnimationLibrary(std::vector<std::filesystem::path> contentRoots)
    : roots_(std::move(contentRoots)) {}

std::filesystem::path AnimationLibrary::find(const std::string& kind,
                                             const std::string& name) const {
  if (!isPlainName(name)) return {};
  // Earlier roots win: with roots A and B both holding clips/Walk.json, A's file is used. The
  // error_code overload makes a failed check read as false, so the search goes on to the next root
  // instead of throwing.
  for (const auto& root : roots_) {
    std::filesystem::path p = root / kind / (name + ".json");
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

bool AnimationLibrary::readJson(const std::filesystem::path& file, nlohmann::json& out,
                                std::vector<std::string>& errors) const {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(fmt::format("{}: cannot be read", file.string()));
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    errors.push_back(fmt::format("{}: not valid JSON", file.string()));
    return false;
  }
  return true;
}

std::shared_ptr<const AnimatorGraph> AnimationLibrary::graph(const std::string& name,
                                                             std::vector<std::string>& errors) {
  if (auto it = graphs_.find(name); it != graphs_.end()) return it->second;
  const std::filesystem::path file = find("animators", name);
  if (file.empty()) {
    errors.push_back(
        fmt::format("no animator graph \"{}\" (content/animators/{}.json)", name, name));
    return nullptr;
  }
  nlohmann::json j;
  if (!readJson(file, j, errors)) return nullptr;
  ClipLookup clips = [this](const std::string& n, std::vector<std::string>& e) {
    return clip(n, e);
  };
  auto g = parseAnimatorGraph(name, j, file.string(), clips, errors);
  if (g) graphs_[name] = g;
  return g;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(const std::string& name,
                                                            std::vector<std::string>& errors) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const std::filesystem::path file = find("clips", name);
  if (file.empty()) {
    errors.push_back(fmt::format("no clip \"{}\" (content/clips/{}.json)", name, name));
    return nullptr;
  }
  nlohmann::json j;
  std::shared_ptr<const AnimationClip> c;
  // c stays null whether reading or parsing failed, so one test covers both.
  if (readJson(file, j, errors)) c = parseClip(name, j, file.string(), errors);
  if (!c) return nullptr;
  clips_[name] = c;
  return c;
}

}  // namespace engine
