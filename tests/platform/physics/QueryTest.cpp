/*
 * Checks what rays and sphere overlaps find, how colliders follow their transforms, how mesh
 * colliders are built or refused, and what static geometry is collected. Most tests place shapes
 * at simple coordinates and compare a hit's object and distance with values worked out by hand.
 * Some query without a step, so new colliders must be visible at once; after a move,
 * syncTransforms or a step comes before the query.
 */
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/StaticGeometry.h"

namespace physics_test {
namespace {

// Three unit boxes in a row along z, centred at 5, 10 and 15, so a ray from the origin meets their
// faces at 4.5, 9.5 and 14.5. They differ in what a query may skip: an ignored layer, a trigger,
// and a solid box with a body.
class RayTest : public PhysicsTest {
 protected:
  void SetUp() override {
    box("Ignored", {0, 0, 5}, Vec3(1)).setLayer(kIgnoreRaycastLayer);
    box("Sensor", {0, 0, 10}, Vec3(1)).getComponent<BoxCollider>()->isTrigger = true;
    SceneObject& wall = box("Wall", {0, 0, 15}, Vec3(1));
    wallBody = &body(wall, 1, false);
  }
  Rigidbody* wallBody = nullptr;
};

TEST_F(RayTest, SkipsIgnoreRaycastLayerAndFollowsTheTriggerRule) {
  RaycastHit hit;
  // The direction has length 2, yet the distance below is still 9.5, so distances do not scale
  // with the length of the direction.
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
  EXPECT_EQ(hit.object->name(), "Sensor");  // triggers count by default
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

  physics().setQueriesHitTriggers(false);
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->name(), "Wall");
  EXPECT_EQ(hit.body.get(), wallBody);
  // The argument overrides the setting made above for this one call.
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kDefaultRaycastLayers,
                                TriggerQuery::Collide));
  EXPECT_EQ(hit.object->name(), "Sensor");
  // Triggers are off again here and the wall's face is at 14.5, so a length of 14 reaches nothing.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 14, hit));  // too short

  std::vector<std::string> names;
  for (const RaycastHit& h :
       physics().raycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, TriggerQuery::Collide))
    names.push_back(h.object->name());
  // With all layers and triggers included, the hits are expected from nearest to farthest.
  EXPECT_EQ(names, (std::vector<std::string>{"Ignored", "Sensor", "Wall"}));
}

TEST_F(RayTest, OverlapSphereFindsTouchingColliders) {
  std::vector<std::string> names;
  // The sphere spans z from 10.3 to 14.7 and so just reaches the sensor's back at 10.5 and the
  // wall's front at 14.5. With a radius of 1.5 it spans 11 to 14 and touches neither.
  for (Collider* c : physics().overlapSphere({0, 0, 12.5f}, 2.2f))
    names.push_back(c->object().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Sensor", "Wall"}));
  EXPECT_EQ(physics().overlapSphere({0, 0, 12.5f}, 1.5f).size(), 0u);
  EXPECT_EQ(physics().overlapSphere({0, 0, 12.5f}, 2.2f, kAllLayers, TriggerQuery::Ignore).size(),
            1u);
}

TEST_F(RayTest, QueriesSeeDeactivationAndMovesAtOnce) {
  RaycastHit hit;
  world().findPath("Sensor")->setActive(false);
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->name(), "Wall");
  world().findPath("Wall")->transform().setPosition({0, 0, 30});
  // Hands the new position to the physics world without running a step.
  physics().syncTransforms();
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
}

// Colliders that did not move are skipped when Bullet is brought up to date;
// every way of moving one must still be seen.
TEST_F(PhysicsTest, StaticCollidersFollowEveryKindOfMoveAfterStandingStill) {
  SceneObject& holder = world().create("Holder");
  SceneObject& wall = box("Wall", {0, 0, 10}, Vec3(1), &holder);
  SceneObject& mover = world().create("Mover");
  mover.transform().setPosition({0, 0, 40});
  body(mover, 1, false).isKinematic = true;
  step(3);  // stands still for a few syncs
  RaycastHit hit;
  // Syncs before casting, so each change below is seen without a step. A miss gives -1, which
  // matches none of the expected distances.
  auto distance = [&] {
    physics().syncTransforms();
    return physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 9.5f, 1e-3f);

  // The wall is 10 m in front of its holder, so it moves to z = 15 and its face to 14.5.
  holder.transform().setPosition({0, 0, 5});  // the parent moves
  EXPECT_NEAR(distance(), 14.5f, 1e-3f);
  holder.transform().setLocalScale(Vec3(3));  // the parent grows: the box is 3 m, 15 m away
  EXPECT_NEAR(distance(), 5 + 30 - 1.5f, 1e-3f);
  holder.transform().setLocalScale(Vec3(1));
  // The scale is back to 1, so the box is centred at 15 - 2 = 13 and its face is at 12.5.
  wall.getComponent<BoxCollider>()->center = {0, 0, -2};  // only the centre changes
  EXPECT_NEAR(distance(), 12.5f, 1e-3f);
  // Half the new depth is 1.5, which brings the face to 13 - 1.5 = 11.5.
  wall.getComponent<BoxCollider>()->size = {1, 1, 3};  // only the size changes
  EXPECT_NEAR(distance(), 11.5f, 1e-3f);

  // Reparented under a body, the wall becomes part of it and travels with it.
  wall.transform().setParent(&mover.transform());
  step();
  EXPECT_EQ(wall.getComponent<BoxCollider>()->attachedRigidbody(), mover.getComponent<Rigidbody>());
  // Reparenting kept the wall at z = 15, 25 m short of the body at 40. With the body at 60 the
  // wall is at 35, its box centre at 33 and its face at 31.5.
  mover.transform().setPosition({0, 0, 60});
  step();
  EXPECT_NEAR(distance(), 31.5f, 1e-2f);  // the wall kept its 25 m behind the body
}

TEST_F(PhysicsTest, MeshColliderFromTrianglesOrPrimitive) {
  SceneObject& ramp = world().create("Ramp");
  auto* mesh = ramp.addComponent<MeshCollider>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 2, 5}, {-5, 2, 5}};
  // Both triangles are wound so that their normals point up, towards the ray. The surface climbs
  // from 0 to 2 between z = -5 and z = 5, so it is 1 high at the origin.
  mesh->indices = {0, 3, 2, 0, 2, 1};
  SceneObject& plate = world().create("Plate");
  plate.transform().setPosition({20, 1, 0});
  // The plane is one unit wide before scaling, so it now covers x from 18 to 22; the rays at 21.9
  // and 22.1 test either side of that edge.
  plate.transform().setLocalScale({4, 1, 4});
  plate.addComponent<MeshCollider>()->primitive = "plane";
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), &ramp);
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  ASSERT_TRUE(physics().raycast({21.9f, 10, 1.9f}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), &plate);
  EXPECT_FALSE(physics().raycast({22.1f, 10, 0}, {0, -1, 0}, 20, hit));
}

TEST_F(PhysicsTest, BadMeshIsReportedWithObjectAndField) {
  struct Case {
    std::string primitive;
    std::vector<int> indices;
    std::string error;
  };
  // The position in this list gives the object's name, Bad0 to Bad2, so the order has to match the
  // messages.
  const Case cases[] = {
      {"", {0, 1, 7}, "Bad0 (MeshCollider): field \"indices\": 7 is not a vertex (0..2)"},
      {"", {0, 1}, "Bad1 (MeshCollider): field \"indices\": count must be a multiple of 3"},
      {"teapot", {}, "Bad2 (MeshCollider): field \"primitive\": unknown shape \"teapot\""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SceneObject& o = world().create("Bad" + std::to_string(i));
    auto* mesh = o.addComponent<MeshCollider>();
    mesh->primitive = cases[i].primitive;
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->indices = cases[i].indices;
  }
  step();
  for (const Case& c : cases) EXPECT_GE(log().find(c.error), 0) << c.error;
  RaycastHit hit;
  // The point (0.2, 0.2) lies inside the triangle of the three valid vertices, so a collider built
  // despite the error would be hit.
  EXPECT_FALSE(physics().raycast({0.2f, 5, 0.2f}, {0, -1, 0}, 10, hit));
}

TEST_F(PhysicsTest, StaticGeometryHasSolidsWithoutBodiesOnly) {
  box("Building", {0, 5, 0}, {10, 10, 10});
  body(box("Lift", {20, 0, 0}, Vec3(2))).isKinematic = true;
  body(box("Crate", {30, 0, 0}, Vec3(1)));
  box("Sensor", {40, 0, 0}, Vec3(1)).getComponent<BoxCollider>()->isTrigger = true;
  box("Hidden", {50, 0, 0}, Vec3(1)).setActive(false);
  SceneObject& pole = world().create("Pole");
  pole.addComponent<CapsuleCollider>();
  // Three floats are one vertex already in the list, so collected vertices start at index 1.
  std::vector<float> vertices{1, 2, 3};  // existing contents stay
  std::vector<int> triangles;
  collectStaticGeometry(world(), vertices, triangles);
  ASSERT_EQ(triangles.size(), 2u * 36);  // the building and the pole's box, 12 triangles each
  // A box is 8 corners of 3 floats, 24 in all; the capsule is also added as a box.
  EXPECT_EQ(vertices.size(), 3u + 2 * 24);
  EXPECT_EQ(vertices[0], 1);
  float top = -1e9f, farthest = 0;
  // Starts behind the vertex that was there before. The pole stands at the origin within the
  // building's width and below its roof, so it does not affect either maximum.
  for (size_t i = 3; i < vertices.size(); i += 3) {
    top = std::max(top, vertices[i + 1]);
    farthest = std::max(farthest, vertices[i]);
  }
  EXPECT_EQ(top, 10);  // the building's roof, in world space
  EXPECT_EQ(farthest,
            5);  // the building; the moving lift, crate, sensor and hidden box are left out
  // An index of 0 would refer to the old vertex, which means the new indices were not shifted by
  // the existing count.
  for (int t : triangles) EXPECT_GE(t, 1);
}

}  // namespace
}  // namespace physics_test
