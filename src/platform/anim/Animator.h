#pragma once
// Animator: a character's or an overlay's animation state machine. It holds
// the bool and float parameters game code sets, plays the graph named by
// `graph` (content/animators/<graph>.json) on them, drives the humanoid rig
// below its object when `humanoid` is set, and runs the IK pass in which the
// object's components set look-at and hand or foot goals.
//
// The animation system evaluates every active, enabled animator once a frame,
// after lateUpdate, on scaled time: a time scale or `speed` of 0 holds the pose,
// the state and the events. Disabling the animator holds the pose too;
// enabling it again restarts the graph at its entry state. Parameters stay as
// they were, except when the object itself was deactivated: shown again, it
// starts with the graph's starting values.
// Parameter names the graph does not declare are content errors, reported once.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorIK.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/anim/HumanoidBones.h"
#include "platform/anim/PoseChannels.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Animator : public Component {
 public:
  // Graph to play; empty: a parameter store only.
  std::string graph;
  // Drives the humanoid rig below this object (built at awake when it has no "Hips").
  bool humanoid = false;
  // Parameters beyond the graph's; with none declared anywhere every name is accepted.
  std::vector<std::string> boolParameters;
  std::vector<std::string> floatParameters;
  // Playback speed of the whole animator; 0 or less holds it.
  float speed = 1;

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  const std::map<std::string, bool>& bools() const { return bools_; }
  const std::map<std::string, float>& floats() const { return floats_; }

  // The current state's name (the one blending in); empty until a graph drives this animator.
  std::string stateName() const;
  // The state blending out; empty when not blending or blending from a held pose.
  std::string sourceStateName() const;
  // Weight of the current state, rising from 0 to 1 over a transition's blend time.
  float blendWeight() const;
  // Clip time of the current state, seconds.
  float stateTime() const;
  // Jumps to `state` without a blend; an unknown name is a content error.
  void play(const std::string& state);
  // Plays the graph `name` from its entry state; false (with a content error) when it cannot be
  // loaded.
  bool useGraph(const std::string& name);
  // Plays `g` (a graph made in code) from its entry state.
  void useGraph(std::shared_ptr<const AnimatorGraph> g);

  bool isHumanoid() const { return humanoid_; }
  // A bone of the rig; nullptr when this animator has no rig or the rig lacks the bone.
  Transform* boneTransform(HumanBone bone) const;
  Transform* boneTransform(std::string_view boneName) const;

  // --- during onAnimatorIK -------------------------------------------------
  void setIKPosition(IKGoal goal, const Vec3& worldPosition);
  void setIKRotation(IKGoal goal, const Quat& worldRotation);
  void setIKPositionWeight(IKGoal goal, float weight);
  void setIKRotationWeight(IKGoal goal, float weight);
  void setLookAtPosition(const Vec3& worldPosition);
  void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                       float eyesWeight = 0, float clampWeight = 0.5f);
  const IKGoalState& ikGoal(IKGoal goal) const { return goals_[static_cast<int>(goal)]; }
  const LookAtState& lookAt() const { return lookAt_; }

  // Moves the animation on by `dt` seconds of scaled time (called by the animation system).
  void evaluate(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void checkContent(std::vector<std::string>& problems) const override;

  static void reflect(TypeBuilder<Animator>& t);

 private:
  bool declared(const std::string& name, bool isBool) const;
  void bindRig();
  void samplePose();
  void runIKPass();
  void fireEvents(const std::vector<const AnimatorEvent*>& fired);

  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::unique_ptr<AnimatorStateMachine> machine_;
  std::shared_ptr<const AnimatorGraph> graph_;
  PoseChannels channels_;
  HumanoidBones bones_;
  bool humanoid_ = false;
  bool wasEnabled_ = false;
  bool resetParameters_ = false;
  ChannelFrame current_, source_, held_, output_;
  std::array<IKGoalState, kIKGoalCount> goals_{};
  LookAtState lookAt_;
};

}  // namespace engine
