/*
 * Moves a character through three states: animated, ragdollEnabled, blendToAnim and back to
 * animated. Start links the bodies to this component, takes the limbs out of the simulation and
 * lists the nodes. Switching on swaps control from the animator to the limb bodies. Switching off
 * swaps it back and stores the fallen pose, which onAnimatorIK then mixes over the animated one in
 * each pass until the blend reaches zero. The order matters there: the root is placed before the
 * bones are blended.
 */
#include "hero/RagdollSystem.h"

#include <algorithm>
#include <limits>

#include "hero/HitPhysics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

using engine::HumanBone;
using engine::Quat;
using engine::Vec3;

namespace {

// A rig lacking one of these still works, because bonePosition falls back to the root; start only
// reports it.
constexpr HumanBone kGetUpBones[] = {HumanBone::Hips,     HumanBone::Head,
                                     HumanBone::LeftFoot, HumanBone::RightFoot,
                                     HumanBone::LeftToes, HumanBone::RightToes};

// The horizontal part of `v`, of unit length; zero when it is shorter than 1e-5.
Vec3 flatHeading(Vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length < 1e-5f ? Vec3(0) : v / length;
}

// The shortest turn taking unit vector `from` onto `to`; none when either is zero.
Quat fromToRotation(const Vec3& from, const Vec3& to) {
  // Comparing with exact zero is enough, since flatHeading returns exactly zero for headings that
  // are too short.
  if (from == Vec3(0) || to == Vec3(0)) return Quat(1, 0, 0, 0);
  return glm::rotation(from, to);
}

// Parents are stored before their children, and blendBones relies on it: turning a parent
// afterwards would turn the finished child again. An inactive node drops its whole subtree.
void collectActiveNodes(engine::SceneObject& node, std::vector<BodyPart>& out) {
  if (!node.activeInHierarchy()) return;
  out.push_back({node.ref(), node.transform().position(), node.transform().rotation()});
  for (engine::Transform* child : node.transform().children())
    collectActiveNodes(child->object(), out);
}

}  // namespace

bool RagdollSystem::ownsObject(const engine::SceneObject& o) const {
  return &o == &object() || o.transform().isChildOf(transform());
}

Vec3 RagdollSystem::bonePosition(HumanBone bone) const {
  engine::Transform* t = animator ? animator->boneTransform(bone) : nullptr;
  return t ? t->position() : transform().position();
}

void RagdollSystem::start() {
  animator = getComponent<engine::Animator>();
  if (!animator) {
    engine::log().contentError(describe(), "needs an Animator on the same object to get up");
  } else {
    std::vector<std::string> missing;
    for (HumanBone bone : kGetUpBones)
      if (!animator->boneTransform(bone)) missing.emplace_back(engine::humanBoneName(bone));
    if (!missing.empty())
      engine::log().contentError(describe(),
                                 fmt::format("the rig has no {}; the get-up is placed at the root",
                                             fmt::join(missing, ", ")));
  }
  for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>(true)) {
    // An existing HitPhysics is kept and only pointed here; one is added where it is missing, on
    // the root's body too.
    HitPhysics* hit = body->getComponent<HitPhysics>();
    if (!hit) hit = body->object().addComponent<HitPhysics>();
    hit->ragdollSystem = this;
  }
  for (engine::Collider* c : object().getComponentsInChildren<engine::Collider>(true))
    if (&c->object() != &object()) c->isTrigger = true;
  setLimbsSimulated(false);
  collectActiveNodes(object(), bodyParts);
}

void RagdollSystem::setLimbsSimulated(bool simulated) {
  // A limb is a bone with a body of its own; other colliders below the root
  // (a weapon, a sensing volume) ride on the root's body and stay.
  for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>(true)) {
    // The root's own body and colliders serve the animated character and must not be switched with
    // the limbs.
    if (&body->object() == &object()) continue;
    body->setEnabled(simulated);
    for (engine::Collider* c : body->object().getComponents<engine::Collider>())
      c->setEnabled(simulated);
  }
}

void RagdollSystem::RootKinematics(bool value) {
  if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(value);
  // As triggers, the root's colliders no longer push against the limbs that lie inside or beside
  // them.
  for (engine::Collider* c : object().getComponents<engine::Collider>()) c->isTrigger = value;
}

void RagdollSystem::ragdollKinematics(bool value) {
  for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>(true))
    if (&body->object() != &object()) body->setKinematic(value);
  for (engine::Collider* c : object().getComponentsInChildren<engine::Collider>(true))
    if (&c->object() != &object()) c->isTrigger = value;
  // The flag is reversed: ragdollKinematics(false) gives limbs that are dynamic, solid and
  // enabled.
  setLimbsSimulated(!value);
}

void RagdollSystem::setRagdoll(bool value) {
  if (value)
    switchOn();
  else if (state == RagdollState::ragdollEnabled)
    switchOff();
}

void RagdollSystem::switchOn() {
  RootKinematics(true);
  ragdollKinematics(false);
  // A running animator would write its pose over the falling bones.
  if (animator) animator->setEnabled(false);
  state = RagdollState::ragdollEnabled;
}

void RagdollSystem::switchOff() {
  RootKinematics(false);
  ragdollKinematics(true);
  // Both the hold and the blend are timed from this moment.
  ragdollEndTime = static_cast<float>(engine().clock().time());
  if (animator) animator->setEnabled(true);
  state = RagdollState::blendToAnim;
  // The pose has to be stored now, before the next animation pass overwrites it. Nodes destroyed
  // since the start are skipped.
  for (BodyPart& part : bodyParts) {
    if (!part.transform) continue;
    part.storedPosition = part.transform->transform().position();
    part.storedRotation = part.transform->transform().rotation();
  }
  ragdollFeetPos = 0.5f * (bonePosition(HumanBone::LeftToes) + bonePosition(HumanBone::RightToes));
  ragdollHeadPos = bonePosition(HumanBone::Head);
  ragdollHipPos = bonePosition(HumanBone::Hips);
  if (!animator) return;
  engine::Transform* hips = animator->boneTransform(HumanBone::Hips);
  // Hips facing upwards mean the body lies on its back. A level facing or a rig without hips
  // counts as lying on the belly.
  if (hips && hips->forward().y > 0)
    animator->setBool(AnimatorParams::StandUpFromBack, true);
  else
    animator->setBool(AnimatorParams::StandUpFromBelly, true);
}

void RagdollSystem::onAnimatorIK(int) {
  if (!animator) return;
  // Cleared in every pass, whatever the state, so that one switch-off asks for a single get-up.
  animator->setBool(AnimatorParams::StandUpFromBack, false);
  animator->setBool(AnimatorParams::StandUpFromBelly, false);
  if (state != RagdollState::blendToAnim) return;
  const float now = static_cast<float>(engine().clock().time());
  // During the 0.05 s hold the root is placed again in each pass, because the animated hips and
  // head it is measured from may still move.
  if (now <= ragdollEndTime + animationToGetUpTransitionTime) placeRoot();
  // A blend time of 0 or less ends the blend as soon as the hold is over.
  const float sinceHold = now - ragdollEndTime - animationToGetUpTransitionTime;
  // The weight of the fallen pose. With a blend time of 0.5 and a switch-off at 10.0, it is 1
  // until 10.05, 0.5 at 10.30 and 0 from 10.55 on.
  float blend = 1;
  if (sinceHold > 0)
    blend = ragdollToAnimationBlendTime > 0
                ? std::clamp(1 - sinceHold / ragdollToAnimationBlendTime, 0.0f, 1.0f)
                : 0.0f;
  blendBones(blend);
  // The clamp yields exactly 0 at the end, so the comparison is reliable.
  if (blend == 0) state = RagdollState::animated;
}

void RagdollSystem::placeRoot() {
  engine::Transform& root = transform();
  // Shifts the root by the gap between fallen and animated hips, so the animated hips land where
  // the body lies. A root at x = 1 with hips at 1.2 and fallen hips at 4.2 moves to x = 4. The
  // height is replaced below.
  Vec3 candidate = root.position() + (ragdollHipPos - bonePosition(HumanBone::Hips));
  float ground = 0;  // the search never goes below height 0
  if (auto* physics = engine().subsystem<engine::Physics>()) {
    for (const engine::RaycastHit& hit :
         physics->raycastAll(candidate, -engine::kUp, std::numeric_limits<float>::infinity()))
      if (hit.object && !ownsObject(*hit.object)) ground = std::max(ground, hit.point.y);
  }
  candidate.y = ground;
  root.setPosition(candidate);
  // Flattened headings keep the slope of the fallen body out of the root's turn.
  const Vec3 fallenHeading = flatHeading(ragdollHeadPos - ragdollFeetPos);
  const Vec3 animatedHeading =
      flatHeading(bonePosition(HumanBone::Head) -
                  0.5f * (bonePosition(HumanBone::LeftFoot) + bonePosition(HumanBone::RightFoot)));
  root.setRotation(root.rotation() * fromToRotation(animatedHeading, fallenHeading));
}

void RagdollSystem::blendBones(float blend) {
  // Needs an animator; onAnimatorIK has checked for one before calling.
  engine::Transform* hips = animator->boneTransform(HumanBone::Hips);
  for (const BodyPart& part : bodyParts) {
    engine::SceneObject* node = part.transform.get();
    // The root is left out because placeRoot has just set it, and its stored pose would pull it
    // back.
    if (!node || node == &object()) continue;
    engine::Transform& t = node->transform();
    // Only the hips blend their position. The other bones follow through their rotations, which
    // keeps the limbs at their length.
    if (&t == hips) t.setPosition(glm::mix(t.position(), part.storedPosition, blend));
    t.setRotation(glm::slerp(t.rotation(), part.storedRotation, blend));
  }
}

void RagdollSystem::reflect(engine::TypeBuilder<RagdollSystem>& t) {
  t.field("ragdollToAnimationBlendTime", &RagdollSystem::ragdollToAnimationBlendTime)
      .op("ragdoll", &RagdollSystem::ragdoll)
      .op("setRagdoll", &RagdollSystem::setRagdoll)
      .op("RootKinematics", &RagdollSystem::RootKinematics)
      .op("ragdollKinematics", &RagdollSystem::ragdollKinematics);
}

SKY_COMPONENT(RagdollSystem)
