/*
 * Registers the shared point list as the field "points".
 */
#include "platform/kits/PathPoints.h"

namespace engine {

void PathPoints::reflect(TypeBuilder<PathPoints>& t) {
  t.field("points", &PathPoints::points);
}

}  // namespace engine

SKY_COMPONENT(engine::PathPoints)
