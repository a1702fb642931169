/*
 * Pins down when the engine calls component hooks and what the world allows while they run.
 * Recorder components append to one shared trace, and the tests clear it, step some frames and
 * compare the exact order. Frames last 1/60 s against a fixed step of 0.02 s, so the number of
 * frames already run decides whether a fixed hook shows up. The last tests cover delayed
 * destruction, reparenting and copying, where state is compared instead of the trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

std::vector<std::string> gTrace;

// Records every hook it receives as "name:hook".
class Recorder : public Component {
 public:
  std::string label = "r";
  void awake() override { gTrace.push_back(label + ":awake"); }
  void onEnable() override { gTrace.push_back(label + ":enable"); }
  void onDisable() override { gTrace.push_back(label + ":disable"); }
  void start() override { gTrace.push_back(label + ":start"); }
  void update() override { gTrace.push_back(label + ":update"); }
  void lateUpdate() override { gTrace.push_back(label + ":late"); }
  void fixedUpdate() override { gTrace.push_back(label + ":fixed"); }
  void onDestroy() override { gTrace.push_back(label + ":destroy"); }
  void ping() { gTrace.push_back(label + ":ping"); }
  // The op makes ping callable by name, which is how invoke("ping", 0) reaches it.
  static void reflect(TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label).op("ping", &Recorder::ping);
  }
};

class OnlyUpdate : public Component {
 public:
  void update() override {}
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace.clear(); }
  // On an active object addComponent already runs awake and onEnable, so those two are traced
  // under the default label. On an inactive one they come later and carry the label given here.
  Recorder& add(SceneObject& o, const std::string& label) {
    auto* r = o.addComponent<Recorder>();
    r->label = label;
    return *r;
  }
  TestEngine engine{{.withSubsystems = false}};
};

TEST_F(LifecycleTest, FrameOrderIsFixedUpdateThenInvokesThenLate) {
  SceneObject& o = engine.world().create("o");
  Recorder& r = add(o, "a");
  gTrace.clear();  // awake/enable ran with label "r" before the label was set
  r.invoke("ping", 0);
  // 1/60 s frames with a 0.02 s fixed step: the first frame has no fixed step.
  engine.step(2);
  // With no delay the invoke runs in the same frame, between update and late. After the second
  // frame 2/60 = 0.033 s have built up, enough for one fixed step.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"a:start", "a:update", "a:ping", "a:late", "a:fixed",
                                              "a:update", "a:late"}));
}

TEST_F(LifecycleTest, HookMaskFollowsOverrides) {
  EXPECT_EQ(typeInfo<OnlyUpdate>().hookMask, static_cast<uint32_t>(kHookUpdate));
  // Recorder overrides eight hooks, but the mask holds just the three that run frame after frame.
  EXPECT_EQ(typeInfo<Recorder>().hookMask,
            static_cast<uint32_t>(kHookUpdate | kHookLateUpdate | kHookFixedUpdate));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  SceneObject& parent = engine.world().create("p");
  // An inactive parent makes the child inactive too, so adding the recorder traces nothing yet.
  parent.setActive(false);
  SceneObject& child = engine.world().create("c", &parent);
  add(child, "c");
  EXPECT_TRUE(gTrace.empty());
  parent.setActive(true);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"c:awake", "c:enable"}));
  gTrace.clear();
  parent.setActive(false);
  // The component is now off by itself, so waking the parent again brings neither an enable nor a
  // second awake.
  child.getComponent<Recorder>()->setEnabled(false);  // already inactive: no second disable
  parent.setActive(true);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
  struct Spawner : Component {
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      auto* r = engine().world().create("spawned").addComponent<Recorder>();
      r->label = "s";
    }
  };
  engine.world().create("spawner").addComponent<Spawner>();
  engine.step(1);
  // Awake and enable run inside addComponent, before the label becomes "s"; start is left for the
  // next frame.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"r:awake", "r:enable"}));
  gTrace.clear();
  engine.step(1);
  ASSERT_GE(gTrace.size(), 3u);
  EXPECT_EQ(gTrace[0], "s:start");
  // Entry 1 is skipped here: the second frame has a fixed step, which falls between start and
  // update.
  EXPECT_EQ(gTrace[2], "s:update");
}

TEST_F(LifecycleTest, DeferredDestroyTakesEffectAtEndOfFrame) {
  SceneObject& o = engine.world().create("o");
  SceneObject& child = engine.world().create("child", &o);
  add(child, "c");
  Ref<SceneObject> ref(&o), childRef(&child);
  engine.step(2);
  gTrace.clear();
  engine.world().destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  engine.step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // The child goes with its parent, after a full last frame of hooks. By the third frame 3/60 =
  // 0.05 s have passed, so the second fixed step is due, hence c:fixed.
  EXPECT_EQ(gTrace,
            (std::vector<std::string>{"c:fixed", "c:update", "c:late", "c:disable", "c:destroy"}));
}

TEST_F(LifecycleTest, AReferenceToADestroyedObjectStaysNoneWhenItsSlotIsReused) {
  SceneObject& gone = engine.world().create("gone");
  Ref<SceneObject> ref(&gone);
  // Copied while the object still lives, to compare with the slot its successor gets.
  const HandleId old = ref.id();
  engine.world().destroyImmediate(gone);
  SceneObject& next = engine.world().create("next");
  ASSERT_EQ(next.handleId().index, old.index) << "the freed slot is taken again";
  // The index now belongs to "next", so a reference that went by index alone would find the wrong
  // object.
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<SceneObject>(&next).get(), &next);
}

TEST_F(LifecycleTest, AComponentEnabledDuringAPassWaitsForTheNextFrame) {
  struct Enabler : Component {
    Component* target = nullptr;
    void update() override {
      if (target && !target->enabled()) target->setEnabled(true);
    }
  };
  auto* enabler = engine.world().create("first").addComponent<Enabler>();
  Recorder& later = add(engine.world().create("later"), "later");
  engine.step(1);  // both started
  later.setEnabled(false);
  enabler->target = &later;
  gTrace.clear();
  engine.step(1);
  // The fixed pass was over before the component was enabled, so it has no fixed entry either.
  // Late comes after the update pass and does run, and start is not repeated.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"later:enable", "later:late"}))
      << "enabled during the update pass: no update until the next frame";
  gTrace.clear();
  engine.step(1);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"later:fixed", "later:update", "later:late"}));
}

TEST_F(LifecycleTest, NoDestroyingAtOnceOrReparentingFromInsideTheObjectsOwnHook) {
  struct Meddler : Component {
    std::function<void(Meddler&)> act;
    void update() override {
      // The exchange empties act before the call, so each action runs once, and the function stays
      // alive in a temporary while it runs.
      if (act) std::exchange(act, nullptr)(*this);
    }
  };
  World& world = engine.world();
  SceneObject& parent = world.create("Parent");
  SceneObject& self = world.create("Self", &parent);
  SceneObject& other = world.create("Other");
  auto* meddler = self.addComponent<Meddler>();
  engine.step(1);
  // Runs one action from inside Self's update by stepping a single frame, then returns to the test
  // to look at the outcome.
  auto during = [&](std::function<void(Meddler&)> act) {
    meddler->act = std::move(act);
    engine.step(1);
  };

  during([&](Meddler&) { world.destroyImmediate(self); });
  // Destroying the parent would take Self with it while its hook runs, so it is refused in the
  // same way.
  during([&](Meddler&) { world.destroyImmediate(parent); });
  ASSERT_NE(world.findPath("Parent/Self"), nullptr) << "refused: the hook was still running";
  EXPECT_GE(log().find("Self: cannot be destroyed at once from inside a hook of Parent/Self"), 0);
  EXPECT_GE(log().find("Parent: cannot be destroyed at once from inside a hook of Parent/Self"), 0);

  during([&](Meddler& m) { m.transform().setParent(&other.transform()); });
  EXPECT_EQ(self.parent(), &parent);
  EXPECT_GE(log().find("Parent/Self: its parent cannot change from inside its own hook pass"), 0);

  // Other objects may be moved and destroyed from the hook.
  SceneObject& doomed = world.create("Doomed");
  during([&](Meddler&) {
    // Other stays below Parent from here on, which is why the last lookup uses Parent/Other/Dying.
    other.transform().setParent(&parent.transform());
    world.destroyImmediate(doomed);
  });
  EXPECT_EQ(other.parent(), &parent);
  EXPECT_EQ(world.findPath("Doomed"), nullptr);

  // Nor while it is being destroyed.
  struct Clinger : Component {
    SceneObject* refuge = nullptr;
    void onDestroy() override { transform().setParent(&refuge->transform()); }
  };
  SceneObject& dying = world.create("Dying");
  dying.addComponent<Clinger>()->refuge = &other;
  world.destroy(dying);
  // The destruction happens at the end of this frame and calls onDestroy, which tries to move the
  // object to the refuge. If that worked, the object would turn up below Other.
  engine.step(1);
  EXPECT_EQ(world.findPath("Dying"), nullptr);
  EXPECT_EQ(world.findPath("Parent/Other/Dying"), nullptr);
  EXPECT_GE(log().find("Dying: its parent cannot change from inside its own destruction"), 0);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  Ref<SceneObject> ref(&engine.world().create("o"));
  engine.world().destroy(*ref, 0.5f);
  engine->clock().setTimeScale(0);
  // At time scale 0 the 0.5 s delay does not run down, however long the engine advances.
  engine.advance(2.0);
  EXPECT_TRUE(ref);
  engine->clock().setTimeScale(1);
  // 0.45 s is short of the delay and 0.55 s is past it, so the moment is pinned to within 0.1 s.
  engine.advance(0.45);
  EXPECT_TRUE(ref);
  engine.advance(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ReparentingKeepsOrDropsWorldPlacement) {
  SceneObject& a = engine.world().create("a");
  SceneObject& b = engine.world().create("b");
  a.transform().setPosition({10, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  b.transform().setPosition({10, 0, 5});
  b.transform().setParent(&a.transform(), true);
  EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(10, 0, 5)), 0, 1e-4);
  // With a yaw of 90 the local x axis of a points along world -z, so the world offset (0, 0, 5)
  // becomes (-5, 0, 0).
  EXPECT_NEAR(glm::distance(b.transform().localPosition(), Vec3(-5, 0, 0)), 0, 1e-4);
  SceneObject& c = engine.world().create("c");
  c.transform().setLocalPosition({0, 0, 1});
  c.transform().setParent(&a.transform(), false);
  // Without keeping the placement, local (0, 0, 1) is read in a's frame, where forward is world
  // +x: 10 + 1 = 11.
  EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(11, 0, 0)), 0, 1e-4);
  EXPECT_EQ(engine.world().findPath("a/c"), &c);
  EXPECT_EQ(engine.world().roots().size(), 1u);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  struct Holder : Component {
    Ref<SceneObject> target;
    float speed = 1;
    static void reflect(TypeBuilder<Holder>& t) {
      t.field("target", &Holder::target).field("speed", &Holder::speed);
    }
  };
  SceneObject& tmpl = engine.world().create("tmpl");
  SceneObject& inner = engine.world().create("inner", &tmpl);
  SceneObject& outside = engine.world().create("outside");
  auto* h = tmpl.addComponent<Holder>();
  // One reference points into the copied tree and must follow to the copy's own child; the one in
  // inner points outside and must stay as it is.
  h->target = &inner;
  h->speed = 7;
  auto* h2 = inner.addComponent<Holder>();
  h2->target = &outside;
  SceneObject& copy = engine.world().instantiate(tmpl);
  auto* ch = copy.getComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->speed, 7);
  EXPECT_EQ(ch->target.get(),
            copy.transform().child(0) ? &copy.transform().child(0)->object() : nullptr);
  EXPECT_EQ(copy.transform().child(0)->object().getComponent<Holder>()->target.get(), &outside);
}

}  // namespace
