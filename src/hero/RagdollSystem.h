#pragma once
// Turns a humanoid character into a physics ragdoll and back. Switched on, the
// animation stops and the bones fall under physics. Switched off, the character
// gets up: its root is moved under the fallen hips (onto the highest ground
// below them, never below height 0) and turned to the fallen body's heading, a
// get-up is chosen by whether the body lies on its back or its belly, and the
// bones hold the fallen pose for a moment, then blend into the animation.
//
// Sits on the character's root, next to its humanoid Animator, a Rigidbody and
// a collider of its own; the bones carry kinematic rigid bodies and colliders
// (content/prefabs/HumanoidRagdoll.json). Animator parameters written:
// "StandUpFromBack" and "StandUpFromBelly".

#include <vector>

#include "hero/BodyPart.h"
#include "hero/RagdollState.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeInfo.h"

class RagdollSystem : public engine::Component {
 public:
  // Seconds of the blend from the fallen pose into the animation.
  float ragdollToAnimationBlendTime = 0.5f;

  // True while the character is a ragdoll or still blending back.
  bool ragdoll() const { return state != RagdollState::animated; }
  // True switches the ragdoll on from any state; false switches it off, but
  // only while it is on (otherwise nothing happens).
  void setRagdoll(bool value);
  // The root's own body kinematic (true) or dynamic, its own colliders triggers or solid.
  void RootKinematics(bool value);
  // Every other body in the hierarchy kinematic (true) or dynamic, every other
  // collider a trigger or solid. Kinematic limbs also leave the simulation (their
  // components are disabled): an animated character costs the physics only its
  // own body, and rays and blasts meet its capsule, not its bones.
  void ragdollKinematics(bool value);

  RagdollState currentState() const { return state; }
  // Every active node of the character, root first, as found when the scene started.
  const std::vector<BodyPart>& parts() const { return bodyParts; }
  // Game time of the last switch-off (-100 before any).
  float lastRagdollEndTime() const { return ragdollEndTime; }

  void start() override;
  // Runs after the pose is written: places the root and blends the bones.
  void onAnimatorIK(int layer) override;

  static void reflect(engine::TypeBuilder<RagdollSystem>& t);

 private:
  void setLimbsSimulated(bool simulated);
  void switchOn();
  void switchOff();
  void placeRoot();
  void blendBones(float blend);
  engine::Vec3 bonePosition(engine::HumanBone bone) const;
  bool ownsObject(const engine::SceneObject& o) const;

  float ragdollEndTime = -100;
  const float animationToGetUpTransitionTime = 0.05f;
  std::vector<BodyPart> bodyParts;
  engine::Vec3 ragdollHipPos{0};
  engine::Vec3 ragdollHeadPos{0};
  engine::Vec3 ragdollFeetPos{0};
  engine::Ref<engine::Animator> animator;
  RagdollState state = RagdollState::animated;
};
