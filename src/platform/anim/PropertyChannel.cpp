/*
 * Writes animation values to one property of an object below the animator. The constructor splits
 * the field name, resolve() finds the object, component and field by name, and apply() converts
 * the value to what the property takes. What was found is kept and reused while it lives, so later
 * writes skip the search.
 */
#include "platform/anim/PropertyChannel.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace engine {
namespace {

// Position and colour letters name the same elements: both 'w' and 'a' give 3. Other letters give
// -1.
int elementIndex(char c) {
  switch (c) {
    case 'x':
    case 'r':
      return 0;
    case 'y':
    case 'g':
      return 1;
    case 'z':
    case 'b':
      return 2;
    case 'w':
    case 'a':
      return 3;
    default:
      return -1;
  }
}

// Follows the path one name at a time: "Body/Arm" looks for "Body", then for "Arm" from there. An
// empty path gives the owner itself, and a name not found ends the walk with nullptr.
SceneObject* below(SceneObject& owner, const std::string& path) {
  Transform* t = &owner.transform();
  size_t start = 0;
  while (t && start < path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    t = t->find(std::string_view(path).substr(start, end - start));
    start = end + 1;
  }
  return t ? &t->object() : nullptr;
}

// "Whole" refers to the field, not to integers: these kinds are driven as one number, taken from
// the value's x.
bool wholeNumberKind(FieldKind k) {
  return k == FieldKind::Float || k == FieldKind::Int || k == FieldKind::Bool;
}

bool vectorKind(FieldKind k) {
  return k == FieldKind::Vec2 || k == FieldKind::Vec3 || k == FieldKind::Vec4 ||
         k == FieldKind::Color;
}

}  // namespace

PropertyChannel::PropertyChannel(const AnimationTrack& track)
    : target_(track.target),
      path_(track.path),
      componentType_(track.component),
      fieldName_(track.field) {
  // Only a dot followed by one last letter counts. In "color.a" the dot is at 5 and the size is 7,
  // so the element becomes 3 and the name "color"; an unknown letter leaves the name uncut.
  const size_t dot = fieldName_.rfind('.');
  if (dot != std::string::npos && dot + 2 == fieldName_.size()) {
    element_ = elementIndex(fieldName_.back());
    if (element_ >= 0) fieldName_.resize(dot);
  }
}

bool PropertyChannel::sameTarget(const AnimationTrack& t) const {
  // Passing the track through the constructor splits its name the same way, so "color.a" and
  // "color.w" compare equal.
  const PropertyChannel other(t);
  return other.target_ == target_ && other.path_ == path_ &&
         other.componentType_ == componentType_ && other.fieldName_ == fieldName_ &&
         other.element_ == element_;
}

void PropertyChannel::report(SceneObject& owner, const std::string& what) const {
  log().contentError(fmt::format("{} (Animator)", owner.path()), what);
}

bool PropertyChannel::resolve(SceneObject& owner) {
  // field_ is set together with component_, so a live component means the field pointer is set
  // too.
  if (object_ && (target_ != TrackTarget::Field || component_)) return true;
  SceneObject* o = below(owner, path_);
  if (!o) {
    report(owner, fmt::format("animated object \"{}\" is missing", path_));
    return false;
  }
  object_ = o;
  if (target_ != TrackTarget::Field) return true;
  Component* c = o->findComponent(componentType_);
  const FieldInfo* f = c ? c->type().field(fieldName_) : nullptr;
  // An element needs a vector or colour field, and a name without one needs a single number, so
  // plain "color" is refused.
  const bool fits = f && (element_ < 0 ? wholeNumberKind(f->kind) : vectorKind(f->kind));
  if (!fits) {
    report(owner,
           fmt::format("animated field \"{}\" of {} on \"{}\" is missing or not a number",
                       fieldName_ + (element_ < 0 ? "" : std::string(".") + "xyzw"[element_]),
                       componentType_, path_));
    return false;
  }
  component_ = c;
  field_ = f;
  return true;
}

void PropertyChannel::apply(SceneObject& owner, const Vec4& value) {
  if (!resolve(owner)) return;
  Transform& t = object_->transform();
  switch (target_) {
    case TrackTarget::Position:
      t.setLocalPosition(Vec3(value));
      break;
    case TrackTarget::Rotation:
      t.setLocalEulerAngles(Vec3(value));
      break;
    case TrackTarget::Scale:
      t.setLocalScale(Vec3(value));
      break;
    case TrackTarget::Active:
      // setActive is called only when the flag changes, not for each write of the same value.
      if (object_->activeSelf() != (value.x >= 0.5f)) object_->setActive(value.x >= 0.5f);
      break;
    case TrackTarget::Field: {
      Json v;
      if (element_ >= 0) {
        // The whole vector is read, changed in one place and written back, so the other elements
        // keep their values.
        v = field_->get(*component_);
        // resolve() checks the kind but not the size: element 3 of a Vec2 field gets this far and
        // is dropped here.
        if (!v.is_array() || static_cast<int>(v.size()) <= element_) return;
        v[element_] = value.x;
      } else if (field_->kind == FieldKind::Bool) {
        v = value.x >= 0.5f;
      } else if (field_->kind == FieldKind::Int) {
        // Rounds to the nearest integer, where a plain cast would cut off: 2.7 gives 3, not 2.
        v = static_cast<int>(std::lround(value.x));
      } else {
        v = value.x;
      }
      field_->set(*component_, v, nullptr);
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
