#pragma once
// Draws a mesh with one material per slot (a primitive mesh names the slot 0
// only). Disabling the component hides it. Renderers marked "static" are merged
// with others of the same material into a few large draws: they must not move.
//
//   {"type": "MeshRenderer", "mesh": "box", "materials": ["Brick"], "static": true}

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class LodGroup;
struct StaticMeshRenderers;  // InstanceList<MeshRenderer, StaticMeshRenderers>: the static ones

class MeshRenderer : public Component {
 public:
  ~MeshRenderer() override;

  // The material list (a copy can be changed and assigned back).
  const std::vector<MaterialPtr>& materials() const { return materials_; }
  void setMaterials(std::vector<MaterialPtr> materials);
  // Slot 0; nullptr when the list is empty.
  MaterialPtr material() const { return materials_.empty() ? nullptr : materials_.front(); }
  void setMaterial(MaterialPtr material);

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  const std::string& meshName() const { return meshName_; }
  // Uses a primitive by name; false (and nothing drawn) for an unknown name.
  bool setMesh(const std::string& name);
  // Uses geometry made in code.
  void setMesh(std::shared_ptr<const Mesh> mesh);

  bool castShadows = true;
  // A moving piece smaller than this on screen (pixels across its bounds) is
  // left out, when that is more than the quality level's own minimum: small
  // details (lights, hands, wheels) go first and a distant object keeps only
  // its main pieces.
  float minimumPixels = 0;
  // With a group, drawn only in its near form or, with `farForm`, only in its far one.
  Ref<LodGroup> lodGroup;
  bool farForm = false;
  bool isStatic() const { return static_; }

  // Bumped whenever a static renderer appears, disappears or changes material,
  // so merged geometry knows to rebuild.
  static uint64_t staticRevision();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<MeshRenderer>& t);

 private:
  void touchStatic();

  std::string meshName_ = "box";
  std::vector<MaterialPtr> materials_;
  bool static_ = false;
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
