#pragma once
// A free camera: flies in the world's horizontal axes with the arrow keys,
// diagonally up and forward with the scroll wheel, and turns while the pointer is dragged.

#include "platform/core/TypeInfo.h"

class CameraMovement : public engine::Component {
 public:
  float speed = 2;
  float zoomSpeed = 2;
  float minY = -45;
  float maxY = 45;
  float sensX = 100;
  float sensY = 100;
  float rotationY = 0;
  float rotationX = 0;

  void update() override;

  static void reflect(engine::TypeBuilder<CameraMovement>& t);
};
