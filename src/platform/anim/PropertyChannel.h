#pragma once
// One animated property of an object below an animator: a transform channel,
// the active flag, or a reflected number field (or one element of a vector or
// colour field, "color.a"). The target is looked up by path when first written
// and again after it is destroyed; a missing one is a content error, reported once.

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;
class Component;
struct FieldInfo;

class PropertyChannel {
 public:
  explicit PropertyChannel(const AnimationTrack& track);

  // True when `track` animates the same property.
  bool sameTarget(const AnimationTrack& track) const;
  // Whether values blend smoothly (false for on/off values).
  bool continuous() const { return target_ != TrackTarget::Active; }
  // Writes `value` to the property below `owner`.
  void apply(SceneObject& owner, const Vec4& value);

 private:
  bool resolve(SceneObject& owner);
  void report(SceneObject& owner, const std::string& what) const;

  TrackTarget target_;
  std::string path_;
  std::string componentType_;
  std::string fieldName_;  // without the element suffix
  int element_ = -1;       // -1: the whole field
  Ref<SceneObject> object_;
  Ref<Component> component_;
  const FieldInfo* field_ = nullptr;
};

}  // namespace engine
