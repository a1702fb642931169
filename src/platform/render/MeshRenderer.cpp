/*
 * Keeps each mesh renderer in the instance list that matches its static flag and counts changes to
 * the static ones in one shared revision number. Enabling adds the component to a single list,
 * while disabling and destruction take it out of both. The mesh and material setters end in
 * touchStatic(), which advances the counter for static renderers only. Code holding merged static
 * geometry can compare staticRevision() with the value it last saw to learn that its result is
 * stale.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/InstanceList.h"
#include "platform/render/LodGroup.h"
#include "platform/render/PrimitiveMeshes.h"

namespace engine {
namespace {
uint64_t gStaticRevision = 1;
}

uint64_t MeshRenderer::staticRevision() {
  return gStaticRevision;
}

MeshRenderer::~MeshRenderer() {
  // Both lists are tried, so removal does not depend on what static_ held when the object was
  // added.
  InstanceList<MeshRenderer>::remove(this);
  InstanceList<MeshRenderer, StaticMeshRenderers>::remove(this);
  touchStatic();
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("mesh", &MeshRenderer::meshName_)
      .field("materials", &MeshRenderer::materials_)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("minimumPixels", &MeshRenderer::minimumPixels)
      .field("lodGroup", &MeshRenderer::lodGroup)
      .field("farForm", &MeshRenderer::farForm)
      .field("static", &MeshRenderer::static_);
}

void MeshRenderer::awake() {
  // A mesh assigned before awake is kept; the name is looked up only when there is none. A failed
  // lookup is reported and leaves mesh_ null.
  if (!mesh_ && !setMesh(meshName_))
    log().contentError(describe(), fmt::format("field \"mesh\": no mesh named \"{}\" (known: {})",
                                               meshName_, fmt::join(primitiveMeshNames(), ", ")));
}

void MeshRenderer::onEnable() {
  // Moving and static renderers are listed apart: the renderer walks the
  // moving ones every frame, the static ones only when merging them.
  if (static_)
    InstanceList<MeshRenderer, StaticMeshRenderers>::add(this);
  else
    InstanceList<MeshRenderer>::add(this);
  touchStatic();
}

void MeshRenderer::onDisable() {
  InstanceList<MeshRenderer>::remove(this);
  InstanceList<MeshRenderer, StaticMeshRenderers>::remove(this);
  touchStatic();
}

void MeshRenderer::setMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  touchStatic();
}

void MeshRenderer::setMaterial(MaterialPtr material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
  touchStatic();
}

bool MeshRenderer::setMesh(const std::string& name) {
  meshName_ = name;
  // An unknown name replaces the previous mesh with null rather than keeping it.
  mesh_ = primitiveMesh(name);
  touchStatic();
  return mesh_ != nullptr;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  // The name has to be read before the next line moves `mesh` away.
  meshName_ = mesh ? mesh->name : std::string();
  mesh_ = std::move(mesh);
  touchStatic();
}

void MeshRenderer::touchStatic() {
  if (static_) ++gStaticRevision;
}

}  // namespace engine

SKY_COMPONENT(engine::MeshRenderer)
