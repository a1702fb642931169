#pragma once
// The hero's orbiting camera: stays `distance` from its target and swings
// round it with drags of the touch area, with momentum that dies away after
// release. Every frame a short ray along the view decides whether the power
// button is offered (only while the view rests on something the power can seize).

#include "platform/core/TypeInfo.h"
#include "platform/physics/RaycastHit.h"

class GamePlayManager;

class OrbitCam : public engine::Component {
 public:
  engine::Ref<GamePlayManager> gpm;
  engine::Ref<engine::SceneObject> target;
  float distance = 5;
  float xSpeed = 120;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float smoothTime = 2;
  float rotationYAxis = 0;
  float rotationXAxis = 0;
  float velocityX = 0;
  float velocityY = 0;
  float range = 10;
  engine::RaycastHit shootHit;
  // The mark at the view centre, shown while something the power can seize is under it.
  engine::Ref<engine::SceneObject> aimMark;

  void start() override;
  void update() override;
  void lateUpdate() override;

  static float ClampAngle(float angle, float min, float max);

  static void reflect(engine::TypeBuilder<OrbitCam>& t);

 private:
  void aimTest();
};
