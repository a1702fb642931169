#pragma once
// The running side of an animator graph: which state plays, how far into its
// clip, and the blend from the state before. Knows nothing of scene objects;
// the Animator samples the clips it points at.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorGraph.h"

namespace engine {

// Read access to an animator's parameters; missing names read as false / 0.
struct AnimatorParameterView {
  const std::map<std::string, bool>& bools;
  const std::map<std::string, float>& floats;
  bool getBool(const std::string& name) const;
  float getFloat(const std::string& name) const;
};

struct StatePlayback {
  int state = -1;     // -1: none
  double time = 0;    // seconds played, unwrapped
  bool fresh = true;  // entered and not yet advanced: events at time 0 are still due
};

class AnimatorStateMachine {
 public:
  explicit AnimatorStateMachine(std::shared_ptr<const AnimatorGraph> graph);

  // Takes at most one transition whose conditions hold, then moves the playing
  // states on by `dt` seconds (already scaled) and appends the events passed, in
  // order. Returns true when a blend from the held pose began (the caller keeps
  // its last output as that pose).
  bool advance(float dt, const AnimatorParameterView& params,
               std::vector<const AnimatorEvent*>& fired);
  // Jumps to `state` at its start, without a blend.
  void play(int state);

  const AnimatorGraph& graph() const { return *graph_; }
  const StatePlayback& current() const { return current_; }
  // The state blending out; its `state` is -1 when not blending or when
  // blending from a held pose (a transition that interrupted a blend).
  const StatePlayback& source() const { return source_; }
  bool blending() const { return blendDuration_ > 0; }
  // Weight of the current state, 0 to 1 over the blend time; 1 when not blending.
  float blendWeight() const;
  // Clip time of `p` (wrapped or held at the end).
  float clipTime(const StatePlayback& p) const;
  // How many times the current state's clip has played through (0.5: half way).
  float normalizedTime() const;

 private:
  bool transitionAllowed(const AnimatorTransition& t, const AnimatorParameterView& params) const;
  bool start(const AnimatorTransition& t);
  void advanceState(StatePlayback& p, float dt, const AnimatorParameterView& params,
                    std::vector<const AnimatorEvent*>& fired);

  std::shared_ptr<const AnimatorGraph> graph_;
  StatePlayback current_;
  StatePlayback source_;
  float blendTime_ = 0;
  float blendDuration_ = 0;
};

}  // namespace engine
