/*
 * Drives the Scheduler's delayed calls, repeating calls and per-tick updates with chosen time
 * steps and checks when, how often and in what order they fire. Tick takes the scaled time first
 * and the unscaled time second, and each entry follows one of the two. Entries may belong to a
 * Lifetime, and an empty owner leaves them free of one. The last tests run the same entries inside
 * a World, where Step supplies both times and fixes the place of the timers in the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  Scheduler scheduler;
  std::unique_ptr<Lifetime> owner = std::make_unique<Lifetime>();
  std::vector<std::string> journal;

  // The returned callable holds the fixture pointer and its own copy of the text, so it may be
  // stored in the scheduler after the argument is gone.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  void TickTimes(int n, double dt) {
    for (int i = 0; i < n; ++i) scheduler.Tick(dt, dt);
  }
};

// The delay is compared with the summed ticks: 1.0 in steps of 0.3 fires on the fourth, at 1.2.
// Zero and negative delays fire on the first tick, not inside Invoke.
TEST_F(SchedulerTest, DelayedCallFiresOnceOnTheTickThatReachesItsDelay) {
  struct Case {
    double delay, dt;
    int firingTick;  // 1-based
  };
  for (Case c : {Case{0.05, 1.0 / 60, 3}, Case{0, 0.1, 1}, Case{-1, 0.1, 1}, Case{1.0, 0.3, 4},
                 Case{0.5, 0.5, 1}, Case{0.1, 1.0 / 30, 3}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
    Scheduler s;
    int fired = 0, firedAt = 0;
    s.Invoke({}, c.delay, [&] { ++fired; });
    // Ten ticks run well past each delay, so a call that wrongly fired twice would show in the
    // count.
    for (int tick = 1; tick <= 10; ++tick) {
      s.Tick(c.dt, c.dt);
      if (fired && !firedAt) firedAt = tick;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, c.firingTick);
    EXPECT_EQ(s.Count(), 0u);
  }
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsPhaseAcrossLongAndShortTicks) {
  // First at 0.5, then every 1.0: 0.5, 1.5, 2.5, 3.5, ...
  struct Step {
    double dt;
    int totalFirings;
  };
  int fired = 0;
  scheduler.InvokeRepeating(owner->Ref(), 0.5, 1.0, [&] { ++fired; });
  double t = 0;
  // The running times are 0.4, 0.5, 1.4, 1.5, 3.5, 4.45, 4.5 and 7.5. The 2.0 tick covers the
  // firings at 2.5 and 3.5, and the 0.95 tick stops just short of 4.5, so the phase depends on
  // total time and not on tick length.
  for (Step s : {Step{0.4, 0}, Step{0.1, 1}, Step{0.9, 1}, Step{0.1, 2}, Step{2.0, 4},
                 Step{0.95, 4}, Step{0.05, 5}, Step{3.0, 8}}) {
    scheduler.Tick(s.dt, s.dt);
    t += s.dt;
    EXPECT_EQ(fired, s.totalFirings) << "at t=" << t;
  }
}

TEST_F(SchedulerTest, RepeatingCallWithoutIntervalFiresOncePerTick) {
  int fired = 0;
  // With no interval, catching up on elapsed time would have no end, so the rule is one firing per
  // tick however long the tick is.
  scheduler.InvokeRepeating({}, 0, 0, [&] { ++fired; });
  TickTimes(5, 0.5);
  EXPECT_EQ(fired, 5);
}

TEST_F(SchedulerTest, EntriesRunInInsertionOrderAndAdditionsWaitForTheNextTick) {
  scheduler.Invoke({}, 0, Note("a"));
  scheduler.OnUpdate({}, [this](double) {
    journal.push_back("u");
    // The size is 2 only in the first tick, where "a" comes before "u"; after the clear below "u"
    // makes it 1, so the extra call is added once.
    if (journal.size() == 2) scheduler.Invoke({}, 0, Note("added-in-tick"));
  });
  scheduler.InvokeRepeating({}, 0, 0.0, Note("r"));
  scheduler.Invoke({}, 0, Note("b"));
  scheduler.Tick(0.1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "u", "r", "b"}));
  scheduler.Invoke({}, 0, Note("added-between"));
  journal.clear();
  scheduler.Tick(0.1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"u", "r", "added-in-tick", "added-between"}));
}

TEST_F(SchedulerTest, CancelStopsAnEntryEvenLaterInTheSamePass) {
  Scheduler::Handle later;
  Scheduler::Handle self;
  // The callback captures the handle by reference because the entry it cancels is created on the
  // next line. Cancel returns true here as that entry is still waiting in the same pass.
  scheduler.Invoke({}, 0, [&] { EXPECT_TRUE(scheduler.Cancel(later)); });
  later = scheduler.Invoke({}, 0, Note("later"));
  self = scheduler.InvokeRepeating({}, 0, 0.1, [&] {
    journal.push_back("self");
    scheduler.Cancel(self);
  });
  TickTimes(3, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"self"}));
  // Cancelling again, or with a default handle, reports false and does no harm.
  EXPECT_FALSE(scheduler.Cancel(later));
  EXPECT_FALSE(scheduler.IsActive(self));
  EXPECT_FALSE(scheduler.Cancel(Scheduler::Handle{}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(SchedulerTest, EntriesOfAGoneOwnerStopSilently) {
  Lifetime other;
  int mine = 0, theirs = 0;
  auto update = scheduler.OnUpdate(owner->Ref(), [&](double) { ++mine; });
  scheduler.InvokeRepeating(owner->Ref(), 0.1, 0.1, [&] { ++mine; });
  scheduler.Invoke(owner->Ref(), 1.0, [&] { ++mine; });
  scheduler.OnUpdate(other.Ref(), [&](double) { ++theirs; });
  scheduler.Tick(0.1, 0.1);
  // The update and the repeating call each ran once; the one-shot at 1.0 is still pending when the
  // owner goes.
  EXPECT_EQ(mine, 2);
  EXPECT_TRUE(scheduler.IsActive(update));
  owner.reset();
  TickTimes(20, 0.1);
  EXPECT_EQ(mine, 2);
  EXPECT_EQ(theirs, 21);
  EXPECT_FALSE(scheduler.IsActive(update));
  EXPECT_EQ(scheduler.Count(), 1u);
}

TEST_F(SchedulerTest, OwnerEndedByItsOwnCallbackStopsTheRestOfItsFirings) {
  int fired = 0;
  scheduler.InvokeRepeating(owner->Ref(), 0.1, 0.1, [&] {
    ++fired;
    // The owner has to be checked again between two firings of one tick, not only before the
    // first.
    owner->End();
  });
  scheduler.Tick(1.0, 1.0);  // covers ten firings, but the first one ends the owner
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CancelInvokesTouchesOnlyThatOwnersCalls) {
  Lifetime other;
  int mine = 0, theirs = 0;
  scheduler.OnUpdate(owner->Ref(), [&](double) { ++mine; });
  scheduler.Invoke(owner->Ref(), 0.5, [&] { ++mine; });
  scheduler.InvokeRepeating(other.Ref(), 0, 0.1, [&] { ++theirs; });
  // Both the update and the delayed call count, so this covers more than Invoke entries. The
  // second call finds nothing left and returns 0.
  EXPECT_EQ(scheduler.CancelInvokes(owner->Ref()), 2);
  EXPECT_EQ(scheduler.CancelInvokes(owner->Ref()), 0);
  TickTimes(3, 0.2);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 7);  // at 0, 0.1, ..., 0.6
}

TEST_F(SchedulerTest, ScaledAndUnscaledClocks) {
  double scaledSum = 0, unscaledSum = 0;
  int scaledCalls = 0, unscaledCalls = 0;
  scheduler.OnUpdate({}, [&](double dt) { scaledSum += dt; });
  scheduler.OnUpdate(
      {}, [&](double dt) { unscaledSum += dt; }, TimeMode::Unscaled);
  scheduler.Invoke({}, 0.25, [&] { ++scaledCalls; });
  scheduler.Invoke(
      {}, 0.25, [&] { ++unscaledCalls; }, TimeMode::Unscaled);
  for (int i = 0; i < 3; ++i) scheduler.Tick(0, 0.1);  // time scale 0: the game is paused
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(unscaledCalls, 1);
  EXPECT_DOUBLE_EQ(scaledSum, 0);
  // Three additions of 0.1 do not give exactly 0.3 in binary, hence the tolerance.
  EXPECT_NEAR(unscaledSum, 0.3, 1e-12);
  scheduler.Tick(0.5, 0.25);
  EXPECT_EQ(scaledCalls, 1);
  EXPECT_DOUBLE_EQ(scaledSum, 0.5);
}

TEST(SchedulerInWorld, TimersOfADestroyedNodeStopAndRunAfterUpdates) {
  World world;
  Node* node = world.CreateNode("Timer");
  std::vector<std::string> journal;
  world.scheduler().InvokeRepeating(node->Life(), 0.1, 0.1, [&] { journal.push_back("tick"); });
  // The two phase callbacks act as markers on either side of the timers: late updates come first,
  // then timers, then tweens.
  world.SetPhase(World::Phase::LateUpdate, [&](double, double) { journal.push_back("late"); });
  world.SetPhase(World::Phase::Tweens, [&](double, double) { journal.push_back("tweens"); });
  world.Step(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"late", "tick", "tweens"}));
  node->Destroy();
  world.Step(0.1);  // still alive during the frame it was destroyed in
  journal.clear();
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"late", "tweens", "late", "tweens"}));
  EXPECT_EQ(world.scheduler().Count(), 0u);
}

TEST(SchedulerInWorld, TimeScaleReachesScaledEntriesOnly) {
  World world;
  world.SetTimeScale(0);
  int scaled = 0, unscaled = 0;
  world.scheduler().Invoke({}, 0.2, [&] { ++scaled; });
  world.scheduler().Invoke(
      {}, 0.2, [&] { ++unscaled; }, TimeMode::Unscaled);
  world.Step(0.25);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  world.SetTimeScale(2);
  // With a scale of 2 this step counts as 0.2 scaled seconds, exactly the delay, as the earlier
  // step added none.
  world.Step(0.1);
  EXPECT_EQ(scaled, 1);
}

}  // namespace
}  // namespace bs
