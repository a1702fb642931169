#pragma once
// Builds a prefab under its object the first time the object is active, rather
// than when the scene loads: a part of a scene that is shown only sometimes (one
// of several levels' crowds) costs nothing to load until it is shown.

#include <string>

#include "platform/core/TypeInfo.h"

namespace engine {

class PrefabOnAwake : public Component {
 public:
  std::string prefab;  // content/prefabs/<prefab>.json

  void awake() override;

  static void reflect(TypeBuilder<PrefabOnAwake>& t);
};

}  // namespace engine
