/*
 * Heads straight for the path child numbered `num` and picks another once within minDistance.
 * `num` carries the progress from frame to frame: start sets it and chooseNext moves it on.
 */
#include "npc/MyWayPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void MyWayPoint::start() {
  const int count = path ? static_cast<int>(path->transform().childCount()) : 0;
  // With no points the reverse start is -1, which update rejects before using it.
  num = reverse ? count - 1 : 0;
}

void MyWayPoint::update() {
  if (!go || !path) return;
  const int count = static_cast<int>(path->transform().childCount());
  if (count == 0 || num < 0 || num >= count) return;
  const engine::Vec3 point = path->transform().child(num)->position();
  const engine::Vec3 here = transform().position();
  if (glm::distance(here, point) > minDistance) {
    // The turn must come first, because the step below runs along the object's own forward axis.
    transform().lookAt(point, engine::kUp);
    transform().translate(engine::kForward * speed * engine().clock().deltaTime());
  } else {
    chooseNext(count);
  }
}

void MyWayPoint::chooseNext(int count) {
  if (rand) {
    num = engine().random().range(0, static_cast<int>(waypoints.size()));
  } else if (reverse) {
    // Wraps from the first point to the last: with four points the order is 3, 2, 1, 0, 3.
    num = num == 0 ? count - 1 : num - 1;
  } else if (num == count - 1) {
    // Resetting the index means that setting `go` again starts a new walk from the first point.
    go = false;
    num = 0;
  } else {
    ++num;
  }
}

void MyWayPoint::reflect(engine::TypeBuilder<MyWayPoint>& t) {
  t.field("waypoints", &MyWayPoint::waypoints)
      .field("path", &MyWayPoint::path)
      .field("num", &MyWayPoint::num)
      .field("minDistance", &MyWayPoint::minDistance)
      .field("speed", &MyWayPoint::speed)
      .field("rand", &MyWayPoint::rand)
      .field("go", &MyWayPoint::go)
      .field("reverse", &MyWayPoint::reverse);
}

SKY_COMPONENT(MyWayPoint)
