#pragma once
// Named process-wide fields (the game's static state record) that the
// automation driver can list and change. The game registers them at start-up.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace engine {

class Globals {
 public:
  struct Entry {
    std::string name;
    std::function<Json()> get;
    std::function<std::string(const Json&)> set;  // empty string on success
  };

  static Globals& instance();

  template <class V>
  void add(std::string name, V* field) {
    entries_.push_back(
        {std::move(name), [field] { return FieldTraits<V>::toJson(*field); },
         [field](const Json& j) { return FieldTraits<V>::fromJson(*field, j, nullptr); }});
  }
  const Entry* find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
