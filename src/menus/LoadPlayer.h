#pragma once
// Puts the chosen hero (GameConstants.activeCharacter, 1-based) on screen when
// the gameplay scene starts: shows entry k - 1 of `objectsToRender` and hides
// the others, or, with `isMaterial`, puts entry k - 1 of `materialToRender`
// into slot `MaterialLayerNumber` of the renderer's material list. The renderer
// is the MeshRenderer on this object, or with `isSkinMesh` the first one on
// the rig below it (our characters are rigs of primitives).

#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"

class LoadPlayer : public engine::Component {
 public:
  bool isMaterial = false;
  bool isSkinMesh = false;
  int MaterialLayerNumber = 0;
  std::vector<engine::MaterialPtr> materialToRender;
  std::vector<engine::Ref<engine::SceneObject>> objectsToRender;
  std::vector<engine::MaterialPtr> mats;

  void start() override;
  void loadObject();
  void loadMaterial();

  static void reflect(engine::TypeBuilder<LoadPlayer>& t);
};
