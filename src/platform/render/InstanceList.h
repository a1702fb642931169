#pragma once
// Every live, active and enabled instance of a render component type, so the
// renderer finds them without walking the scene. Components add themselves in
// onEnable and leave in onDisable and in their destructor (a world torn down
// with its engine runs no hooks). `Kind` keeps a second list of the same type
// (static mesh renderers apart from moving ones).

#include <algorithm>
#include <vector>

namespace engine {

template <class T, class Kind = T>
class InstanceList {
 public:
  static void add(T* c) {
    if (std::find(items().begin(), items().end(), c) == items().end()) items().push_back(c);
  }
  static void remove(T* c) { std::erase(items(), c); }
  static const std::vector<T*>& all() { return items(); }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
