#pragma once
// How each kind of reflected field is read from and written to JSON.
// References are written as object paths (see RefResolver).

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

using Json = nlohmann::json;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  Color,
  ObjectRef,
  ComponentRef,
  Enum,
  Array
};
std::string_view fieldKindName(FieldKind k);

// Turns an object path from a file or the driver into an object.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual SceneObject* resolve(std::string_view path) const = 0;
};

// Numbers from outside (files, the driver): integers stay well inside `int` so the
// game's own arithmetic on them (a level plus one, health minus damage) cannot overflow;
// floats must be finite and fit a float. Each returns nothing when the value does not fit.
constexpr long long kOutsideIntLimit = 1'000'000'000;
std::optional<long long> exactInteger(const Json& j);  // any JSON integer that fits 64 bits
std::optional<int> outsideInt(const Json& j);          // an integer within +-kOutsideIntLimit
std::optional<float> finiteFloat(const Json& j);       // a number that is a finite float
// Why `j` is not an outside int ("expected an integer..." / "... out of range"); empty if it is.
std::string outsideIntProblem(const Json& j);

// Path written for a reference, and the component lookup used by references.
std::string refPath(const SceneObject* object);
Component* findComponentOfType(const SceneObject& object, bool (*matches)(const Component*));

template <class V, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static std::string detail() { return {}; }
  static Json toJson(bool v) { return v; }
  static std::string fromJson(bool& v, const Json& j, const RefResolver*) {
    if (!j.is_boolean()) return "expected true or false, got " + j.dump();
    v = j.get<bool>();
    return {};
  }
};

template <>
struct FieldTraits<int> {
  static constexpr FieldKind kind = FieldKind::Int;
  static std::string detail() { return {}; }
  static Json toJson(int v) { return v; }
  static std::string fromJson(int& v, const Json& j, const RefResolver*);
};

template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
  static std::string detail() { return {}; }
  static Json toJson(float v) { return v; }
  static std::string fromJson(float& v, const Json& j, const RefResolver*);
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string detail() { return {}; }
  static Json toJson(const std::string& v) { return v; }
  static std::string fromJson(std::string& v, const Json& j, const RefResolver*) {
    if (!j.is_string()) return "expected a string, got " + j.dump();
    v = j.get<std::string>();
    return {};
  }
};

std::string vectorFromJson(float* out, int n, const Json& j);

template <int N>
struct VecTraits {
  using V = glm::vec<N, float, glm::defaultp>;
  static constexpr FieldKind kind =
      N == 2 ? FieldKind::Vec2 : (N == 3 ? FieldKind::Vec3 : FieldKind::Vec4);
  static std::string detail() { return {}; }
  static Json toJson(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static std::string fromJson(V& v, const Json& j, const RefResolver*) {
    return vectorFromJson(&v[0], N, j);
  }
};
template <>
struct FieldTraits<Vec2> : VecTraits<2> {};
template <>
struct FieldTraits<Vec3> : VecTraits<3> {};
template <>
struct FieldTraits<Vec4> : VecTraits<4> {};

// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static std::string detail() { return {}; }
  static Json toJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static std::string fromJson(Color& c, const Json& j, const RefResolver*);
};

std::string objectRefFromJson(SceneObject*& out, const Json& j, const RefResolver* r);

template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static std::string detail() { return "SceneObject"; }
  static Json toJson(const Ref<SceneObject>& r) {
    return r ? Json(refPath(r.get())) : Json(nullptr);
  }
  static std::string fromJson(Ref<SceneObject>& v, const Json& j, const RefResolver* r) {
    SceneObject* o = nullptr;
    if (std::string err = objectRefFromJson(o, j, r); !err.empty()) return err;
    v = o;
    return {};
  }
};

const SceneObject* componentObject(const Component* c);
std::string componentTypeNameOf(const char* mangled);

// A reference to a component: written as the path of its object, which must carry one.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
  static constexpr FieldKind kind = FieldKind::ComponentRef;
  static std::string detail() { return componentTypeNameOf(typeid(T).name()); }
  static Json toJson(const Ref<T>& r) {
    return r ? Json(refPath(componentObject(r.get()))) : Json(nullptr);
  }
  static std::string fromJson(Ref<T>& v, const Json& j, const RefResolver* r) {
    SceneObject* o = nullptr;
    if (std::string err = objectRefFromJson(o, j, r); !err.empty()) return err;
    if (!o) {
      v = nullptr;
      return {};
    }
    Component* c = findComponentOfType(
        *o, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (!c) return fmt::format("object \"{}\" has no {}", refPath(o), detail());
    v = dynamic_cast<T*>(c);
    return {};
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static constexpr FieldKind kind = FieldKind::Array;
  static std::string detail() { return std::string(fieldKindName(FieldTraits<E>::kind)); }
  static Json toJson(const std::vector<E>& v) {
    Json a = Json::array();
    for (const E& e : v) a.push_back(FieldTraits<E>::toJson(e));
    return a;
  }
  static std::string fromJson(std::vector<E>& v, const Json& j, const RefResolver* r) {
    if (!j.is_array()) return "expected a list, got " + j.dump();
    std::vector<E> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      E e{};
      if (std::string err = FieldTraits<E>::fromJson(e, j[i], r); !err.empty())
        return fmt::format("[{}]: {}", i, err);
      out[i] = std::move(e);
    }
    v = std::move(out);
    return {};
  }
};

}  // namespace engine
