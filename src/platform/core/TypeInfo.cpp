/*
 * Looks up component types, fields and operations by name with linear scans, and checks an
 * operation's JSON arguments before it is called. The check has two stages: the count must fit the
 * null, single value or list convention, then each value is trial-converted by the same traits
 * that read fields. An empty string means success at each stage. The registry keeps pointers only,
 * so a registered TypeInfo must live as long as it does; typeInfo<T>() ensures this with a
 * function-local static.
 */
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string_view argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "none";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
  }
  return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

namespace {
std::string describe(const std::vector<ArgKind>& args) {
  if (args.empty()) return "no argument";
  if (args.size() == 1)
    return fmt::format("{} {} argument", args[0] == ArgKind::Int ? "an" : "a",
                       argKindName(args[0]));
  std::string kinds;
  for (ArgKind k : args) kinds += (kinds.empty() ? "" : ", ") + std::string(argKindName(k));
  return "arguments (" + kinds + ")";
}

// Empty when `v` reads as an argument of `kind` (by the same rules as fields).
std::string readable(ArgKind kind, const Json& v) {
  switch (kind) {
    case ArgKind::None:
      return v.is_null() ? "" : "expected nothing";
    // The converted value is thrown away; only the error text from the trait is used.
    case ArgKind::Bool: {
      bool b;
      return FieldTraits<bool>::fromJson(b, v, nullptr);
    }
    case ArgKind::Int: {
      int i;
      return FieldTraits<int>::fromJson(i, v, nullptr);
    }
    case ArgKind::Float: {
      float f;
      return FieldTraits<float>::fromJson(f, v, nullptr);
    }
    case ArgKind::String: {
      std::string text;
      return FieldTraits<std::string>::fromJson(text, v, nullptr);
    }
  }
  return "?";
}
}  // namespace

std::string OpInfo::describeArgs() const {
  return describe(args);
}

std::string OpInfo::checkArgs(const Json& arg) const {
  return detail::checkArgs(args, arg);
}

namespace detail {
std::string checkArgs(const std::vector<ArgKind>& args, const Json& arg) {
  // With a single argument 3 fits but [3] does not, while two arguments need a list such as [3,
  // true].
  const bool countFits = args.empty()       ? arg.is_null()
                         : args.size() == 1 ? !arg.is_null() && !arg.is_array()
                                            : arg.is_array() && arg.size() == args.size();
  if (!countFits) return "takes " + describe(args);
  for (size_t i = 0; i < args.size(); ++i)
    if (std::string err = readable(args[i], args.size() == 1 ? arg : arg[i]); !err.empty())
      return args.size() == 1 ? "argument: " + err : fmt::format("argument {}: {}", i + 1, err);
  return {};
}
}  // namespace detail

TypeRegistry& TypeRegistry::instance() {
  // Built on first use, so registrations made by static initialisers in other source files find it
  // ready.
  static TypeRegistry r;
  return r;
}

void TypeRegistry::add(const TypeInfo& type) {
  // The first type under a name stays; a later one with the same name is ignored.
  if (!find(type.name)) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (auto* t : types_)
    if (t->name == name) return t;
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  return types_;
}

std::string demangledTypeName(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : mangled;
  // The demangler allocates with malloc, and the text has been copied by now; freeing null does
  // nothing.
  std::free(d);
  // Class name only: drop namespaces (but not inside template arguments).
  const size_t lt = name.find('<');
  // The search runs backwards from the '<', so "engine::Pool<game::Item>" becomes
  // "Pool<game::Item>". Without a '<' it covers the whole name.
  const size_t colon = name.rfind("::", lt);
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
