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

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::add(const TypeInfo& type) {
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
  std::free(d);
  // Class name only: drop namespaces (but not inside template arguments).
  const size_t lt = name.find('<');
  const size_t colon = name.rfind("::", lt);
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
