#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function
// returning Routine that waits with
//   co_await waitSeconds(1.5f);      // scaled game time: frozen while paused
//   co_await waitRealSeconds(1.5f);  // unscaled time
//   co_await nextFrame();
// It is started with Component::startRoutine and ends with its component.

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds } kind = Kind::NextFrame;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs until the next wait or the end.
  void resume() {
    if (!done()) handle_.resume();
  }
  const RoutineWait& wait() const { return handle_.promise().wait; }
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter waitSeconds(double s) {
  return {{RoutineWait::Kind::ScaledSeconds, s}};
}
inline RoutineAwaiter waitRealSeconds(double s) {
  return {{RoutineWait::Kind::RealSeconds, s}};
}
inline RoutineAwaiter nextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0}};
}

}  // namespace engine
