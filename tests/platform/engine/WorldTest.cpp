/*
 * Drives a real World through node creation, activation, stepping and destruction, and checks
 * which component hooks run and in what order. Probe appends each hook it receives to a journal
 * owned by the fixture, so a single list shows the order across components and nodes. A test can
 * make a probe act from inside Awake or Update through its callbacks, then calls Step or
 * FlushDestroys and reads the journal. Where the sequence matters the whole journal is compared,
 * so an extra hook fails the test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace bs {
namespace {

// Records every hook into a shared journal as "<tag>.<Hook>".
class Probe : public Component {
 public:
  Probe(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}
  // Optional, and run after the hook is logged, so whatever it triggers appears in the journal
  // behind the Update that caused it.
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onAwake;

 protected:
  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { journal_->push_back(tag_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

class WorldTest : public ::testing::Test {
 protected:
  using Journal = std::vector<std::string>;
  Journal journal;  // declared first: the world's teardown still writes to it
  World world;
  Probe* AddProbe(Node* node, std::string tag) { return node->AddComponent<Probe>(&journal, tag); }
};

TEST_F(WorldTest, ActiveNodeRunsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
  Node* n = world.CreateNode("A");
  AddProbe(n, "a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  world.Step(1.0 / 60);
  // A second frame adds another Update but no second Start.
  world.Step(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(WorldTest, InactiveNodeDefersAwakeUntilActivated) {
  Node* n = world.CreateNode("A");
  n->SetActive(false);
  AddProbe(n, "a");
  world.Step(0.1);
  EXPECT_TRUE(journal.empty());
  // Awake comes once, at the first activation; switching off and on again gives only OnDisable and
  // OnEnable. Start is absent because no frame is stepped after this point.
  n->SetActive(true);
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(WorldTest, TreeBuiltInStagingAwakesWithAllChildrenPresent) {
  Node* top = world.CreateNode("Top", world.staging());
  Node* child = top->CreateChild("Child");
  bool sawChild = false;
  // Find runs inside Awake itself, so it shows what the component can reach at that moment and not
  // after the move has finished.
  AddProbe(top, "top")->onAwake = [&](Probe& p) { sawChild = p.node()->Find("Child") != nullptr; };
  AddProbe(child, "child");
  EXPECT_TRUE(journal.empty());
  top->SetParent(world.root());
  EXPECT_TRUE(sawChild);
  EXPECT_EQ(journal, (Journal{"top.Awake", "top.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(WorldTest, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
  Node* n = world.CreateNode("A");
  n->SetActive(false);
  Probe* p = AddProbe(n, "a");
  p->SetEnabled(false);
  n->SetActive(true);
  world.Step(0.1);
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  // Start was held back together with OnEnable, and comes in the first frame after enabling.
  p->SetEnabled(true);
  world.Step(0.1);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Node* parent = world.CreateNode("P");
  Node* child = parent->CreateChild("C");
  AddProbe(parent, "p");
  AddProbe(child, "c")->onUpdate = [&](Probe&) { parent->Destroy(); };
  NodeRef ref(child);
  world.Step(0.1);  // c's Update destroys its parent; both go at the end of this frame
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.Find("P"), nullptr);
  // OnDisable goes from parent to child, OnDestroy from child to parent. Start and Update run
  // component by component: p has had both before c gets its Start.
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start",
                              "p.Update", "c.Start", "c.Update", "p.OnDisable", "c.OnDisable",
                              "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(WorldTest, NeverActiveNodeIsDestroyedWithoutHooks) {
  Node* n = world.CreateNode("A");
  n->SetActive(false);
  AddProbe(n, "a");
  n->Destroy();
  // Carries out the pending destroy without stepping a frame, so no Start or Update could be the
  // reason for a journal entry.
  world.FlushDestroys();
  EXPECT_TRUE(journal.empty());
}

TEST_F(WorldTest, ComponentAddedDuringUpdateWaitsForTheNextFrame) {
  Node* n = world.CreateNode("A");
  bool added = false;
  AddProbe(n, "a")->onUpdate = [&](Probe& p) {
    // Without the guard the second frame would add a third probe and its hooks would show up in
    // the journal.
    if (!added) {
      added = true;
      p.node()->AddComponent<Probe>(&journal, "b");
    }
  };
  world.Step(0.1);
  world.Step(0.1);
  // b wakes at once, inside a's first Update, but has its Start and first Update in the second
  // frame.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake",
                              "b.OnEnable", "a.Update", "b.Start", "b.Update"}));
}

TEST_F(WorldTest, ComponentDestroyedByAnEarlierOneIsNotUpdatedAgain) {
  Node* n = world.CreateNode("A");
  Probe* second = nullptr;
  // Destroyed once: the component is gone after the first frame.
  AddProbe(n, "a")->onUpdate = [&](Probe&) {
    if (second) second->Destroy();
    // The pointer is dropped because the component is gone by the second frame, when this callback
    // runs again.
    second = nullptr;
  };
  second = AddProbe(n, "b");
  world.Step(0.1);
  world.Step(0.1);
  // b is destroyed before its turn in the first frame, so it gets OnDisable and OnDestroy without
  // ever having had Start or Update.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                              "a.Update", "b.OnDisable", "b.OnDestroy", "a.Update"}));
  EXPECT_EQ(n->GetComponent<Probe>()->Life().Alive(), true);
  EXPECT_EQ(n->components().size(), 1u);
}

TEST_F(WorldTest, LivenessEndsWithTheNode) {
  Node* n = world.CreateNode("A");
  Probe* p = AddProbe(n, "a");
  LifetimeRef nodeLife = n->Life(), compLife = p->Life();
  n->Destroy();
  EXPECT_TRUE(nodeLife.Alive());  // still alive until the frame ends
  world.Step(0.1);
  EXPECT_FALSE(nodeLife.Alive());
  EXPECT_FALSE(compLife.Alive());
}

TEST_F(WorldTest, ClearTearsDownEverySceneNode) {
  AddProbe(world.CreateNode("A"), "a");
  // A node in staging is never activated, so b leaves no trace in the journal even when it is
  // cleared.
  AddProbe(world.CreateNode("B", world.staging()), "b");
  world.Clear();
  EXPECT_EQ(world.Find("A"), nullptr);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_NE(world.staging(), nullptr);
}

TEST_F(WorldTest, PhasesRunInFrameOrderWithScaledTime) {
  Node* n = world.CreateNode("A");
  AddProbe(n, "update");
  std::vector<std::pair<std::string, double>> seen;
  auto phase = [&](const char* tag) {
    return [&seen, tag](double scaled, double) { seen.emplace_back(tag, scaled); };
  };
  // Registered out of order on purpose: the sequence checked below must come from the world, not
  // from the order of these calls.
  world.SetPhase(World::Phase::Physics, phase("physics"));
  world.SetPhase(World::Phase::Input, phase("input"));
  world.SetPhase(World::Phase::Tweens, phase("tweens"));
  world.SetPhase(World::Phase::Timers, phase("timers"));
  world.SetTimeScale(0.5f);
  world.Step(0.2);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].first, "input");
  EXPECT_EQ(seen[1].first, "timers");
  EXPECT_EQ(seen[2].first, "tweens");
  EXPECT_EQ(seen[3].first, "physics");
  // A step of 0.2 at a time scale of 0.5 hands the phase 0.1.
  EXPECT_DOUBLE_EQ(seen[0].second, 0.1);
  EXPECT_EQ(journal.back(), "update.Update");
}

}  // namespace
}  // namespace bs
