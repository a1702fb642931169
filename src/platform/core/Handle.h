#pragma once
// Checked references. Every scene object and component owns a slot in one
// process-wide table; a Ref stores the slot index and its generation, so a
// reference to something destroyed reads as none instead of dangling.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct HandleId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

namespace handles {
// Takes a slot for `ptr`; released with `release`.
HandleId acquire(void* ptr);
void release(HandleId id);
// The pointer if the slot still holds the same generation, else nullptr.
void* lookup(HandleId id);
// Live slots, for leak checks in tests.
size_t liveCount();
}  // namespace handles

class SceneObject;
class Component;
HandleId handleIdOf(const SceneObject* object);
HandleId handleIdOf(const Component* component);

// Weak, checked reference to a SceneObject or a Component subtype.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit on purpose, references are assigned from pointers
    if (p) id_ = handleIdOf(p);
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (id_.index == 0) return nullptr;
    void* p = handles::lookup(id_);
    if constexpr (std::is_same_v<T, SceneObject>) {
      return static_cast<SceneObject*>(p);
    } else {
      return static_cast<T*>(static_cast<Component*>(p));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { id_ = {}; }
  HandleId id() const { return id_; }

 private:
  HandleId id_;
};

}  // namespace engine
