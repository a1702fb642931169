/*
 * Instantiates the named prefab when the component awakes, handing over its own object, and logs a
 * content error if that fails.
 */
#include "platform/kits/PrefabOnAwake.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void PrefabOnAwake::awake() {
  if (!engine().scenes().instantiatePrefab(prefab, &object()))
    log().contentError(describe(), fmt::format("prefab \"{}\" could not be built", prefab));
}

void PrefabOnAwake::reflect(TypeBuilder<PrefabOnAwake>& t) {
  t.field("prefab", &PrefabOnAwake::prefab);
}

}  // namespace engine

SKY_COMPONENT(engine::PrefabOnAwake)
