#pragma once
// A perspective camera looking along its object's +Z. Of all active, enabled
// cameras the one with the highest depth draws (the first found on a tie).
// The scene is drawn with the sky and fog of the camera's fields.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Engine;

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;
  Color skyColor{0.38f, 0.62f, 0.92f, 1};      // at the zenith
  Color horizonColor{0.78f, 0.87f, 0.95f, 1};  // and of the fog
  float fogDensity = 0.004f;                   // 0: no fog

  // The camera that draws for `engine`; nullptr when none is active.
  static Camera* drawing(Engine& engine);

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // Window pixels (origin top left) of a world point; z is the distance along the view.
  Vec3 worldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
  // The ray from the camera through a window pixel.
  Ray screenPointToRay(Vec2 pixel, Vec2 screenSize) const;

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
