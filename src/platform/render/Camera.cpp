/*
 * Keeps a shared list of enabled cameras, picks the one that draws, and converts between world
 * space and window pixels. Enabling a camera lists it and makes its object an update focus;
 * disabling undoes both. Both pixel conversions combine the same view and projection matrices, so
 * they agree with each other.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/UpdateSchedule.h"
#include "platform/render/InstanceList.h"

namespace engine {

// Erasing is harmless if onDisable already took the camera out.
Camera::~Camera() {
  InstanceList<Camera>::remove(this);
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("skyColor", &Camera::skyColor)
      .field("horizonColor", &Camera::horizonColor)
      .field("fogDensity", &Camera::fogDensity);
}

void Camera::onEnable() {
  InstanceList<Camera>::add(this);
  // What a camera looks at is brought up to date as near the hero is (a cut-scene, say).
  if (auto* schedule = engine().subsystem<UpdateSchedule>()) schedule->addFocus(object());
}
void Camera::onDisable() {
  InstanceList<Camera>::remove(this);
  if (auto* schedule = engine().subsystem<UpdateSchedule>()) schedule->removeFocus(object());
}

Camera* Camera::drawing(Engine& engine) {
  Camera* best = nullptr;
  // The list spans engines, hence the engine check.
  for (Camera* c : InstanceList<Camera>::all())
    if (&c->engine() == &engine && (!best || c->depth > best->depth)) best = c;
  return best;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // Our cameras look along +Z with +X to the right; GL's view space looks along -Z.
  // The mirror flips the winding: front faces are clockwise on screen.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Keeps the depth range from collapsing: nearClip 0 becomes 0.01, and farClip is then at least
  // 0.02.
  const float nearZ = std::max(0.01f, nearClip);
  return glm::perspective(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)),
                          std::max(aspect, 0.01f), nearZ, std::max(farClip, nearZ * 2));
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 size) const {
  const Vec4 clip = projectionMatrix(size.x / size.y) * viewMatrix() * Vec4(world, 1);
  const float distance = glm::dot(world - transform().position(), transform().forward());
  // w equals the distance along the view, so a point level with the eye would divide by zero.
  // Points behind still get a pixel, but with negative z.
  if (std::abs(clip.w) < 1e-6f) return {0, 0, distance};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, distance};
}

Ray Camera::screenPointToRay(Vec2 pixel, Vec2 size) const {
  const Mat4 inverse = glm::inverse(projectionMatrix(size.x / size.y) * viewMatrix());
  // Pixel (200, 150) of 800 x 600 gives (-0.5, 0.5); y flips because pixels count downwards.
  const Vec2 ndc{pixel.x / size.x * 2 - 1, 1 - pixel.y / size.y * 2};
  Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
  Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
  // Divide by w before subtracting; the ray starts on the near plane, not at the eye.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

}  // namespace engine

SKY_COMPONENT(engine::Camera)
