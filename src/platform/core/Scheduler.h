#pragma once
// Delayed calls of a component's operations by name, and running routines.
// Both are checked once a frame, after the update pass. Delayed calls are due in
// scaled time, run in the order they fall due (ties: the order they were made),
// are never cancelled, and vanish with their component.

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class Clock;
class Component;
struct OpInfo;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  // Schedules `component`'s operation `op`; a name the type does not offer is
  // reported once as a content error and nothing is scheduled.
  void invoke(Component& component, std::string_view op, float delaySeconds);
  void startRoutine(Component& owner, Routine routine);

  // Runs what is due now.
  void runDue();
  // Forgets everything (a new engine run).
  void clear();
  size_t pendingCalls() const { return calls_.size(); }
  size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Call {
    Ref<Component> target;
    const OpInfo* op;
    double due;
    uint64_t seq;
  };
  struct Running {
    Ref<Component> owner;
    Routine routine;
    double wakeAt = 0;  // scaled or unscaled per the routine's wait
    uint64_t wakeFrame = 0;
  };
  // True when the routine has finished and can be dropped.
  bool advance(Running& r);
  void arm(Running& r);

  const Clock& clock_;
  std::vector<Call> calls_;      // kept as a min-heap on (due, seq)
  std::list<Running> routines_;  // stable: a resumed routine may start another
  uint64_t seq_ = 0;
};

}  // namespace engine
