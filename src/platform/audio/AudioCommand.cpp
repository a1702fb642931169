// The automation driver's "audio": how many times each clip has been started since the
// game began (AudioSystem::plays), and whether a sound card (or SDL's audio driver in its
// place) takes the mix. For tools that check what a scripted run of play sounded like.

#include "platform/audio/AudioSystem.h"
#include "platform/core/AutomationCommands.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

nlohmann::json audio(Engine& e, const nlohmann::json&) {
  const AudioSystem* audio = e.subsystem<AudioSystem>();
  if (!audio) throw AutomationError("the game runs without audio");
  nlohmann::json plays = nlohmann::json::object();
  for (const auto& [clip, count] : audio->plays()) plays[clip] = count;
  return {{"plays", plays}, {"device", audio->hasDevice()}};
}

}  // namespace
}  // namespace engine

SKY_AUTOMATION_COMMAND("audio", engine::audio)
