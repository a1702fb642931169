/*
 * Converts JSON values into field values, and reports a problem as a message, with an empty string
 * meaning success. Numbers pass through exactInteger, outsideInt and finiteFloat, which refuse
 * what does not fit instead of rounding or wrapping it; vectors and colours build on finiteFloat.
 * References are read as object paths through a RefResolver, and a component is then looked up on
 * the object found.
 */
#include "platform/core/FieldTraits.h"

#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"

namespace engine {

std::string_view fieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vec2";
    case FieldKind::Vec3:
      return "vec3";
    case FieldKind::Vec4:
      return "vec4";
    case FieldKind::Color:
      return "color";
    case FieldKind::ObjectRef:
      return "object";
    case FieldKind::ComponentRef:
      return "component";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::Array:
      return "array";
  }
  // Reached only by a value that is none of the enumerators; with no default case, compilers can
  // warn when a new kind lacks a name.
  return "?";
}

std::optional<long long> exactInteger(const Json& j) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    // A larger unsigned value would not fit the signed result.
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (j.is_number_integer()) return j.get<long long>();
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Whole floats count as integers: 3.0 gives 3, while 2.5 is refused. The bound lies below 2^63
    // (about 9.22e18), so the cast cannot overflow.
    if (std::isfinite(d) && std::floor(d) == d && std::abs(d) < 9.0e18)
      return static_cast<long long>(d);
  }
  return std::nullopt;
}

std::optional<int> outsideInt(const Json& j) {
  const auto v = exactInteger(j);
  if (!v || *v < -kOutsideIntLimit || *v > kOutsideIntLimit) return std::nullopt;
  return static_cast<int>(*v);
}

std::string outsideIntProblem(const Json& j) {
  if (outsideInt(j)) return {};
  // The second test catches integers too big for 64 signed bits: they fail exactInteger but are
  // reported as out of range, not as non-integers.
  if (!exactInteger(j) && !j.is_number_integer()) return "expected an integer, got " + j.dump();
  return fmt::format("integer out of range (-{} to {}): {}", kOutsideIntLimit, kOutsideIntLimit,
                     j.dump());
}

std::optional<float> finiteFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Checked as a double before narrowing: 1e39 is finite here but beyond the largest float, about
  // 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::string FieldTraits<int>::fromJson(int& v, const Json& j, const RefResolver*) {
  if (auto err = outsideIntProblem(j); !err.empty()) return err;
  // The dereference relies on the check above, which returns an empty message only when outsideInt
  // has a value.
  v = *outsideInt(j);
  return {};
}

std::string FieldTraits<float>::fromJson(float& v, const Json& j, const RefResolver*) {
  if (!j.is_number()) return "expected a number, got " + j.dump();
  const auto f = finiteFloat(j);
  if (!f) return "expected a finite number within float range, got " + j.dump();
  v = *f;
  return {};
}

std::string vectorFromJson(float* out, int n, const Json& j) {
  if (!j.is_array() || static_cast<int>(j.size()) != n ||
      !std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); }))
    return fmt::format("expected a list of {} numbers, got {}", n, j.dump());
  // Values gather here first, so a bad element leaves the caller's vector unchanged. The buffer
  // limits n to 4.
  float v[4];
  for (int i = 0; i < n; ++i) {
    const auto f = finiteFloat(j[i]);
    if (!f)
      return fmt::format("[{}]: expected a finite number within float range, got {}", i,
                         j[i].dump());
    v[i] = *f;
  }
  std::copy(v, v + n, out);
  return {};
}

std::string FieldTraits<Color>::fromJson(Color& c, const Json& j, const RefResolver*) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // Reads the two hex digits starting at i. "#ff8000" gives 1, 128/255 (about 0.502) and 0,
      // with alpha 1 because no fourth pair follows.
      auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      return {};
    }
    return "expected \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump();
  }
  float v[4] = {1, 1, 1, 1};
  if (j.is_array() && j.size() == 3) {
    if (auto err = vectorFromJson(v, 3, j); !err.empty()) return err;
  } else if (auto err = vectorFromJson(v, 4, j); !err.empty()) {
    // A list of four keeps the message that may name the bad element; other shapes get the list of
    // accepted forms.
    if (j.is_array() && j.size() == 4) return err;
    return "expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + j.dump();
  }
  c = {v[0], v[1], v[2], v[3]};
  return {};
}

std::string refPath(const SceneObject* object) {
  return object ? object->path() : std::string();
}

std::string objectRefFromJson(SceneObject*& out, const Json& j, const RefResolver* r) {
  // Cleared first, so null succeeds with no object and every error also leaves none.
  out = nullptr;
  if (j.is_null()) return {};
  if (!j.is_string()) return "expected an object path or null, got " + j.dump();
  if (!r) return "references cannot be set here";
  out = r->resolve(j.get<std::string>());
  if (!out) return fmt::format("no object at path \"{}\"", j.get<std::string>());
  return {};
}

// Returns the first match in component order. The type test comes in as a plain function, so this
// loop need not be a template.
Component* findComponentOfType(const SceneObject& object, bool (*matches)(const Component*)) {
  for (auto& c : object.components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

const SceneObject* componentObject(const Component* c) {
  return c ? &c->object() : nullptr;
}

std::string componentTypeNameOf(const char* mangled) {
  return demangledTypeName(mangled);
}

}  // namespace engine
