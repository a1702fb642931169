// The characters' clips, made in code on the humanoid rig: "Idle", "Walk",
// "Run", "Sprint", "Fly", "Hover", "Punch", "Attack1", "Attack2", "Attack3",
// "Hit", "Seized", "Carry", "Death", "GetUpFromBack", "GetUpFromBelly", "Drive"
// and "Shoot". The animator graphs in content/animators name them.
//
// Angles follow the engine's Euler convention on bones whose rest axes are the
// character's: on a limb hanging down, +X swings it backwards and -X forwards;
// on the spine and head, +X leans forward; on the left arm -Z raises it outwards,
// on the right arm +Z.

#include "platform/anim/BuiltInClips.h"

namespace {

using engine::AnimationClip;
using engine::holdKeys;
using engine::HumanBone;
using engine::Vec3;
using engine::waveKeys;
using B = HumanBone;
using Clip = engine::ClipPtr;

// The hips drop from standing (0.95) to lying on the ground.
constexpr float kLyingDrop = -0.82f;

// Starts an empty clip, with `length` in seconds; the builders below add the bone tracks. A
// looping clip has to end in the pose it starts with, or it jumps at the seam.
Clip make(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

// Walk, run and sprint share one gait: legs and arms swing in opposition,
// knees bend on the back swing, the hips bob twice a cycle.
struct Gait {
  // `length` is in seconds, `bob` in metres and the rest in degrees. characterClips fills these by
  // position, so a change of order here silently changes the gaits there.
  float length, legSwing, kneeBase, kneeSwing, armSwing, elbow, lean, bob;
};

// The waves take a middle value, a swing to either side of it and a phase as a fraction of the
// cycle. Keep `kneeBase` at or above `kneeSwing` so that the knees do not bend forwards: the
// walk's 25 and 22 give 3 to 47 degrees, the sprint's 65 and 45 give 20 to 110.
Clip gait(const char* name, const Gait& g) {
  Clip c = make(name, g.length, true);
  const float L = g.length;
  // The right leg runs half a cycle behind the left, each arm shares its phase with the opposite
  // leg, and each knee follows its own thigh by a tenth of a cycle. The hips swing around -bob, so
  // they move between standing height and twice `bob` below it (0.04 m in the walk) and never lift
  // the figure off the ground.
  c->rotate(B::LeftUpperLeg, waveKeys(L, {0, 0, 0}, {g.legSwing, 0, 0}, 0.0f))
      .rotate(B::RightUpperLeg, waveKeys(L, {0, 0, 0}, {g.legSwing, 0, 0}, 0.5f))
      .rotate(B::LeftLowerLeg, waveKeys(L, {g.kneeBase, 0, 0}, {g.kneeSwing, 0, 0}, 0.1f))
      .rotate(B::RightLowerLeg, waveKeys(L, {g.kneeBase, 0, 0}, {g.kneeSwing, 0, 0}, 0.6f))
      .rotate(B::LeftUpperArm, waveKeys(L, {0, 0, -5}, {g.armSwing, 0, 0}, 0.5f))
      .rotate(B::RightUpperArm, waveKeys(L, {0, 0, 5}, {g.armSwing, 0, 0}, 0.0f))
      .rotate(B::LeftLowerArm, holdKeys({g.elbow, 0, 0}))
      .rotate(B::RightLowerArm, holdKeys({g.elbow, 0, 0}))
      .rotate(B::Spine, holdKeys({g.lean, 0, 0}))
      .rotate(B::Chest, waveKeys(L, {0, 0, 0}, {0, 4, 0}, 0.0f))
      .shift(B::Hips, waveKeys(L, {0, -g.bob, 0}, {0, g.bob, 0}, 0.25f, 2));
  return c;
}

// A slow breath. The head turns against the chest, 1.5 degrees for its 2, so the face stays almost
// level. The arms use opposite signs on Z because outwards is -Z on the left and +Z on the right.
Clip idle() {
  Clip c = make("Idle", 2.0f, true);
  c->rotate(B::Chest, waveKeys(2, {0, 0, 0}, {2, 0, 0}, 0))
      .rotate(B::Head, waveKeys(2, {0, 0, 0}, {-1.5f, 0, 0}, 0))
      .rotate(B::LeftUpperArm, waveKeys(2, {0, 0, -4}, {0, 0, -2}, 0))
      .rotate(B::RightUpperArm, waveKeys(2, {0, 0, 4}, {0, 0, 2}, 0))
      .rotate(B::LeftLowerArm, holdKeys({-8, 0, 0}))
      .rotate(B::RightLowerArm, holdKeys({-8, 0, 0}))
      .shift(B::Hips, waveKeys(2, {0, -0.01f, 0}, {0, 0.01f, 0}, 0));
  return c;
}

// Body level, facing down the flight path, one fist ahead.
Clip fly() {
  // The pitch is on the hips, so it carries the whole body. The head bends back 60 of those 80
  // degrees to look ahead, and the right arm, raised 170 degrees to point past the head, ends up
  // pointing along the flight.
  Clip c = make("Fly", 1.2f, true);
  c->rotate(B::Hips, holdKeys({80, 0, 0}))
      .rotate(B::Head, holdKeys({-60, 0, 0}))
      .rotate(B::RightUpperArm, holdKeys({-170, 0, 0}))
      .rotate(B::LeftUpperArm, waveKeys(1.2f, {10, 0, -10}, {0, 0, -3}, 0))
      .rotate(B::LeftUpperLeg, waveKeys(1.2f, {5, 0, 0}, {4, 0, 0}, 0))
      .rotate(B::RightUpperLeg, waveKeys(1.2f, {5, 0, 0}, {4, 0, 0}, 0.5f))
      .rotate(B::LeftLowerLeg, holdKeys({10, 0, 0}))
      .rotate(B::RightLowerLeg, holdKeys({10, 0, 0}));
  return c;
}

// The legs get different middle angles and knee bends, and move half a cycle apart, so the pose
// does not look symmetrical. Here the hips swing around standing height itself, 0.05 m up and
// down, as no foot has to stay on the ground.
Clip hover() {
  Clip c = make("Hover", 1.6f, true);
  c->rotate(B::LeftUpperArm, waveKeys(1.6f, {0, 0, -25}, {0, 0, -8}, 0))
      .rotate(B::RightUpperArm, waveKeys(1.6f, {0, 0, 25}, {0, 0, 8}, 0))
      .rotate(B::LeftUpperLeg, waveKeys(1.6f, {-10, 0, 0}, {6, 0, 0}, 0))
      .rotate(B::RightUpperLeg, waveKeys(1.6f, {-5, 0, 0}, {6, 0, 0}, 0.5f))
      .rotate(B::LeftLowerLeg, holdKeys({25, 0, 0}))
      .rotate(B::RightLowerLeg, holdKeys({15, 0, 0}))
      .shift(B::Hips, waveKeys(1.6f, {0, 0, 0}, {0, 0.05f, 0}, 0));
  return c;
}

// A straight jab with the right fist, out at `hit` seconds and back by `length`.
Clip jab(const char* name, float length, float hit) {
  // `hit` must lie between 0 and `length` to keep the keys in time order. At that moment the upper
  // arm is level and the elbow has opened from 110 degrees to straight, while the chest has turned
  // through 40 degrees. The first and last keys are the same guard, so one jab can follow another.
  Clip c = make(name, length, false);
  c->rotate(B::RightUpperArm, {{0, {-40, 0, 10}}, {hit, {-90, 0, 0}}, {length, {-40, 0, 10}}})
      .rotate(B::RightLowerArm, {{0, {-110, 0, 0}}, {hit, {0, 0, 0}}, {length, {-110, 0, 0}}})
      .rotate(B::LeftUpperArm, holdKeys({-40, 0, -10}))
      .rotate(B::LeftLowerArm, holdKeys({-110, 0, 0}))
      .rotate(B::Chest, {{0, {0, -15, 0}}, {hit, {0, 25, 0}}, {length, {0, -15, 0}}});
  return c;
}

// A wide hook with the left fist.
Clip hook() {
  // The arm starts already held out to the side, swings across at 0.25 s and ends in the guard
  // that jab uses for both arms. The chest turns the other way from the jab's, as this is the
  // opposite fist.
  Clip c = make("Attack2", 0.6f, false);
  c->rotate(B::LeftUpperArm, {{0, {-40, 0, -60}}, {0.25f, {-90, -60, -80}}, {0.6f, {-40, 0, -10}}})
      .rotate(B::LeftLowerArm, {{0, {-90, 0, 0}}, {0.25f, {-30, 0, 0}}, {0.6f, {-110, 0, 0}}})
      .rotate(B::RightUpperArm, holdKeys({-40, 0, 10}))
      .rotate(B::RightLowerArm, holdKeys({-110, 0, 0}))
      .rotate(B::Chest, {{0, {0, 20, 0}}, {0.25f, {0, -30, 0}}, {0.6f, {0, 0, 0}}});
  return c;
}

// A front kick with the right leg.
Clip kick() {
  // Thigh and knee are timed as a pair. At 0.2 s the thigh is at -60 with the knee bent by 90, so
  // the shin still points 30 degrees backwards; at 0.35 s they are at -85 and 5, which brings the
  // shin to -80, nearly level. The spine leans back at that same moment as a counterweight.
  Clip c = make("Attack3", 0.8f, false);
  c->rotate(B::RightUpperLeg,
            {{0, {0, 0, 0}}, {0.2f, {-60, 0, 0}}, {0.35f, {-85, 0, 0}}, {0.8f, {0, 0, 0}}})
      .rotate(B::RightLowerLeg,
              {{0, {0, 0, 0}}, {0.2f, {90, 0, 0}}, {0.35f, {5, 0, 0}}, {0.8f, {0, 0, 0}}})
      .rotate(B::Spine, {{0, {0, 0, 0}}, {0.35f, {-15, 0, 0}}, {0.8f, {0, 0, 0}}})
      .rotate(B::LeftUpperArm, holdKeys({-30, 0, -25}))
      .rotate(B::RightUpperArm, holdKeys({-30, 0, 25}))
      .rotate(B::LeftLowerArm, holdKeys({-90, 0, 0}))
      .rotate(B::RightLowerArm, holdKeys({-90, 0, 0}));
  return c;
}

// Chest and head snap back together within 0.08 s, 40 degrees in all at the head, and the arms
// follow slightly later at 0.1 s. The tracks start and end at zero, the rest pose.
Clip hit() {
  Clip c = make("Hit", 0.4f, false);
  c->rotate(B::Chest, {{0, {0, 0, 0}}, {0.08f, {-15, 0, 5}}, {0.4f, {0, 0, 0}}})
      .rotate(B::Head, {{0, {0, 0, 0}}, {0.08f, {-25, 0, 0}}, {0.4f, {0, 0, 0}}})
      .rotate(B::LeftUpperArm, {{0, {0, 0, 0}}, {0.1f, {-30, 0, -40}}, {0.4f, {0, 0, 0}}})
      .rotate(B::RightUpperArm, {{0, {0, 0, 0}}, {0.1f, {-30, 0, 40}}, {0.4f, {0, 0, 0}}});
  return c;
}

// Held in the air: arms and legs flail out of step.
Clip seized() {
  // The final 2 is the number of waves per loop, so most limbs flail every 0.4 s while the spine
  // sways once in 0.8 s. Whole numbers keep the loop seamless. The knees swing 30 degrees around
  // 45 and so stay bent between 15 and 75.
  const float L = 0.8f;
  Clip c = make("Seized", L, true);
  c->rotate(B::LeftUpperArm, waveKeys(L, {-60, 0, -70}, {40, 0, 30}, 0, 2))
      .rotate(B::RightUpperArm, waveKeys(L, {-60, 0, 70}, {-40, 0, 30}, 0.3f, 2))
      .rotate(B::LeftLowerArm, waveKeys(L, {-50, 0, 0}, {30, 0, 0}, 0.1f, 2))
      .rotate(B::RightLowerArm, waveKeys(L, {-50, 0, 0}, {30, 0, 0}, 0.4f, 2))
      .rotate(B::LeftUpperLeg, waveKeys(L, {-20, 0, 0}, {35, 0, 0}, 0, 2))
      .rotate(B::RightUpperLeg, waveKeys(L, {-20, 0, 0}, {35, 0, 0}, 0.5f, 2))
      .rotate(B::LeftLowerLeg, waveKeys(L, {45, 0, 0}, {30, 0, 0}, 0.2f, 2))
      .rotate(B::RightLowerLeg, waveKeys(L, {45, 0, 0}, {30, 0, 0}, 0.7f, 2))
      .rotate(B::Spine, waveKeys(L, {-10, 0, 0}, {0, 0, 10}, 0))
      .rotate(B::Head, waveKeys(L, {0, 0, 0}, {0, 30, 0}, 0.25f, 2));
  return c;
}

// Arms forward and bent under the one carried.
Clip carry() {
  // Bends add up along the arm: 60 at the shoulder and 50 at the elbow put the forearm 20 degrees
  // above level. The arms hold still so that they do not slide against the load; only the back and
  // hips move.
  Clip c = make("Carry", 1.0f, true);
  c->rotate(B::LeftUpperArm, holdKeys({-60, 0, -10}))
      .rotate(B::RightUpperArm, holdKeys({-60, 0, 10}))
      .rotate(B::LeftLowerArm, holdKeys({-50, 0, 0}))
      .rotate(B::RightLowerArm, holdKeys({-50, 0, 0}))
      .rotate(B::Spine, waveKeys(1, {-8, 0, 0}, {0, 0, 2}, 0))
      .shift(B::Hips, waveKeys(1, {0, -0.01f, 0}, {0, 0.01f, 0}, 0, 2));
  return c;
}

// Falls onto the back and stays there.
Clip death() {
  // The knees buckle first, with the hips 0.3 m down at 0.4 s, and then the body tips over. At 1.0
  // s the hips lie at 0.95 - 0.82 = 0.13 m, turned back by 90 degrees, and the limbs go on
  // settling until 1.2 s.
  Clip c = make("Death", 1.2f, false);
  c->rotate(B::Hips, {{0, {0, 0, 0}}, {0.4f, {-20, 0, 0}}, {1.0f, {-90, 0, 0}}})
      .shift(B::Hips, {{0, {0, 0, 0}}, {0.4f, {0, -0.3f, -0.1f}}, {1.0f, {0, kLyingDrop, -0.5f}}})
      .rotate(B::LeftUpperLeg, {{0, {0, 0, 0}}, {0.4f, {-40, 0, 0}}, {1.2f, {-10, 0, -10}}})
      .rotate(B::RightUpperLeg, {{0, {0, 0, 0}}, {0.4f, {-50, 0, 0}}, {1.2f, {-5, 0, 10}}})
      .rotate(B::LeftLowerLeg, {{0, {0, 0, 0}}, {0.4f, {70, 0, 0}}, {1.2f, {10, 0, 0}}})
      .rotate(B::RightLowerLeg, {{0, {0, 0, 0}}, {0.4f, {80, 0, 0}}, {1.2f, {5, 0, 0}}})
      .rotate(B::LeftUpperArm, {{0, {0, 0, 0}}, {0.5f, {-60, 0, -40}}, {1.2f, {-10, 0, -70}}})
      .rotate(B::RightUpperArm, {{0, {0, 0, 0}}, {0.5f, {-60, 0, 40}}, {1.2f, {-10, 0, 70}}})
      .rotate(B::Head, {{0, {0, 0, 0}}, {0.6f, {30, 0, 0}}, {1.2f, {0, 20, 0}}});
  return c;
}

// Get-ups start from the pose a ragdoll leaves and end standing at rest.
Clip getUpFromBack() {
  // Begins with the hips turned and lowered as at the end of "Death", but without its backward
  // shift. By 0.7 s the body sits: the hips still lean back 50 degrees and the spine bends 40
  // forward, leaving the trunk 10 degrees from upright. At 1.4 s it squats with the hips 0.5 m up,
  // and from there it rises.
  Clip c = make("GetUpFromBack", 2.0f, false);
  c->rotate(B::Hips, {{0, {-90, 0, 0}}, {0.7f, {-50, 0, 0}}, {1.4f, {0, 0, 0}}, {2.0f, {0, 0, 0}}})
      .shift(B::Hips, {{0, {0, kLyingDrop, 0}},
                       {0.7f, {0, -0.72f, 0}},
                       {1.4f, {0, -0.45f, 0}},
                       {2.0f, {0, 0, 0}}})
      .rotate(B::Spine, {{0, {0, 0, 0}}, {0.7f, {40, 0, 0}}, {1.4f, {35, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::LeftUpperLeg,
              {{0, {0, 0, 0}}, {0.7f, {-50, 0, 0}}, {1.4f, {-100, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightUpperLeg,
              {{0, {0, 0, 0}}, {0.7f, {-40, 0, 0}}, {1.4f, {-95, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::LeftLowerLeg,
              {{0, {0, 0, 0}}, {0.7f, {110, 0, 0}}, {1.4f, {120, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightLowerLeg,
              {{0, {0, 0, 0}}, {0.7f, {100, 0, 0}}, {1.4f, {115, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::LeftUpperArm,
              {{0, {0, 0, -30}}, {0.7f, {30, 0, -10}}, {1.4f, {-40, 0, -10}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightUpperArm,
              {{0, {0, 0, 30}}, {0.7f, {30, 0, 10}}, {1.4f, {-40, 0, 10}}, {2.0f, {0, 0, 0}}});
  return c;
}

Clip getUpFromBelly() {
  // The mirror case, with the hips turned +90 so that the face is down. The hands start beside the
  // head, and straightening the elbows by 0.6 s pushes the trunk up. Then the left thigh is drawn
  // further forward than the right, 100 against 70 degrees at 1.3 s, to rise over one leg.
  // Forearms and head have no key at 1.3 s and go straight to their last one.
  Clip c = make("GetUpFromBelly", 2.0f, false);
  c->rotate(B::Hips, {{0, {90, 0, 0}}, {0.6f, {70, 0, 0}}, {1.3f, {20, 0, 0}}, {2.0f, {0, 0, 0}}})
      .shift(B::Hips, {{0, {0, kLyingDrop, 0}},
                       {0.6f, {0, -0.6f, 0}},
                       {1.3f, {0, -0.45f, 0}},
                       {2.0f, {0, 0, 0}}})
      .rotate(
          B::LeftUpperArm,
          {{0, {-150, 0, -20}}, {0.6f, {-90, 0, -10}}, {1.3f, {-20, 0, -10}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightUpperArm,
              {{0, {-150, 0, 20}}, {0.6f, {-90, 0, 10}}, {1.3f, {-20, 0, 10}}, {2.0f, {0, 0, 0}}})
      .rotate(B::LeftLowerArm, {{0, {-100, 0, 0}}, {0.6f, {0, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightLowerArm, {{0, {-100, 0, 0}}, {0.6f, {0, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::LeftUpperLeg,
              {{0, {0, 0, 0}}, {0.6f, {-60, 0, 0}}, {1.3f, {-100, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightUpperLeg,
              {{0, {0, 0, 0}}, {0.6f, {-30, 0, 0}}, {1.3f, {-70, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::LeftLowerLeg,
              {{0, {0, 0, 0}}, {0.6f, {100, 0, 0}}, {1.3f, {110, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::RightLowerLeg,
              {{0, {0, 0, 0}}, {0.6f, {110, 0, 0}}, {1.3f, {80, 0, 0}}, {2.0f, {0, 0, 0}}})
      .rotate(B::Head, {{0, {-40, 0, 0}}, {0.6f, {-30, 0, 0}}, {2.0f, {0, 0, 0}}});
  return c;
}

// Seated, hands on the wheel.
Clip drive() {
  // The thighs are nearly level at -85 and the knees bend 80 back, so the shins hang within 5
  // degrees of vertical. The arms have opposite swings on Z and run half a cycle apart, which
  // makes both hands drift to the same side together, as on a wheel; with equal phases they would
  // spread and close.
  Clip c = make("Drive", 1.0f, true);
  c->shift(B::Hips, holdKeys({0, -0.45f, 0}))
      .rotate(B::LeftUpperLeg, holdKeys({-85, 0, -5}))
      .rotate(B::RightUpperLeg, holdKeys({-85, 0, 5}))
      .rotate(B::LeftLowerLeg, holdKeys({80, 0, 0}))
      .rotate(B::RightLowerLeg, holdKeys({80, 0, 0}))
      .rotate(B::LeftUpperArm, waveKeys(1, {-55, 0, -5}, {0, 0, -2}, 0))
      .rotate(B::RightUpperArm, waveKeys(1, {-55, 0, 5}, {0, 0, 2}, 0.5f))
      .rotate(B::LeftLowerArm, holdKeys({-35, 0, 0}))
      .rotate(B::RightLowerArm, holdKeys({-35, 0, 0}))
      .rotate(B::Spine, holdKeys({-10, 0, 0}));
  return c;
}

// Both arms on the gun, kicking back at each shot.
Clip shoot() {
  // Both upper arms jump by the same 10 degrees in 0.06 s, which keeps the hands together on the
  // gun, and sink back over the other 0.44 s. The first and last keys match, so the loop gives an
  // even two shots a second.
  Clip c = make("Shoot", 0.5f, true);
  c->rotate(B::RightUpperArm, {{0, {-90, 0, 0}}, {0.06f, {-100, 0, 0}}, {0.5f, {-90, 0, 0}}})
      .rotate(B::RightLowerArm, holdKeys({-5, 0, 0}))
      .rotate(B::LeftUpperArm,
              {{0, {-80, -20, 20}}, {0.06f, {-90, -20, 20}}, {0.5f, {-80, -20, 20}}})
      .rotate(B::LeftLowerArm, holdKeys({-40, 0, 0}))
      .rotate(B::Chest, {{0, {0, -10, 0}}, {0.06f, {-4, -10, 0}}, {0.5f, {0, -10, 0}}})
      .rotate(B::Head, holdKeys({5, -5, 0}));
  return c;
}

// Builds the full set; a builder not listed here adds no clip. From walk to sprint the cycle gets
// shorter while swings, lean and bob grow. "Punch" and "Attack1" are the same jab at different
// speeds.
std::vector<Clip> characterClips() {
  return {idle(),
          gait("Walk", {1.0f, 25, 25, 22, 18, -15, 3, 0.02f}),
          gait("Run", {0.7f, 40, 50, 35, 35, -80, 10, 0.04f}),
          gait("Sprint", {0.55f, 55, 65, 45, 50, -90, 20, 0.05f}),
          fly(),
          hover(),
          jab("Punch", 0.5f, 0.15f),
          jab("Attack1", 0.6f, 0.2f),
          hook(),
          kick(),
          hit(),
          seized(),
          carry(),
          death(),
          getUpFromBack(),
          getUpFromBelly(),
          drive(),
          shoot()};
}

}  // namespace

SKY_ANIMATION_CLIPS(characterClips)
