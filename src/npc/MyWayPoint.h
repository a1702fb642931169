#pragma once
// Walks its object from point to point of `path` (the path object's children,
// in order) at `speed`, without the path package: forwards once and then
// stops for good, backwards for ever (`reverse`), or to random points (`rand`,
// chosen among the first `waypoints.size()` points).

#include <vector>

#include "platform/core/TypeInfo.h"

class MyWayPoint : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  engine::Ref<engine::SceneObject> path;
  int num = 0;
  float minDistance = 0.5f;
  float speed = 2;
  bool rand = false;
  bool go = true;
  bool reverse = false;

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<MyWayPoint>& t);

 private:
  void chooseNext(int count);
};
