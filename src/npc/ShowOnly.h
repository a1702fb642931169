#pragma once
// The light chains' step: entry `lit` of the first `count` objects shown, then
// the others hidden in ascending order; nothing when the list is too short.

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

inline void showOnly(const std::vector<engine::Ref<engine::SceneObject>>& objects, int lit,
                     int count) {
  if (static_cast<int>(objects.size()) < count) return;
  if (objects[lit]) objects[lit]->setActive(true);
  for (int i = 0; i < count; ++i)
    if (i != lit && objects[i]) objects[i]->setActive(false);
}
