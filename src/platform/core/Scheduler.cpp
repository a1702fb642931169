/*
 * Keeps two sets of waiting work: delayed calls in a heap ordered by due time, and routines in a
 * list. runDue first runs the calls that are due, then walks the routines and resumes those whose
 * wait is over. advance resumes a routine once and, unless it ended, arm stores the time or frame
 * at which it wakes next.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {
// The standard heap functions keep the largest element in front, so comparing by "later" puts the
// earliest call there. With due times 5, 3, 3 the front is the 3 with the lower seq.
bool later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

void Scheduler::invoke(Component& component, std::string_view op, float delaySeconds) {
  const OpInfo* info = component.type().op(op);
  if (!info) {
    log().contentError(component.describe(),
                       fmt::format("no operation \"{}\" for a delayed call", op));
    return;
  }
  if (!info->args.empty()) {
    log().contentError(component.describe(),
                       fmt::format("operation \"{}\" takes {}; delayed calls pass none", op,
                                   info->describeArgs()));
    return;
  }
  // A negative delay counts as zero, so the call falls due at the current time.
  calls_.push_back({&component, info, clock_.time() + std::max(0.0f, delaySeconds), seq_++});
  std::push_heap(calls_.begin(), calls_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::runDue() {
  const double now = clock_.time();
  const uint64_t seqLimit = seq_;  // calls made while running wait for the next frame
  std::vector<Call> deferred;
  auto cmp = [](auto& a, auto& b) { return later(a, b); };
  while (!calls_.empty() && calls_.front().due <= now) {
    std::pop_heap(calls_.begin(), calls_.end(), cmp);
    Call c = calls_.back();
    calls_.pop_back();
    if (c.seq >= seqLimit) {
      // Held back until the loop ends: pushed straight back, a call with zero delay would be in
      // front again and the loop would not finish.
      deferred.push_back(c);
      continue;
    }
    if (Component* target = c.target.get()) c.op->call(*target, Json(), nullptr);
  }
  for (auto& c : deferred) {
    calls_.push_back(c);
    std::push_heap(calls_.begin(), calls_.end(), cmp);
  }

  for (auto it = routines_.begin(); it != routines_.end();) {
    Running& r = *it;
    // A routine whose owner is gone is dropped without being resumed.
    bool finished = !r.owner;
    if (!finished) {
      const RoutineWait& w = r.routine.wait();
      bool due = false;
      switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
          due = clock_.frameCount() >= r.wakeFrame;
          break;
        case RoutineWait::Kind::ScaledSeconds:
          due = clock_.time() >= r.wakeAt;
          break;
        case RoutineWait::Kind::RealSeconds:
          due = clock_.unscaledTime() >= r.wakeAt;
          break;
      }
      if (due) finished = advance(r);
    }
    it = finished ? routines_.erase(it) : std::next(it);
  }
}

void Scheduler::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return;
  Running r{&owner, std::move(routine)};
  // The first step runs at once, inside the caller; a routine that ends there is not listed. One
  // started by another routine during runDue joins the end of the list and is still checked in
  // that same pass.
  if (advance(r)) return;
  routines_.push_back(std::move(r));
}

bool Scheduler::advance(Running& r) {
  r.routine.resume();
  if (auto e = r.routine.error()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      log().info("Routine of {} failed: {}", r.owner ? r.owner->describe() : "?", ex.what());
    } catch (...) {
      log().info("Routine of {} failed", r.owner ? r.owner->describe() : "?");
    }
    // A routine that threw counts as finished, so its error is logged once and the others go on.
    return true;
  }
  if (r.routine.done()) return true;
  arm(r);
  return false;
}

void Scheduler::arm(Running& r) {
  const RoutineWait& w = r.routine.wait();
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      // A wait begun in frame 10 stores 11, so a further check in frame 10 does not resume it.
      r.wakeFrame = clock_.frameCount() + 1;
      break;
    case RoutineWait::Kind::ScaledSeconds:
      r.wakeAt = clock_.time() + w.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      r.wakeAt = clock_.unscaledTime() + w.seconds;
      break;
  }
}

void Scheduler::clear() {
  calls_.clear();
  routines_.clear();
}

}  // namespace engine
