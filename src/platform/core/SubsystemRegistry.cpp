/*
 * Collects subsystem factories, then builds the subsystems for an engine from them, lowest order
 * first.
 */
#include "platform/core/SubsystemRegistry.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
namespace {
struct Entry {
  int order;
  SubsystemFactory factory;
};
std::vector<Entry>& entries() {
  // Created on first use, so registrations that run during static initialization find it ready
  // whatever the order of the .cpp files.
  static std::vector<Entry> e;
  return e;
}
}  // namespace

void registerSubsystem(int order, SubsystemFactory factory) {
  entries().push_back({order, std::move(factory)});
}

void addRegisteredSubsystems(Engine& engine) {
  auto sorted = entries();
  // Stable, so equal orders keep the sequence they were registered in.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  // A factory may return null for these options; that subsystem is left out.
  for (auto& e : sorted)
    if (auto s = e.factory(engine.options())) engine.addSubsystem(std::move(s));
}

}  // namespace engine
