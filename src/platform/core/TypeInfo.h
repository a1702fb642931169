#pragma once
// Reflection of component types: each type declares its fields (with the
// defaults its member initialisers give) and its public operations once, in a
// static `reflect(TypeBuilder<T>&)`. Scene files, interface buttons, delayed
// calls and the automation driver all go through this one registry.
//
//   static void reflect(engine::TypeBuilder<MyScreenFader>& t) {
//     t.field("transitionTime", &MyScreenFader::transitionTime).op("startFade",
//     &MyScreenFader::startFade);
//   }
//   SKY_COMPONENT(MyScreenFader)   // in the .cpp

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/HookMask.h"
#include "platform/core/Macros.h"

namespace engine {

struct FieldInfo {
  std::string name;
  FieldKind kind;
  std::string detail;  // element or referenced type, enum names
  Json defaultValue;
  std::function<Json(const Component&)> get;
  // Returns an empty string on success, else what was wrong with the value.
  std::function<std::string(Component&, const Json&, const RefResolver*)> set;
};

enum class ArgKind { None, Bool, Int, Float, String };
std::string_view argKindName(ArgKind k);

// An operation's arguments travel as one JSON value: null when it takes none,
// the value itself when it takes one, a list of the values when it takes more.
struct OpInfo {
  std::string name;
  std::vector<ArgKind> args;  // in order; empty: no argument
  bool returnsValue = false;
  // Returns an empty string on success; `result` gets the return value, if any.
  std::function<std::string(Component&, const Json& arg, Json* result)> call;

  // Empty when `arg` has the right count and kinds, else what is wrong with it
  // (see detail::checkArgs).
  std::string checkArgs(const Json& arg) const;
  // "no argument", "an int argument", "arguments (string, bool)".
  std::string describeArgs() const;
};

struct TypeInfo {
  std::string name;
  uint32_t hookMask = 0;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

// Types by name, for scene files and the driver.
class TypeRegistry {
 public:
  static TypeRegistry& instance();
  void add(const TypeInfo& type);
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::vector<const TypeInfo*> types_;
};

std::string demangledTypeName(const char* mangled);

namespace detail {
template <class A>
ArgKind argKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::Float;
  else {
    static_assert(std::is_same_v<D, std::string>, "operations take bool, int, float or string");
    return ArgKind::String;
  }
}

// Empty when `arg` suits an operation taking `kinds` (see OpInfo), else why
// not ("takes a bool argument", "argument 2: expected ...").
std::string checkArgs(const std::vector<ArgKind>& kinds, const Json& arg);

// Reads a checked argument value into `out`.
template <class... A>
void readArgs(const Json& arg, std::tuple<std::decay_t<A>...>& out) {
  size_t i = 0;
  auto readOne = [&](auto& value) {
    const Json& j = sizeof...(A) == 1 ? arg : arg[i++];
    FieldTraits<std::decay_t<decltype(value)>>::fromJson(value, j, nullptr);
  };
  std::apply([&](auto&... values) { (readOne(values), ...); }, out);
}
}  // namespace detail

template <class T>
const TypeInfo& typeInfo();

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& field(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldTraits<V>::kind;
    f.detail = FieldTraits<V>::detail();
    f.get = [member](const Component& c) {
      return FieldTraits<V>::toJson(static_cast<const T&>(c).*member);
    };
    f.set = [member](Component& c, const Json& j, const RefResolver* r) {
      return FieldTraits<V>::fromJson(static_cast<T&>(c).*member, j, r);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An enum field written in files by the names given, in the enum's order from 0.
  template <class E>
  TypeBuilder& enumField(std::string name, E T::*member, std::vector<std::string> names) {
    static_assert(std::is_enum_v<E>);
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::Enum;
    for (auto& n : names) f.detail += (f.detail.empty() ? "" : "|") + n;
    f.get = [member, names](const Component& c) {
      const int v = static_cast<int>(static_cast<const T&>(c).*member);
      return v >= 0 && v < static_cast<int>(names.size()) ? Json(names[v]) : Json(v);
    };
    f.set = [member, names](Component& c, const Json& j, const RefResolver*) -> std::string {
      int v = -1;
      if (j.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
          if (names[i] == j.get<std::string>()) v = static_cast<int>(i);
      } else if (auto i = outsideInt(j)) {
        v = *i;
      }
      if (v < 0 || v >= static_cast<int>(names.size()))
        return "expected one of " + fmt::format("{}", fmt::join(names, ", "));
      static_cast<T&>(c).*member = static_cast<E>(v);
      return {};
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& op(std::string name, R (T::*fn)(A...)) {
    return addOp<R, T&, A...>(std::move(name), fn);
  }

  // A query: a const operation, usually returning a value.
  template <class R, class... A>
  TypeBuilder& op(std::string name, R (T::*fn)(A...) const) {
    return addOp<R, const T&, A...>(std::move(name), fn);
  }

  // An operation run by a part of the component: `part` hands out the object whose `fn` runs.
  template <class P, class R, class... A>
  TypeBuilder& op(std::string name, P& (T::*part)(), R (P::*fn)(A...)) {
    return addOp<R, T&, A...>(
        std::move(name), [part, fn](T& self, A... a) -> R { return ((self.*part)().*fn)(a...); });
  }

  // Takes over the fields and operations a base component type declares.
  template <class Base>
  TypeBuilder& inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo& b = typeInfo<Base>();
    info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
    info_.ops.insert(info_.ops.end(), b.ops.begin(), b.ops.end());
    return *this;
  }

 private:
  template <class R, class Self, class... A, class Fn>
  TypeBuilder& addOp(std::string name, Fn fn) {
    OpInfo o;
    o.name = std::move(name);
    o.args = {detail::argKindOf<A>()...};
    o.returnsValue = !std::is_void_v<R>;
    o.call = [fn, kinds = o.args](Component& c, const Json& arg, Json* result) -> std::string {
      if (std::string err = detail::checkArgs(kinds, arg); !err.empty()) return err;
      std::tuple<std::decay_t<A>...> values;
      detail::readArgs<A...>(arg, values);
      auto invoke = [&](auto&... v) { return std::invoke(fn, static_cast<Self>(c), v...); };
      if constexpr (std::is_void_v<R>) {
        std::apply(invoke, values);
      } else {
        Json v = FieldTraits<std::decay_t<R>>::toJson(std::apply(invoke, values));
        if (result) *result = std::move(v);
      }
      return {};
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
  T::reflect(b);
};

template <class T>
TypeInfo makeTypeInfo() {
  TypeInfo info;
  info.name = demangledTypeName(typeid(T).name());
  info.hookMask = hookMaskOf<T>();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  if constexpr (Reflected<T>) {
    TypeBuilder<T> b(info);
    T::reflect(b);
  }
  if (info.create) {
    auto sample = info.create();
    for (auto& f : info.fields) f.defaultValue = f.get(*sample);
  }
  return info;
}

// The one TypeInfo of T.
template <class T>
const TypeInfo& typeInfo() {
  static const TypeInfo info = makeTypeInfo<T>();
  return info;
}

}  // namespace engine

// Registers a component type by its class name, for scene files and the driver.
#define SKY_COMPONENT(T)                                                       \
  namespace {                                                                  \
  [[maybe_unused]] const bool SKY_CONCAT(kRegisteredComponent, __LINE__) =     \
      (::engine::TypeRegistry::instance().add(::engine::typeInfo<T>()), true); \
  }
