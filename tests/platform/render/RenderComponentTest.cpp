/*
 * Exercises the render components through scene files, code and their reflected fields, without
 * drawing a frame. Materials are read, shared, copied and refused; mesh names are resolved; the
 * drawing camera is chosen and its projection checked; line points are edited. Most tests load the
 * RenderComponents scene or create an object in a fresh TestEngine, then change a component and
 * read the result back. Where a field is set by name, the returned string is the error, and empty
 * means success.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(MaterialTest, SceneMaterialsByNameAndInlineCanBeReadAndAssigned) {
  TestEngine e;
  e.load("RenderComponents");
  auto* r = e.world().findPath("Crate")->getComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->materials().size(), 2u);
  EXPECT_EQ(r->materials()[0]->name, "TestRed");
  EXPECT_EQ(r->materials()[0]->color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(r->materials()[0]->unlit);
  EXPECT_EQ(r->materials()[1]->pattern, MaterialPattern::Windows);
  EXPECT_TRUE(r->mesh());

  // Copy the list, swap one slot, assign it back: only that slot changes.
  auto mats = r->materials();
  // This copies a pointer, not a material, so both slots then refer to the same object.
  mats[1] = r->materials()[0];
  r->setMaterials(mats);
  EXPECT_EQ(r->materials()[0].get(), r->materials()[1].get());
  // A named material is one shared object, and the field writes its name back.
  std::string error;
  EXPECT_EQ(MaterialLibrary::instance().find(*e, "TestRed", &error), r->materials()[0]);
  // Slot 1 held an inline material before the swap; now that it shares the named one, it too is
  // written as a plain name.
  EXPECT_EQ(r->type().field("materials")->get(*r), Json::parse(R"(["TestRed", "TestRed"])"));
}

TEST(MaterialTest, CopiesKeepInlineMaterials) {
  TestEngine e;
  e.load("RenderComponents");
  SceneObject& copy = e.world().instantiate(e.at("Crate"));
  auto* r = copy.getComponent<MeshRenderer>();
  ASSERT_EQ(r->materials().size(), 2u);
  // The second slot's material was given inline, so its values are compared to show they came
  // through the copy.
  EXPECT_EQ(r->materials()[1]->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(r->materials()[1]->pattern, MaterialPattern::Windows);
}

TEST(MaterialTest, BadMaterialsAreRefusedWithFileAndField) {
  TestEngine e;
  struct Case {
    Json value;
    std::string expected;
  };
  // Each expected text is only a part of the message. The path-like name must fail on its
  // characters, not as a missing material, and a scale with a zero in it is refused even though
  // its other part is valid.
  const Case cases[] = {
      {"TestBroken", "TestBroken.json: material \"TestBroken\": field \"pattern\""},
      {"NoSuchMaterial", "no material \"NoSuchMaterial\""},
      {"../scenes/RenderComponents", "must be letters, digits"},
      {Json::parse(R"({"colour": "#ff0000"})"), "field \"colour\": unknown field"},
      {Json::parse(R"({"patternScale": [0, 1]})"), "field \"patternScale\""},
      {42, "expected a material name or object"},
  };
  for (const Case& c : cases) {
    MaterialPtr m;
    const std::string error = FieldTraits<MaterialPtr>::fromJson(m, c.value, nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.value.dump() << " gave: " << error;
    // A failed read must leave the target empty, not holding a half-filled material.
    EXPECT_FALSE(m);
  }
  // A scene naming a broken material does not load, and says why.
  std::string error;
  EXPECT_FALSE(e->scenes().loadNow("RenderBrokenMaterial", &error));
  EXPECT_NE(error.find("field \"pattern\""), std::string::npos) << error;
}

TEST(MeshRendererTest, UnknownMeshIsAContentErrorAndDrawsNothing) {
  TestEngine e;
  SceneObject& o = e.world().create("Blob");
  // The object is inactive while the component is added, which leaves time to set the field before
  // the name is resolved. Setting an unknown name therefore succeeds here, and the error appears
  // in the log only on activation.
  o.setActive(false);
  auto* r = o.addComponent<MeshRenderer>();
  ASSERT_TRUE(r->type().field("mesh")->set(*r, "teapot", nullptr).empty());
  o.setActive(true);  // awake resolves the name
  EXPECT_FALSE(r->mesh());
  // find gives a position, so 0 also counts as found.
  EXPECT_GE(log().find("Blob (MeshRenderer)"), 0);
  EXPECT_GE(log().find("field \"mesh\": no mesh named \"teapot\""), 0);
  EXPECT_TRUE(r->setMesh("sphere"));
  EXPECT_EQ(r->mesh()->name, "sphere");
}

TEST(MeshRendererTest, StaticRevisionTracksStaticChangesOnly) {
  TestEngine e;
  SceneObject& o = e.world().create("Tower");
  auto* r = o.addComponent<MeshRenderer>();
  // The revision belongs to the class, not to this renderer, so it is compared with earlier
  // readings and never with a fixed number.
  const uint64_t before = MeshRenderer::staticRevision();
  r->setMaterial(nullptr);
  EXPECT_EQ(MeshRenderer::staticRevision(), before) << "a moving renderer changes no batch";
  ASSERT_TRUE(r->type().field("static")->set(*r, true, nullptr).empty());
  r->setMaterial(nullptr);
  EXPECT_GT(MeshRenderer::staticRevision(), before);
  const uint64_t mid = MeshRenderer::staticRevision();
  // Deactivating a static renderer must also raise the revision, since its object no longer
  // belongs in what is drawn.
  o.setActive(false);
  EXPECT_GT(MeshRenderer::staticRevision(), mid);
}

TEST(CameraTest, ActiveCameraOfHighestDepthDraws) {
  TestEngine e;
  e.load("RenderComponents");
  // Far starts with the higher depth. A disabled component and an inactive object each take a
  // camera out of the choice. Near's depth is raised while Far is inactive, so Far loses even once
  // it is back; with both inactive there is no camera at all.
  auto* near = e.world().findPath("Near")->getComponent<Camera>();
  auto* far = e.world().findPath("Far")->getComponent<Camera>();
  EXPECT_EQ(Camera::drawing(*e), far);
  far->setEnabled(false);
  EXPECT_EQ(Camera::drawing(*e), near);
  far->setEnabled(true);
  far->object().setActive(false);
  EXPECT_EQ(Camera::drawing(*e), near);
  near->depth = 10;
  far->object().setActive(true);
  EXPECT_EQ(Camera::drawing(*e), near);
  near->object().setActive(false);
  far->object().setActive(false);
  EXPECT_EQ(Camera::drawing(*e), nullptr);
}

TEST(CameraTest, ScreenPointsAndRaysAgree) {
  TestEngine e;
  SceneObject& o = e.world().create("Cam");
  o.transform().setPosition({0, 2, -10});
  // The turn makes the camera's axes differ from the world's, so mixing the two up would fail
  // below.
  o.transform().setEulerAngles({0, 30, 0});
  auto* cam = o.addComponent<Camera>();
  const Vec2 screen{1280, 720};
  // Straight ahead lands in the middle; +X of the camera lands on the right.
  const Vec3 ahead = o.transform().position() + o.transform().forward() * 20.0f;
  const Vec3 centre = cam->worldToScreenPoint(ahead, screen);
  EXPECT_NEAR(centre.x, 640, 0.01f);
  EXPECT_NEAR(centre.y, 360, 0.01f);
  // The z of a screen point is the distance ahead of the camera in world units, here the 20 used
  // to place the point.
  EXPECT_NEAR(centre.z, 20, 1e-3f);
  const Vec3 right = cam->worldToScreenPoint(ahead + o.transform().right(), screen);
  EXPECT_GT(right.x, 640);
  const Vec3 up = cam->worldToScreenPoint(ahead + o.transform().up(), screen);
  EXPECT_LT(up.y, 360) << "window y grows downwards";

  // The two conversions must undo each other: a point anywhere along the ray through a pixel
  // projects back to that pixel, so the distance of 15 is arbitrary.
  const Ray ray = cam->screenPointToRay({900, 200}, screen);
  const Vec3 p = ray.origin + ray.direction * 15.0f;
  const Vec3 back = cam->worldToScreenPoint(p, screen);
  EXPECT_NEAR(back.x, 900, 0.05f);
  EXPECT_NEAR(back.y, 200, 0.05f);
}

TEST(LineRendererTest, PointsFromSceneAndCode) {
  TestEngine e;
  e.load("RenderComponents");
  auto* line = e.world().findPath("Laser")->getComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->getPosition(1), Vec3(0, 1, 20));
  line->setPosition(0, {1, 2, 3});
  line->setPosition(5, {9, 9, 9});  // outside: ignored
  EXPECT_EQ(line->getPosition(0), Vec3(1, 2, 3));
  // Reading outside the two points gives a zero vector, which also shows that the write above did
  // not lengthen the line.
  EXPECT_EQ(line->getPosition(5), Vec3(0));

  // With world space off, the points are relative to the object: (1, 2, 3) moved by (10, 0, 0)
  // gives (11, 2, 3).
  line->useWorldSpace = false;
  line->transform().setPosition({10, 0, 0});
  EXPECT_EQ(line->worldPositions()[0], Vec3(11, 2, 3));
}

}  // namespace
