/*
 * Checks which callbacks physics sends to components for triggers, collisions, joints and
 * particles, and which object each one names. Scenes are put together with box(), body() and
 * ground(), and Recorder components keep what they hear as lines such as "triggerEnter Zone", in
 * order. A test moves transforms or lets gravity act, calls step() and then compares those lists,
 * so the number of steps matters. The joint and mask tests also look at the positions that result.
 */
#include "platform/core/Log.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The zone reaches from -1 to 1 on each axis, and the visitor is a 0.5 box that starts well
// outside it at x = 10. The pointers refer to objects in the world, so visitor and visitorLog are
// not to be used once the visitor is destroyed.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    SceneObject& zone = box("Zone", {0, 0, 0}, Vec3(2));
    zone.getComponent<BoxCollider>()->isTrigger = true;
    zoneLog = zone.addComponent<Recorder>();
    visitor = &box("Visitor", {10, 0, 0}, Vec3(0.5f));
    body(*visitor).isKinematic = true;
    visitorLog = visitor->addComponent<Recorder>();
    // Lets physics take in both boxes while they are apart, so a later enter comes from the test's
    // own move.
    step();
  }
  void moveVisitor(float x) {
    visitor->transform().setPosition({x, 0, 0});
    step();
  }
  Recorder* zoneLog = nullptr;
  Recorder* visitorLog = nullptr;
  SceneObject* visitor = nullptr;
};

TEST_F(TriggerTest, EnterStayOnceAStepThenExit) {
  moveVisitor(0);
  EXPECT_EQ(zoneLog->heard, std::vector<std::string>{"triggerEnter Visitor"});
  EXPECT_EQ(visitorLog->heard, std::vector<std::string>{"triggerEnter Zone"});
  step(3);
  EXPECT_EQ(zoneLog->count("triggerStay Visitor"), 3);
  moveVisitor(10);
  EXPECT_EQ(zoneLog->heard.back(), "triggerExit Visitor");
  EXPECT_EQ(visitorLog->heard.back(), "triggerExit Zone");
  step(3);
  // One enter, three stays and one exit make 5; the steps after the exit must add nothing.
  EXPECT_EQ(zoneLog->heard.size(), 5u);
}

// Stays go only where someone listens, but to every listener: the other side, a body's
// object whose child collider has none, and a listener added while touching, from its next step.
TEST_F(PhysicsTest, StaysReachEveryListenerAndOneAddedWhileTouching) {
  SceneObject& zone = box("Zone", {0, 0, 0}, Vec3(2));
  zone.getComponent<BoxCollider>()->isTrigger = true;
  SceneObject& hero = world().create("Hero");
  body(hero).isKinematic = true;
  auto* heroHeard = hero.addComponent<Recorder>();
  box("Fist", {0, 0, 0}, Vec3(0.3f), &hero);
  step(3);
  // The first of the three steps gives the enter, so only two are stays. Hero has the body but no
  // collider of its own, and hears through its child Fist.
  EXPECT_EQ(heroHeard->count("triggerStay Zone"), 2);
  auto* zoneHeard = zone.addComponent<Recorder>();
  step(2);
  // The late listener gets stays and no enter, since the touch began before it was there. They
  // name Fist, the object with the collider, not Hero.
  EXPECT_EQ(zoneHeard->heard, (std::vector<std::string>{"triggerStay Fist", "triggerStay Fist"}));
  EXPECT_EQ(heroHeard->count("triggerStay Zone"), 4);
}

// A box turned across the zone's corner: its bounds reach in well before the box itself does.
TEST_F(TriggerTest, ATurnedBoxIsNoticedByItsShapeNotItsBounds) {
  visitor->transform().setEulerAngles({0, 45, 0});
  // The turned box reaches 0.25 towards the zone's corner at (1, 1), while its bounds reach 0.354
  // along x and z. At 1.3 the bounds start at 0.946, inside the zone, but the box's centre is
  // 0.424 from the corner. At 1.15 that distance is 0.212, less than 0.25, so the box itself is
  // in.
  visitor->transform().setPosition({1.3f, 0, 1.3f});
  step(2);
  EXPECT_TRUE(zoneLog->heard.empty());
  visitor->transform().setPosition({1.15f, 0, 1.15f});
  step();
  EXPECT_EQ(zoneLog->heard, std::vector<std::string>{"triggerEnter Visitor"});
  visitor->transform().setPosition({1.3f, 0, 1.3f});
  step();
  EXPECT_EQ(zoneLog->heard.back(), "triggerExit Visitor");
}

TEST_F(TriggerTest, DeactivatingOrDestroyingTheOtherSideExits) {
  moveVisitor(0);
  visitor->setActive(false);
  // No step in between: deactivating sends the exit at once, whereas the destroy below is checked
  // after a step.
  EXPECT_EQ(zoneLog->heard.back(), "triggerExit Visitor");
  EXPECT_EQ(visitorLog->count("triggerExit Zone"), 0);  // an inactive object hears nothing
  visitor->setActive(true);
  step();
  EXPECT_EQ(zoneLog->count("triggerEnter Visitor"), 2);
  world().destroy(*visitor);
  step();
  EXPECT_EQ(zoneLog->count("triggerExit Visitor"), 2);
  // A destroyed object must not leave a pair behind that goes on sending stays.
  step(2);
  EXPECT_EQ(zoneLog->heard.back(), "triggerExit Visitor");
}

// Writes what it hears to a list outside itself, so the lines outlive it.
class Witness : public Component {
 public:
  // Borrowed from the test. The handlers write through it without a null check, so it is set as
  // soon as the component is added.
  std::vector<std::string>* sink = nullptr;
  void onTriggerExit(SceneObject& o) override { sink->push_back("triggerExit " + o.name()); }
  void onCollisionExit(const Collision& c) override {
    sink->push_back("collisionExit " + c.other->name());
  }
};

TEST_F(TriggerTest, AnObjectBeingDestroyedHearsNothingOfItsOwnExits) {
  std::vector<std::string> heard;
  visitor->addComponent<Witness>()->sink = &heard;
  SceneObject& floor = ground();
  SceneObject& crate = box("Crate", {5, 0.5f, 0}, Vec3(1));
  body(crate, 5);
  crate.addComponent<Witness>()->sink = &heard;
  moveVisitor(0);
  step(20);  // the crate settles on the floor
  floor.addComponent<Witness>()->sink = &heard;
  world().destroy(*visitor);
  world().destroy(crate);
  // Both destroyed objects have a Witness that writes to the same list as the floor's, so a line
  // from either of them would show in the comparison below.
  step();
  EXPECT_EQ(zoneLog->heard.back(), "triggerExit Visitor");
  EXPECT_EQ(heard, std::vector<std::string>{"collisionExit Crate"})
      << "only the floor, which stays, hears of the crate leaving";
}

TEST_F(PhysicsTest, CollisionEnterReportsOtherContactsAndSpeedThenExit) {
  SceneObject& floor = ground();
  floor.setTag("ground");
  SceneObject& crate = box("Crate", {0, 5, 0}, Vec3(1));
  Rigidbody& b = body(crate, 5);
  auto* heard = crate.addComponent<Recorder>();
  auto* floorHeard = floor.addComponent<Recorder>();
  step(60);
  ASSERT_EQ(heard->count("collisionEnter Ground"), 1);
  const Collision& hit = heard->collisions.front();
  EXPECT_EQ(hit.otherTag(), "ground");
  // The ground has no Rigidbody, so there is none to hand over. The floor's own report carries the
  // crate's.
  EXPECT_EQ(hit.otherBody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // from the floor towards the crate
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.1f);    // may include a step of sinking in
  // The underside of the crate starts 4.5 above the floor, and sqrt(2 * 9.81 * 4.5) is about 9.4.
  // The margin leaves room for stepping in time.
  EXPECT_NEAR(hit.relativeSpeed, std::sqrt(2 * 9.81f * 4.5f), 0.5f);  // fell 4.5 m
  ASSERT_EQ(floorHeard->count("collisionEnter Crate"), 1);
  EXPECT_EQ(floorHeard->collisions.front().otherBody, &b);
  // The normal points towards whoever hears of it, so the same contact reads +1 for the crate and
  // -1 for the floor.
  EXPECT_NEAR(floorHeard->collisions.front().contacts[0].normal.y, -1, 1e-3f);

  b.setVelocity({0, 10, 0});
  step(5);
  EXPECT_EQ(heard->heard.back(), "collisionExit Ground");
  EXPECT_EQ(floorHeard->heard.back(), "collisionExit Crate");
}

TEST_F(PhysicsTest, ChildColliderReportsItsOwnObjectToTheTrigger) {
  SceneObject& zone = box("Zone", {0, 0, 0}, Vec3(2));
  zone.getComponent<BoxCollider>()->isTrigger = true;
  auto* heard = zone.addComponent<Recorder>();
  SceneObject& hero = world().create("Hero");
  hero.transform().setPosition({0, 0, 10});
  body(hero).isKinematic = true;
  auto* heroHeard = hero.addComponent<Recorder>();
  box("Fist", {0, 0, 10}, Vec3(0.3f), &hero).setTag("punch");
  step();
  hero.transform().setPosition({0, 0, 0});
  step();
  // Each side hears one event. The zone is told of the child that has the collider, while Hero,
  // which has only the body, is told of the zone.
  EXPECT_EQ(heard->heard, std::vector<std::string>{"triggerEnter Fist"});
  EXPECT_EQ(heroHeard->heard, std::vector<std::string>{"triggerEnter Zone"});  // the body's object
}

TEST_F(PhysicsTest, JointBreaksOnlyUnderItsBreakForceAndReportsIt) {
  struct Case {
    float mass;
    bool breaks;
  };
  const Case cases[] = {{1, false}, {20, true}};  // 9.8 N and 196 N against 50 N
  for (const Case& c : cases) {
    SceneObject& weight = box("Weight", {0, 10, 0}, Vec3(0.5f));
    Rigidbody& b = body(weight, c.mass);
    // No connectedBody is set, so the joint holds the weight to its place in the world.
    auto* joint = weight.addComponent<FixedJoint>();
    joint->breakForce = 50;
    auto* heard = weight.addComponent<Recorder>();
    step(30);
    EXPECT_EQ(heard->count("jointBreak"), c.breaks ? 1 : 0) << c.mass;
    // Breaking also removes the component, so the joint pointer must not be used from here on.
    EXPECT_EQ(weight.getComponent<FixedJoint>() == nullptr, c.breaks) << c.mass;
    if (c.breaks) {
      // The reported force is about the limit of 50, not the load of 196.
      EXPECT_NEAR(heard->breakForce, 50, 1) << c.mass;
      EXPECT_LT(weight.transform().position().y, 9);
    } else {
      EXPECT_NEAR(weight.transform().position().y, 10, 0.01f);
    }
    world().destroy(weight);
    (void)b;
    // Gives the destruction a step before the next case puts its weight in the same spot.
    step();
  }
}

TEST_F(PhysicsTest, HingeSwingsAboutItsAxisAndHoldsItsAnchor) {
  SceneObject& door = box("Door", {0.5f, 5, 0}, {1, 2, 0.1f});
  body(door, 10);
  auto* hinge = door.addComponent<HingeJoint>();
  // The door is 1 wide with its centre at x = 0.5, so the anchor on its left edge sits at (0, 5,
  // 0) and must stay there while the centre drops.
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 0, 1};  // swings down under gravity
  step(50);
  const Vec3 hingePoint = door.transform().transformPoint({-0.5f, 0, 0});
  EXPECT_NEAR(glm::distance(hingePoint, Vec3(0, 5, 0)), 0, 0.05f);
  EXPECT_LT(door.transform().position().y, 4.8f);
}

TEST_F(PhysicsTest, ABodyJointedToAKinematicOneFollowsItAfterComingToRest) {
  SceneObject& hook = box("Hook", {0, 5, 0}, Vec3(0.2f));
  body(hook).isKinematic = true;
  SceneObject& weight = box("Weight", {0, 4, 0}, Vec3(0.5f));
  body(weight, 5);
  auto* hinge = weight.addComponent<HingeJoint>();
  hinge->connectedBody = hook.getComponent<Rigidbody>();
  // In the weight's own space: 1 above its centre at y = 4, which is the middle of the hook.
  hinge->anchor = {0, 1, 0};
  step(250);  // long enough to fall asleep
  for (int i = 1; i <= 100; ++i) {
    // 100 moves of 0.03 make the 3 units expected below. Only the hook's transform is changed, and
    // that has to rouse the resting weight.
    hook.transform().setPosition({i * 0.03f, 5, 0});
    step();
  }
  step(100);
  EXPECT_NEAR(weight.transform().position().x, 3, 0.1f) << "pulled along";
  EXPECT_NEAR(weight.transform().position().y, 4, 0.1f);
}

TEST_F(PhysicsTest, JointWithoutBodyIsReportedAndIdle) {
  SceneObject& loose = box("Loose", {0, 0, 0}, Vec3(1));
  loose.addComponent<FixedJoint>();
  step(3);
  EXPECT_GE(log().find("Loose (FixedJoint): needs a Rigidbody on the same object"), 0);
}

TEST_F(PhysicsTest, CollisionGroupsAndMasksDecideWhoMeets) {
  ground();
  SceneObject& crate = box("Crate", {0, 0.5f, 0}, Vec3(1));
  body(crate, 50).collisionGroup = 2;
  auto* crateHeard = crate.addComponent<Recorder>();
  SceneObject& sensor = box("Sensor", {0, 0.5f, 0}, Vec3(1.5f), &crate);
  sensor.getComponent<BoxCollider>()->isTrigger = true;
  auto* sensorHeard = sensor.addComponent<Recorder>();
  // A limb that meets group 1 only (static geometry) falls through the crate to the ground.
  SceneObject& limb = box("Limb", {0, 3, 0}, Vec3(0.3f));
  Rigidbody& limbBody = body(limb);
  limbBody.collisionGroup = 4;
  // The limb's mask has to share a bit with the other's group for the two to meet. 1 & 2 is 0, so
  // it passes both the crate and the sensor that belongs to the crate's body.
  limbBody.collisionMask = 1;
  step(100);
  // The limb is 0.3 high, so its centre rests at 0.15 on the ground and at 1.15 on top of the
  // crate.
  EXPECT_NEAR(limb.transform().position().y, 0.15f, 0.05f);
  EXPECT_EQ(crateHeard->count("collisionEnter Limb"), 0);
  EXPECT_EQ(sensorHeard->count("triggerEnter Limb"), 0);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

  // A change applies at the next step, also to the pairs Bullet has already found.
  limb.transform().setPosition({0, 3, 0});
  limbBody.stop();
  limbBody.collisionMask = -1;
  step(100);
  EXPECT_NEAR(limb.transform().position().y, 1.15f, 0.05f);  // on the crate
  EXPECT_EQ(crateHeard->count("collisionEnter Limb"), 1);
  EXPECT_EQ(sensorHeard->count("triggerEnter Limb"), 1);
  limbBody.collisionMask = 1;
  step();
  // After one step the limb is still near the crate's top at y = 1, and the sensor reaches up to
  // 1.25, so this exit comes from the mask and not from movement.
  EXPECT_EQ(sensorHeard->heard.back(), "triggerExit Limb");
  step(60);
  EXPECT_NEAR(limb.transform().position().y, 0.15f, 0.05f);  // through the crate again
}

TEST_F(PhysicsTest, ATriggerNoticesOnlyTheKindsOfBodyItAsksFor) {
  SceneObject& carrier = box("Carrier", {0, 0, 0}, Vec3(0.5f));
  body(carrier).isKinematic = true;
  SceneObject& sense = box("Sense", {0, 0, 0}, Vec3(3), &carrier);
  auto* senseCollider = sense.getComponent<BoxCollider>();
  senseCollider->isTrigger = true;
  senseCollider->noticesStatic = false;
  senseCollider->noticesKinematic = false;
  auto* heard = sense.addComponent<Recorder>();
  // Wall has no body and is static, Walker is kinematic and Ball is dynamic: one of each kind,
  // within the 1.5 that the sensor reaches.
  box("Wall", {1, 0, 0}, Vec3(0.5f));
  body(box("Walker", {-1, 0, 0}, Vec3(0.5f))).isKinematic = true;
  body(box("Ball", {0, 1, 0}, Vec3(0.5f)), 1, false);
  step(2);
  EXPECT_EQ(heard->count("triggerEnter Ball"), 1);
  EXPECT_EQ(heard->count("triggerEnter Wall") + heard->count("triggerEnter Walker"), 0);

  senseCollider->noticesStatic = senseCollider->noticesKinematic = true;  // at the next step
  step();
  // Both were inside all along, so starting to notice them is enough to count as an enter.
  EXPECT_EQ(heard->count("triggerEnter Wall"), 1);
  EXPECT_EQ(heard->count("triggerEnter Walker"), 1);
}

TEST_F(PhysicsTest, ParticleCollisionsAreReportedOncePerSystemPerFrame) {
  SceneObject& fire = world().create("Fire");
  SceneObject& enemy = world().create("Enemy");
  SceneObject& other = world().create("Other");
  auto* fireHeard = fire.addComponent<Recorder>();
  auto* enemyHeard = enemy.addComponent<Recorder>();
  physics().reportParticleCollision(fire, enemy);
  physics().reportParticleCollision(fire, other);
  // A repeat within the frame is dropped. Fire hears only of Enemy, the first it hit, and not of
  // Other. The lines are there without a step, so the calls deliver at once.
  physics().reportParticleCollision(fire, enemy);
  EXPECT_EQ(enemyHeard->heard, std::vector<std::string>{"particle Fire"});
  EXPECT_EQ(fireHeard->heard, std::vector<std::string>{"particle Enemy"});
  // Starts a new frame, after which the same pair is reported again.
  step();
  physics().reportParticleCollision(fire, enemy);
  EXPECT_EQ(enemyHeard->count("particle Fire"), 2);
}

}  // namespace
}  // namespace physics_test
