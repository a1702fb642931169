/*
 * Builds a character's visible shape out of tables of primitives. Enabling the component picks the
 * object to dress; dressing makes the rig, looks up the bones, sets up the level-of-detail group
 * and then feeds the tables row by row to addPiece, which picks a material and hangs a mesh on the
 * bone. The bone array and the group are shared state that must be filled before the first piece
 * is added. Pieces put on another object's rig are also remembered, so that disabling can take
 * them off again.
 */
#include "hero/HumanoidBody.h"

#include <algorithm>
#include <span>

#include "platform/anim/HumanoidRig.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

using engine::Color;
using engine::HumanBone;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using B = HumanBone;
using Slot = MaterialPtr HumanoidBody::*;

// One primitive on one bone, placed in the bone's own axes. `size` is the
// object's scale (the primitives are 1 wide; capsules and cylinders 2 tall).
struct HumanoidBody::Piece {
  // A left bone stands for both sides, as addPiece repeats the piece on the right one.
  HumanBone bone;
  const char* name;
  const char* mesh;
  // The right side gets the same position with X not negated, so pieces on paired bones keep X at
  // 0.
  Vec3 position;
  Vec3 euler;
  Vec3 size;
  // A pointer to member rather than a material: the tables are shared by all bodies, and each
  // body's own material is read when it is dressed.
  Slot material;
  Slot fallback = nullptr;  // used when `material` is none
  bool girth = false;       // widened by `build` across X and Z
  Slot onlyWith = nullptr;  // left out unless this material is given too
  bool farForm = false;     // one of the few pieces drawn in place of the rest from afar
};

namespace {

constexpr Vec3 kNoTurn{0, 0, 0};
// Compared with the scaled mesh, not with the `size` column, which is half the height for capsules
// and cylinders.
constexpr float kSmallPiece = 0.15f;    // metres at its largest
constexpr float kReachFromHips = 1.5f;  // metres: head, hands and feet in any pose

constexpr Slot kSkin = &HumanoidBody::skin;
constexpr Slot kShirt = &HumanoidBody::shirt;
constexpr Slot kSleeves = &HumanoidBody::sleeves;
constexpr Slot kGloves = &HumanoidBody::gloves;
constexpr Slot kTrousers = &HumanoidBody::trousers;
constexpr Slot kShoes = &HumanoidBody::shoes;
constexpr Slot kEyes = &HumanoidBody::eyes;
constexpr Slot kHeadgear = &HumanoidBody::headgearMaterial;

// Both sides of a limb use the same piece; the table lists the left bone and
// the right one is added by mirroring the bone.
HumanBone mirrored(HumanBone left) {
  // Bones not listed come back unchanged, which addPiece takes to mean that there is no second
  // side. A table row on another left bone, such as a shoulder, needs a case here or its right
  // side stays bare.
  switch (left) {
    case B::LeftEye:
      return B::RightEye;
    case B::LeftUpperArm:
      return B::RightUpperArm;
    case B::LeftLowerArm:
      return B::RightLowerArm;
    case B::LeftHand:
      return B::RightHand;
    case B::LeftUpperLeg:
      return B::RightUpperLeg;
    case B::LeftLowerLeg:
      return B::RightLowerLeg;
    case B::LeftFoot:
      return B::RightFoot;
    default:
      return left;
  }
}

// clang-format off
const HumanoidBody::Piece kHumanPieces[] = {
    {B::Hips, "Pelvis", "box", {0, 0.04f, 0}, kNoTurn, {0.33f, 0.20f, 0.21f}, kTrousers, nullptr, true},
    {B::Spine, "Waist", "box", {0, 0.10f, 0}, kNoTurn, {0.30f, 0.22f, 0.20f}, kShirt, nullptr, true},
    {B::Chest, "Torso", "box", {0, 0.15f, 0}, kNoTurn, {0.38f, 0.30f, 0.23f}, kShirt, nullptr, true},
    {B::Chest, "Shoulders", "capsule", {0, 0.245f, 0}, {0, 0, 90}, {0.12f, 0.25f, 0.12f}, kShirt},
    {B::Head, "Neck", "cylinder", {0, 0.02f, 0}, kNoTurn, {0.09f, 0.05f, 0.09f}, kSkin},
    {B::Head, "Skull", "sphere", {0, 0.13f, 0.005f}, kNoTurn, {0.22f, 0.26f, 0.24f}, kSkin},
    {B::LeftEye, "Eyeball", "sphere", {0, 0, 0.032f}, kNoTurn, {0.04f, 0.04f, 0.03f}, kEyes},
    {B::LeftUpperArm, "UpperArm", "capsule", {0, -0.14f, 0}, kNoTurn, {0.12f, 0.16f, 0.12f}, kShirt, nullptr, true},
    {B::LeftLowerArm, "Forearm", "capsule", {0, -0.13f, 0}, kNoTurn, {0.10f, 0.15f, 0.10f}, kSleeves, kSkin, true},
    {B::LeftHand, "Hand", "sphere", {0, -0.05f, 0}, kNoTurn, {0.09f, 0.12f, 0.10f}, kGloves, kSkin},
    {B::LeftUpperLeg, "Thigh", "capsule", {0, -0.21f, 0}, kNoTurn, {0.17f, 0.24f, 0.17f}, kTrousers, nullptr, true},
    {B::LeftLowerLeg, "Shin", "capsule", {0, -0.21f, 0}, kNoTurn, {0.13f, 0.23f, 0.13f}, kTrousers, nullptr, true},
    {B::LeftFoot, "Shoe", "box", {0, -0.03f, 0.055f}, kNoTurn, {0.11f, 0.07f, 0.25f}, kShoes},
};

const HumanoidBody::Piece kRobotPieces[] = {
    {B::Hips, "Pelvis", "box", {0, 0.04f, 0}, kNoTurn, {0.32f, 0.20f, 0.22f}, kTrousers, nullptr, true},
    {B::Spine, "Waist", "cylinder", {0, 0.10f, 0}, kNoTurn, {0.22f, 0.10f, 0.18f}, kShirt, nullptr, true},
    {B::Chest, "Torso", "box", {0, 0.15f, 0}, kNoTurn, {0.42f, 0.32f, 0.26f}, kShirt, nullptr, true},
    {B::Chest, "Shoulders", "box", {0, 0.25f, 0}, kNoTurn, {0.52f, 0.10f, 0.16f}, kSkin},
    {B::Head, "Neck", "cylinder", {0, 0.03f, 0}, kNoTurn, {0.08f, 0.04f, 0.08f}, kSkin},
    {B::Head, "Skull", "box", {0, 0.14f, 0}, kNoTurn, {0.22f, 0.22f, 0.22f}, kSkin},
    {B::Head, "Antenna", "cylinder", {0, 0.29f, 0}, kNoTurn, {0.015f, 0.04f, 0.015f}, kSkin},
    {B::Head, "AntennaTip", "sphere", {0, 0.335f, 0}, kNoTurn, {0.04f, 0.04f, 0.04f}, kEyes},
    {B::LeftEye, "Eyeball", "box", {0, 0, 0.022f}, kNoTurn, {0.055f, 0.03f, 0.02f}, kEyes},
    {B::LeftUpperArm, "UpperArm", "cylinder", {0, -0.14f, 0}, kNoTurn, {0.11f, 0.15f, 0.11f}, kShirt, nullptr, true},
    {B::LeftLowerArm, "Forearm", "cylinder", {0, -0.13f, 0}, kNoTurn, {0.10f, 0.14f, 0.10f}, kSleeves, kSkin, true},
    {B::LeftHand, "Hand", "box", {0, -0.05f, 0}, kNoTurn, {0.09f, 0.10f, 0.10f}, kGloves, kSkin},
    {B::LeftUpperLeg, "Thigh", "cylinder", {0, -0.21f, 0}, kNoTurn, {0.14f, 0.22f, 0.14f}, kTrousers, nullptr, true},
    {B::LeftLowerLeg, "Shin", "box", {0, -0.21f, 0}, kNoTurn, {0.13f, 0.42f, 0.14f}, kTrousers, nullptr, true},
    {B::LeftFoot, "Shoe", "box", {0, -0.03f, 0.05f}, kNoTurn, {0.12f, 0.07f, 0.26f}, kShoes},
};

// Left out where their material is none.
const HumanoidBody::Piece kOptionalPieces[] = {
    {B::Head, "Hair", "sphere", {0, 0.165f, -0.015f}, kNoTurn, {0.235f, 0.21f, 0.255f}, &HumanoidBody::hair},
    {B::Head, "Mask", "cylinder", {0, 0.105f, 0.005f}, kNoTurn, {0.232f, 0.03f, 0.252f}, &HumanoidBody::mask},
    {B::Head, "EyeHoles", "box", {0, 0.1f, 0.115f}, kNoTurn, {0.12f, 0.032f, 0.012f}, kSkin, nullptr, false, &HumanoidBody::mask},
    {B::Chest, "Cape", "box", {0, -0.24f, -0.14f}, {8, 0, 0}, {0.42f, 1.05f, 0.02f}, &HumanoidBody::cape, nullptr, true},
    {B::Hips, "Belt", "box", {0, 0.12f, 0}, kNoTurn, {0.34f, 0.05f, 0.22f}, &HumanoidBody::belt, nullptr, true},
    {B::Chest, "Emblem", "box", {0, 0.17f, 0.115f}, {0, 0, 45}, {0.09f, 0.09f, 0.02f}, &HumanoidBody::emblem, nullptr, true},
    {B::Chest, "Badge", "box", {-0.09f, 0.2f, 0.115f}, kNoTurn, {0.05f, 0.06f, 0.015f}, &HumanoidBody::badge, nullptr, true},
    {B::Chest, "Tie", "box", {0, 0.11f, 0.115f}, kNoTurn, {0.045f, 0.22f, 0.012f}, &HumanoidBody::tie, nullptr, true},
    {B::Chest, "Vest", "box", {0, 0.13f, 0}, kNoTurn, {0.40f, 0.27f, 0.25f}, &HumanoidBody::vest, nullptr, true},
    {B::Chest, "Bag", "sphere", {0, 0.12f, -0.2f}, kNoTurn, {0.3f, 0.34f, 0.2f}, &HumanoidBody::bag, nullptr, true},
};

// Seen from afar (a figure a few dozen pixels tall), three blocks stand in for
// every piece above: the body, the legs and the head.
const HumanoidBody::Piece kFarPieces[] = {
    {B::Chest, "FarBody", "box", {0, 0.08f, 0}, kNoTurn, {0.40f, 0.46f, 0.24f}, kShirt, nullptr, true, nullptr, true},
    {B::Hips, "FarLegs", "box", {0, -0.5f, 0}, kNoTurn, {0.30f, 0.95f, 0.18f}, kTrousers, nullptr, true, nullptr, true},
    {B::Head, "FarHead", "box", {0, 0.13f, 0.005f}, kNoTurn, {0.21f, 0.25f, 0.23f}, &HumanoidBody::hair, kSkin, false, nullptr, true},
};

// Headgear is added as required, so without a headgear material it turns grey instead of
// disappearing.
const HumanoidBody::Piece kCap[] = {
    {B::Head, "Cap", "cylinder", {0, 0.21f, -0.005f}, kNoTurn, {0.235f, 0.04f, 0.255f}, kHeadgear},
    {B::Head, "Brim", "box", {0, 0.195f, 0.12f}, kNoTurn, {0.2f, 0.015f, 0.1f}, kHeadgear},
};
// Wider than the human skull (0.26 against 0.22) and set 0.03 higher, so it covers the crown up to
// 0.29 but starts 0.03 above the bottom of the skull.
const HumanoidBody::Piece kHelmet[] = {
    {B::Head, "Helmet", "sphere", {0, 0.16f, -0.01f}, kNoTurn, {0.26f, 0.26f, 0.275f}, kHeadgear},
};
// The crest runs from 0.24 to 0.32 in height and the helmet ends at 0.29, so its lower part is
// sunk into the helmet and no gap shows.
const HumanoidBody::Piece kCrestedHelmet[] = {
    {B::Head, "Helmet", "sphere", {0, 0.16f, -0.01f}, kNoTurn, {0.26f, 0.26f, 0.275f}, kHeadgear},
    {B::Head, "Crest", "box", {0, 0.28f, -0.02f}, kNoTurn, {0.03f, 0.08f, 0.22f}, kHeadgear},
};
const HumanoidBody::Piece kBeanie[] = {
    {B::Head, "Beanie", "sphere", {0, 0.185f, -0.01f}, kNoTurn, {0.245f, 0.2f, 0.26f}, kHeadgear},
};
// Larger than the human skull by 0.012 on each axis, a shell about 6 mm thick. The slit is no hole
// but a block in the skin's material laid over the front.
const HumanoidBody::Piece kBalaclava[] = {
    {B::Head, "Balaclava", "sphere", {0, 0.13f, 0.002f}, kNoTurn, {0.232f, 0.272f, 0.252f}, kHeadgear},
    {B::Head, "EyeSlit", "box", {0, 0.1f, 0.115f}, kNoTurn, {0.13f, 0.04f, 0.02f}, kSkin},
};
const HumanoidBody::Piece kVisor[] = {
    {B::Head, "Visor", "box", {0, 0.105f, 0.095f}, kNoTurn, {0.2f, 0.05f, 0.06f}, kHeadgear},
};
// clang-format on

std::span<const HumanoidBody::Piece> headgearPieces(HumanoidBody::Headgear h) {
  using H = HumanoidBody::Headgear;
  // The tables have static storage, so the returned spans stay valid after the call.
  switch (h) {
    case H::Cap:
      return kCap;
    case H::Helmet:
      return kHelmet;
    case H::CrestedHelmet:
      return kCrestedHelmet;
    case H::Beanie:
      return kBeanie;
    case H::Balaclava:
      return kBalaclava;
    case H::Visor:
      return kVisor;
    case H::None:
      break;
  }
  // An empty span makes the headgear loop in dress add nothing.
  return {};
}

MaterialPtr plainMaterial(Color color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  return m;
}

}  // namespace

// Picks the material in the order own, fallback, plain colour, then creates the piece on its bone
// and, for a paired bone, on the opposite one. Call it only from dress, once the bones and the
// group are set.
void HumanoidBody::addPiece(const Piece& piece, bool required) {
  // Keeps the eye holes off a face without a mask; their own material is the skin, which alone
  // would not hold them back.
  if (piece.onlyWith && !(this->*piece.onlyWith)) return;
  MaterialPtr material = this->*piece.material;
  // Bare forearms come from here: no sleeves gives the skin, and no skin either gives the grey
  // below. The far head goes from hair to skin in the same way.
  if (!material && piece.fallback) material = this->*piece.fallback;
  if (!material && !required) return;
  if (!material) {
    // Made on first need and then shared by all bodies, so changing one of these materials would
    // recolour every piece that uses it.
    static const MaterialPtr kGrey = plainMaterial({0.6f, 0.6f, 0.6f, 1});
    static const MaterialPtr kDarkEyes = plainMaterial({0.08f, 0.07f, 0.06f, 1});
    // Chosen by the slot and not by the bone, so the robot's antenna tip gets the dark colour too.
    material = piece.material == kEyes ? kDarkEyes : kGrey;
  }
  auto place = [&](HumanBone boneId) {
    SceneObject* bone = bones_[static_cast<int>(boneId)];
    // A rig without this bone goes without the piece, even a required one.
    if (!bone) return;
    // The position is widened along with the size so that surface pieces stay on the surface. With
    // a build of 1.2 the human torso's half depth grows from 0.115 to 0.138, and so does the
    // emblem's distance from the bone. Heights stay as they are, since the bones do not get
    // longer.
    const float g = piece.girth ? build : 1.0f;
    SceneObject& o = object().world().create(piece.name, bone);
    o.transform().setLocalPosition({piece.position.x * g, piece.position.y, piece.position.z * g});
    o.transform().setLocalEulerAngles(piece.euler);
    o.transform().setLocalScale({piece.size.x * g, piece.size.y, piece.size.z * g});
    auto* renderer = o.addComponent<MeshRenderer>();
    renderer->setMesh(piece.mesh);
    renderer->setMaterial(material);
    // Near and far pieces join the same group, and `farForm` tells which of the two forms a piece
    // belongs to.
    renderer->lodGroup = lodGroup_;
    renderer->farForm = piece.farForm;
    // Small pieces (eyes, hands, neck, badges) leave a distant figure first.
    if (renderer->mesh()) {
      // Full size along the piece's own axes. The human neck's scale of 0.09, 0.05, 0.09 on a
      // cylinder 2 tall gives 0.09, 0.10, 0.09; its largest side is under 0.15, so the limit
      // applies. A shoe 0.25 long is not affected.
      const Vec3 reach =
          (renderer->mesh()->boundsMax - renderer->mesh()->boundsMin) * o.transform().localScale();
      if (std::max({reach.x, reach.y, reach.z}) < kSmallPiece) renderer->minimumPixels = 8;
    }
    // Pieces on the body's own rig are not recorded, which is why onDisable leaves them in place.
    if (rig) worn_.emplace_back(&o);
  };
  place(piece.bone);
  // Bones in the middle mirror to themselves and must not get the piece twice.
  if (mirrored(piece.bone) != piece.bone) place(mirrored(piece.bone));
}

// Walks the tree depth first and keeps the first object found for a bone, so a later one of the
// same name is ignored. The starting object itself is not tested.
void HumanoidBody::findBones(SceneObject& below) {
  for (Transform* child : below.transform().children()) {
    if (auto bone = engine::humanBoneFromName(child->object().name()))
      if (!bones_[static_cast<int>(*bone)]) bones_[static_cast<int>(*bone)] = &child->object();
    // Goes on below objects that are no bones as well, so a rig may sit under other nodes.
    findBones(child->object());
  }
}

// Runs once for a body on its own rig, but at each enabling for one that dresses `rig`.
void HumanoidBody::dress(SceneObject& owner) {
  engine::buildHumanoidRig(owner);
  // Cleared because findBones fills only empty entries; pointers from an earlier dressing would
  // otherwise be kept.
  bones_ = {};
  findBones(owner);
  // The marker test below counts only for a body on its own rig. With `rig` set, a pelvis found
  // there may belong to another body, and this one still has to put on its own.
  SceneObject* hips = bones_[static_cast<int>(B::Hips)];
  // A copy of a built character carries its shapes already.
  if (!hips || (!rig && hips->transform().find(kHumanoidBodyMarker))) return;
  // Bodies that take turns on one rig reuse its group instead of adding a second.
  lodGroup_ = owner.getComponent<engine::LodGroup>();
  if (!lodGroup_) lodGroup_ = owner.addComponent<engine::LodGroup>();
  // Every piece stays within reach of the hips, even when the body falls apart
  // from its root as a ragdoll.
  lodGroup_->centre = hips;
  lodGroup_->radius = kReachFromHips;
  // The tables differ in length and so in type; the cast gives both branches one type.
  const std::span<const Piece> body =
      style == Style::Robot ? std::span<const Piece>(kRobotPieces) : kHumanPieces;
  // `true` means the piece appears even without a material. Only the optional table passes
  // `false`, so there a missing material means the piece is not worn.
  for (const Piece& p : body) addPiece(p, true);
  for (const Piece& p : kFarPieces) addPiece(p, true);
  for (const Piece& p : kOptionalPieces) addPiece(p, false);
  for (const Piece& p : headgearPieces(headgear)) addPiece(p, true);
}

// Pieces on another rig are put on anew each time, as onDisable removed them. Those on the own rig
// survive disabling, so `built_` stops a second set from being laid over the first.
void HumanoidBody::onEnable() {
  if (SceneObject* other = rig.get()) {
    dress(*other);
  } else if (!built_) {
    built_ = true;
    dress(object());
  }
}

// Does nothing for a body on its own rig, whose list is empty.
void HumanoidBody::onDisable() {
  // A piece may already be gone, for example with its rig, so each reference is tested before use.
  for (auto& piece : worn_)
    if (SceneObject* o = piece.get()) {
      o->setActive(false);  // gone from view now, destroyed at the end of the frame
      object().world().destroy(*o);
    }
  // The next enabling starts a new list with new pieces.
  worn_.clear();
}

void HumanoidBody::reflect(engine::TypeBuilder<HumanoidBody>& t) {
  // The names stand in the order of the enumerators, here and for the headgear; a new style or
  // headgear belongs at the same place in both lists.
  t.enumField("style", &HumanoidBody::style, {"Human", "Robot"})
      .field("build", &HumanoidBody::build)
      .field("skin", &HumanoidBody::skin)
      .field("shirt", &HumanoidBody::shirt)
      .field("sleeves", &HumanoidBody::sleeves)
      .field("gloves", &HumanoidBody::gloves)
      .field("trousers", &HumanoidBody::trousers)
      .field("shoes", &HumanoidBody::shoes)
      .field("eyes", &HumanoidBody::eyes)
      .field("hair", &HumanoidBody::hair)
      .enumField("headgear", &HumanoidBody::headgear,
                 {"None", "Cap", "Helmet", "CrestedHelmet", "Beanie", "Balaclava", "Visor"})
      .field("headgearMaterial", &HumanoidBody::headgearMaterial)
      .field("mask", &HumanoidBody::mask)
      .field("cape", &HumanoidBody::cape)
      .field("belt", &HumanoidBody::belt)
      .field("emblem", &HumanoidBody::emblem)
      .field("badge", &HumanoidBody::badge)
      .field("tie", &HumanoidBody::tie)
      .field("vest", &HumanoidBody::vest)
      .field("bag", &HumanoidBody::bag)
      .field("rig", &HumanoidBody::rig);
}

SKY_COMPONENT(HumanoidBody)
