#pragma once
// Draws a humanoid character from primitives fixed to the bones of its rig, so
// the shapes follow the animation and the ragdoll. Every bone gets its shape in
// one of the body's materials; the optional pieces (hair, headgear, mask, cape,
// belt, emblem, badge, tie, vest, bag) appear where their material is given.
// Built once, when the component is first active and enabled; the rig is made
// first when the object has none.
//
// With `rig` set, the body dresses that object's rig instead of its own: its
// pieces are there while the body is active and enabled and go when it is not,
// so one character can wear one of several bodies (shown one at a time).
//
//   {"type": "HumanoidBody", "skin": "Skin", "shirt": "HeroSuit", "trousers": "HeroSuit",
//    "shoes": {"color": "#a01c1c"}, "cape": "HeroCape", "headgear": "Helmet",
//    "headgearMaterial": "Metal"}

#include <array>
#include <string_view>
#include <vector>

#include "platform/anim/HumanBone.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Material.h"

class HumanoidBody : public engine::Component {
 public:
  // Rounded limbs and a round head, or blocky plating with a box head and glowing eyes.
  enum class Style { Human, Robot };
  enum class Headgear { None, Cap, Helmet, CrestedHelmet, Beanie, Balaclava, Visor };

  Style style = Style::Human;
  // Girth of the torso and limbs: 1 average, above 1 heavier, below 1 slimmer.
  float build = 1;
  // Head and hands when there is no glove material (the robot's plating).
  engine::MaterialPtr skin;
  engine::MaterialPtr shirt;     // chest, spine and upper arms
  engine::MaterialPtr sleeves;   // lower arms; none: bare (the skin)
  engine::MaterialPtr gloves;    // hands; none: the skin
  engine::MaterialPtr trousers;  // hips and legs
  engine::MaterialPtr shoes;
  engine::MaterialPtr eyes;
  // Optional pieces: none (null) leaves the piece out.
  engine::MaterialPtr hair;
  Headgear headgear = Headgear::None;
  engine::MaterialPtr headgearMaterial;
  engine::MaterialPtr mask;  // a band across the eyes
  engine::MaterialPtr cape;
  engine::MaterialPtr belt;
  engine::MaterialPtr emblem;  // on the middle of the chest
  engine::MaterialPtr badge;   // on the left of the chest
  engine::MaterialPtr tie;
  engine::MaterialPtr vest;
  engine::MaterialPtr bag;               // a sack on the back
  engine::Ref<engine::SceneObject> rig;  // none: this object's own rig

  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<HumanoidBody>& t);

  // One primitive on one bone (used by the tables in the .cpp).
  struct Piece;

 private:
  void dress(engine::SceneObject& owner);
  void findBones(engine::SceneObject& below);
  // `required` pieces fall back to a plain material; the others need their own.
  void addPiece(const Piece& piece, bool required);

  std::array<engine::SceneObject*, engine::kHumanBoneCount> bones_{};  // found while dressing
  engine::LodGroup* lodGroup_ = nullptr;  // the near and far forms being dressed
  bool built_ = false;
  std::vector<engine::Ref<engine::SceneObject>> worn_;  // the pieces put on `rig`
};

// Name of the shape every built body puts on its hips; a copy of a built
// character (which already carries its shapes) is recognised by it.
inline constexpr std::string_view kHumanoidBodyMarker = "Pelvis";
