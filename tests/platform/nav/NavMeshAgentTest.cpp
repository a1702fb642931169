/*
 * Walks NavMeshAgents over the slab with the wall and checks where they end, which way they went
 * and what they leave alone. The fixture builds a mesh into the engine's Navigation subsystem; a
 * test then spawns agents, gives them a destination and steps the engine, which moves their
 * transforms. Later tests take the mesh away, load one with a scene, run without the subsystem, or
 * use a Navigation of their own over temporary folders to follow the cache.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GroundWithWall.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/UpdateSchedule.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nav = engine->subsystem<Navigation>();
    ASSERT_NE(nav, nullptr);
    // A fatal failure here keeps the test body from running, so the tests can use nav and the mesh
    // without checking them.
    ASSERT_TRUE(nav->build(groundWithWall()));
  }
  NavMeshAgent& spawn(const Vec3& at, const std::string& name = "walker") {
    SceneObject& o = engine.world().create(name);
    o.transform().setPosition(at);
    return *o.addComponent<NavMeshAgent>();
  }
  // Steps until the agent has no distance left (or `seconds` run out).
  void walk(NavMeshAgent& agent, double seconds) {
    // At 60 steps a second, walk(agent, 10) gives up after 600 steps. An agent that has no mesh
    // reports an infinite distance, so it uses up the whole time.
    for (int i = 0; i < seconds * 60 && agent.remainingDistance() > 0.1f; ++i) engine.step();
  }
  TestEngine engine;
  Navigation* nav = nullptr;
};

TEST_F(NavMeshAgentTest, ReachesADestinationBehindTheWall) {
  NavMeshAgent& agent = spawn({0, 0, -8});
  agent.setDestination({0, 0, 8});
  Vec3 previous = agent.transform().position();
  float walked = 0;
  for (int i = 0; i < 20 * 60; ++i) {
    engine.step();
    const Vec3 p = agent.transform().position();
    walked += glm::distance(previous, p);
    previous = p;
    // Tested after every step, since an agent that cut through the wall would still pass the check
    // of where it ends.
    ASSERT_FALSE(std::abs(p.x) < 10 && std::abs(p.z) < 0.5f) << "walked through the wall";
  }
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(0, 0, 8)), 0.2f);
  // The way round an end is two legs of about hypot(10, 8) = 12.8, so 25.6 units against 16
  // straight through.
  EXPECT_GT(walked, 2 * std::hypot(10.0f, 8.0f)) << "around an end of the wall, not across";
  EXPECT_LT(agent.remainingDistance(), 0.2f);
  EXPECT_GT(agent.transform().forward().z, 0.5f) << "faces the way it last walked";
}

TEST_F(NavMeshAgentTest, FarFromTheScheduleFocusAnAgentStillWalksRoundTheWall) {
  // 500 m away: no avoidance sampling, a moved destination taken every 8th frame.
  SceneObject& hero = engine.world().create("Hero");
  hero.transform().setPosition({0, 0, -500});
  engine->subsystem<UpdateSchedule>()->addFocus(hero);
  NavMeshAgent& agent = spawn({0, 0, -8});
  // This one gets the agent moving. The destination set 30 steps later must still take effect,
  // although it changes mid-walk and far from the focus.
  agent.setDestination({0, 0, 6});
  engine.step(30);
  agent.setDestination({0, 0, 8});
  for (int i = 0; i < 20 * 60; ++i) {
    engine.step();
    const Vec3 p = agent.transform().position();
    ASSERT_FALSE(std::abs(p.x) < 10 && std::abs(p.z) < 0.5f) << "walked through the wall";
  }
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(0, 0, 8)), 0.2f);
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesItsObjectAloneAndKeepsItsDestination) {
  NavMeshAgent& agent = spawn({-15, 0, -8});
  agent.setDestination({-15, 0, 8});
  engine.advance(1.0);
  agent.setEnabled(false);
  // Read after disabling and compared exactly below, as a disabled agent must not write the
  // transform at all.
  const Vec3 stoppedAt = agent.transform().position();
  const Quat facing = agent.transform().rotation();
  engine.advance(2.0);
  EXPECT_EQ(agent.transform().position(), stoppedAt);
  EXPECT_EQ(agent.transform().rotation(), facing);
  EXPECT_TRUE(agent.hasDestination());
  EXPECT_EQ(agent.destination, Vec3(-15, 0, 8));

  // Carried elsewhere while disabled (as the hero's power does), then let go.
  agent.transform().setPosition({-18, 0, 0});
  // No new setDestination(): the kept destination has to be routed again from the place the object
  // was carried to.
  agent.setEnabled(true);
  walk(agent, 10);
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(-15, 0, 8)), 0.2f);
}

TEST_F(NavMeshAgentTest, StandsStillWhileTheTimeScaleIsZero) {
  NavMeshAgent& agent = spawn({-15, 0, -8});
  agent.setDestination({-15, 0, 8});
  engine.advance(0.5);
  engine->clock().setTimeScale(0);
  const Vec3 at = agent.transform().position();
  engine.advance(1.0);
  EXPECT_EQ(agent.transform().position(), at);
  engine->clock().setTimeScale(1);
  engine.advance(0.5);
  EXPECT_GT(agent.transform().position().z, at.z + 0.5f);
}

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistanceAndWhenStopped) {
  NavMeshAgent& agent = spawn({-15, 0, -8});
  agent.stoppingDistance = 3;
  agent.setDestination({-15, 0, 8});
  engine.advance(10);
  // With a stopping distance of 3 the agent should halt near z = 5. The range allows for braking
  // past that point and for halting slightly early.
  const float left = 8 - agent.transform().position().z;
  EXPECT_GT(left, 2.5f);
  EXPECT_LT(left, 3.2f);

  agent.setDestination({-15, 0, -8});
  agent.isStopped = true;
  const Vec3 held = agent.transform().position();
  engine.advance(2);
  EXPECT_LT(glm::distance(agent.transform().position(), held), 0.5f) << "only its braking";
  // stoppingDistance is still 3, so the walk back ends near z = -8 + 3 = -5, just under the limit
  // of -4.9.
  agent.isStopped = false;
  walk(agent, 10);
  EXPECT_LT(agent.transform().position().z, -4.9f);
}

TEST_F(NavMeshAgentTest, KeepsOthersVerticalMovesAndFollowsATeleport) {
  NavMeshAgent& agent = spawn({-15, 0, -8});
  agent.setDestination({-15, 0, 8});
  engine.step();
  for (int i = 0; i < 60; ++i) {  // sinks 1 unit over a second while it walks
    agent.transform().translate({0, -1.0f / 60, 0}, true);
    engine.step();
  }
  const Vec3 p = agent.transform().position();
  // 60 moves of -1/60 add up to -1. The agent walks the object over the mesh but must not pull its
  // height back to the ground.
  EXPECT_NEAR(p.y, -1, 0.25f);
  EXPECT_GT(p.z, -7);

  agent.transform().setPosition({100, 0, 100});
  engine.step(10);
  // The slab ends at 20, so this spot is far from the mesh, and no step may drag the object back.
  EXPECT_EQ(agent.transform().position(), Vec3(100, 0, 100)) << "off the mesh: left where put";
  EXPECT_FALSE(agent.isOnNavMesh());

  // The destination from the start of the test still holds, and now the wall lies between it and
  // the agent.
  agent.transform().setPosition({15, 0, -8});
  walk(agent, 20);
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(-15, 0, 8)), 0.2f)
      << "walked from where it was put";
}

TEST_F(NavMeshAgentTest, ManyAgentsAllFindRoom) {
  std::vector<NavMeshAgent*> agents;
  // A 10 by 10 block: x from -18 to -4.5 and z from 5 to 17.6, inside the slab, with one shared
  // goal beyond the wall.
  for (int i = 0; i < 100; ++i)
    agents.push_back(&spawn({-18 + (i % 10) * 1.5f, 0, 5 + (i / 10) * 1.4f}));
  for (NavMeshAgent* a : agents) a->setDestination({0, 0, -15});
  engine.advance(1);
  int moving = 0;
  // Adds 1 for an agent that is on the mesh and short of z = 18, so one without a place, or pushed
  // out behind the back row, lowers the sum.
  for (NavMeshAgent* a : agents) moving += a->isOnNavMesh() && a->transform().position().z < 18;
  EXPECT_EQ(moving, 100);
}

TEST_F(NavMeshAgentTest, WithoutGeometryAgentsIdleAndSayWhy) {
  NavMeshAgent& agent = spawn({0, 0, -8});
  agent.setDestination({0, 0, 8});
  // Only lines logged from here on are searched, so an older message cannot satisfy the check.
  const size_t before = log().lines().size();
  // The world holds just the walker and no collider, so this finds nothing to build from and also
  // drops the mesh made in SetUp.
  EXPECT_FALSE(nav->rebuild(engine.world()));
  EXPECT_GE(log().find("has no static geometry; agents stay idle", before), 0);
  engine.advance(1);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(0, 0, -8)), 1e-4f);
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));

  ASSERT_TRUE(nav->build(groundWithWall()));
  EXPECT_TRUE(nav->lastBuildFromCache()) << "the same input was built in SetUp";
  // The agent was given its destination before the mesh went, and takes it up again by itself.
  walk(agent, 20);
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(0, 0, 8)), 0.2f);
}

TEST(NavMeshAgentScene, SceneLoadBuildsTheMeshFromStaticColliders) {
  TestEngine engine;
  engine.load("NavCourtyard");
  Navigation& nav = *engine->subsystem<Navigation>();
  ASSERT_TRUE(nav.hasMesh());
  Vec3 p;
  EXPECT_TRUE(nav.nearestPoint({0, 0, 10}, p)) << "a trigger is no obstacle";
  EXPECT_LT(glm::distance(p, Vec3(0, 0, 10)), 0.2f);
  auto* guard = engine.world().findPath("Guard")->getComponent<NavMeshAgent>();
  engine.advance(10);
  EXPECT_LT(glm::distance(guard->transform().position(), Vec3(0, 0, 8)), 0.2f)
      << "the destination set in the scene, reached around the wall";

  engine.load("NavCourtyard");  // the same geometry again: taken from the cache
  EXPECT_TRUE(engine->subsystem<Navigation>()->lastBuildFromCache());
}

TEST(NavMeshAgentAlone, WithoutTheSubsystemItReportsAndIdles) {
  TestEngine engine{{.withSubsystems = false}};
  SceneObject& o = engine.world().create("lost");
  auto* agent = o.addComponent<NavMeshAgent>();
  agent->setDestination({5, 0, 0});
  engine.advance(0.5);
  EXPECT_GE(log().find("lost (NavMeshAgent)"), 0);
  EXPECT_EQ(o.transform().position(), Vec3(0));
}

// Meshes shipped with the content: loaded before building, never written; a damaged
// one is built again into the data folder's cache instead.
TEST(ShippedNavMesh, IsLoadedFirstAndNeverWritten) {
  testing_support::TempDir data, content;
  const std::filesystem::path shippedDir = content.path() / "navmesh";
  // The first folder is the one written to. Those in the list are only read, and one that does not
  // exist is passed over.
  Navigation nav(data.path() / "navmesh", {content.path() / "missing", shippedDir});
  NavMeshTiles tiles;
  ASSERT_EQ(buildNavMeshTiles(groundWithWall(), nav.config(), tiles), "");
  const NavMeshCache shipped(shippedDir);
  // The key comes from the geometry and the config, so nav.build() with the same input looks for
  // the very file saved here.
  const uint64_t key = NavMeshCache::key(groundWithWall(), nav.config());
  ASSERT_EQ(shipped.save(key, tiles), "");

  ASSERT_TRUE(nav.build(groundWithWall()));
  EXPECT_TRUE(nav.lastBuildFromCache());
  EXPECT_FALSE(std::filesystem::exists(data.path() / "navmesh"))
      << "a fresh install writes nothing";

  // Kept to show later that the shipped file was neither repaired nor replaced: it must still be
  // half this size.
  const auto size = std::filesystem::file_size(shipped.fileFor(key));
  std::filesystem::resize_file(shipped.fileFor(key), size / 2);
  const size_t mark = log().lines().size();
  ASSERT_TRUE(nav.build(groundWithWall()));
  EXPECT_FALSE(nav.lastBuildFromCache()) << "a damaged shipped mesh is not used";
  bool told = false;
  // A result of 0 asks for a line that begins with this text, not one that merely contains it.
  for (size_t i = mark; i < log().lines().size(); ++i)
    told |= log().lines()[i].find("Warning: Navigation: cached mesh " +
                                  shipped.fileFor(key).string() + " refused (") == 0;
  EXPECT_TRUE(told) << "the refusal is logged, naming the file";
  EXPECT_TRUE(std::filesystem::exists(NavMeshCache(data.path() / "navmesh").fileFor(key)));
  EXPECT_EQ(std::filesystem::file_size(shipped.fileFor(key)), size / 2)
      << "shipped files stay as shipped";
  // The damaged file is still in its place and must not keep this build from reaching the good
  // copy.
  ASSERT_TRUE(nav.build(groundWithWall()));
  EXPECT_TRUE(nav.lastBuildFromCache()) << "then the data folder's copy serves";
}

}  // namespace
