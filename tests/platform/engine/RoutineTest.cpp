/*
 * Runs small coroutines under a Scheduler whose clock the tests move by hand, and compares what
 * they leave behind with the expected result. Each coroutine writes through raw pointers into a
 * journal, counter or flag owned by the test, so those must outlive its last resume. StartRoutine
 * runs the body at once up to its first real wait, and later Tick calls resume it. Waiting time
 * left over passes to the next wait on the same clock, which is what many of the expected numbers
 * rest on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

using Journal = std::vector<std::string>;

// Sets a flag when the routine frame that holds it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

Routine Steps(Journal* j) {
  j->push_back("start");
  co_await Wait(0.5);
  j->push_back("after 0.5");
  co_await Wait(0.25);
  j->push_back("after 0.75");
}

// Has no end of its own, so it stops only through its owner, a cancel or the scheduler. After a
// total time T the count is the number of whole steps in T.
Routine Counter(int* count, double step) {
  for (;;) {
    co_await Wait(step);
    ++*count;
  }
}

Routine FrameByFrame(Journal* j) {
  j->push_back("a");
  co_await NextFrame();
  j->push_back("b");
  co_await NextFrame();
  j->push_back("c");
}

// The second predicate keeps the pointer and reads the flag at each check, so the test can flip
// its own variable while the routine is suspended.
Routine Until(Journal* j, const bool* flag) {
  co_await WaitUntil([] { return true; });  // already true: does not suspend
  j->push_back("first");
  co_await WaitUntil([flag] { return *flag; });
  j->push_back("second");
}

// The two waits have equal length but use different clocks, so a test can feed one clock and see
// that the other wait stays untouched.
Routine Realtime(int* scaled, int* realtime) {
  co_await WaitRealtime(0.3);
  ++*realtime;
  co_await Wait(0.3);
  ++*scaled;
}

Routine Child(Journal* j, double wait) {
  j->push_back("child start");
  co_await Wait(wait);
  j->push_back("child end");
}

Routine Parent(Journal* j) {
  j->push_back("parent start");
  co_await Child(j, 0.3);
  j->push_back("parent after child");
  co_await Wait(0.2);  // the child's leftover counts here
  j->push_back("parent end");
}

Routine Grandparent(Journal* j) {
  co_await Parent(j);
  co_await Routine{};  // an empty routine finishes at once
  j->push_back("grandparent end");
}

Routine Guarded(bool* destroyed, int* resumed) {
  // The guard lives in the coroutine frame, and the endless loop offers no normal exit, so the
  // flag can turn true only when a suspended frame is destroyed.
  FrameGuard guard{destroyed};
  for (;;) {
    co_await Wait(0.1);
    ++*resumed;
  }
}

// Here the guard sits in the outer frame while the inner Counter is the one waiting, so the flag
// tells whether the awaiting frame is freed too.
Routine GuardedChild(bool* childDestroyed, int* resumed) {
  FrameGuard guard{childDestroyed};
  co_await Counter(resumed, 0.1);
}

Routine Throws(Journal* j) {
  co_await Wait(0.1);
  j->push_back("before throw");
  throw std::runtime_error("broken");
}

Routine Catches(Journal* j) {
  try {
    co_await Throws(j);
  } catch (const std::runtime_error& e) {
    j->push_back(std::string("caught ") + e.what());
  }
}

// Takes the address of the handle because its value exists only after StartRoutine returns. The
// first wait must come before the handle is read, since the body already runs inside StartRoutine.
Routine StopsItself(Scheduler* s, const Scheduler::Handle* self, int* resumed) {
  co_await Wait(0.1);
  ++*resumed;
  s->Cancel(*self);
  co_await Wait(0.1);
  ++*resumed;
}

class RoutineTest : public ::testing::Test {
 protected:
  Scheduler scheduler;
  // Held by pointer so that a test can destroy the owner in mid-run with reset().
  std::unique_ptr<Lifetime> owner = std::make_unique<Lifetime>();
  Journal journal;
  void TickTimes(int n, double dt) {
    for (int i = 0; i < n; ++i) scheduler.Tick(dt, dt);
  }
};

// Two ticks of 0.2 make 0.4, short of the 0.5 wait; the next 0.1 reaches it exactly. A further
// 0.25 ends the second wait and the routine, and its handle turns inactive in that same tick.
TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenByAccumulatedTime) {
  auto handle = scheduler.StartRoutine(owner->Ref(), Steps(&journal));
  EXPECT_EQ(journal, (Journal{"start"}));
  TickTimes(2, 0.2);
  EXPECT_EQ(journal.size(), 1u);
  scheduler.Tick(0.1, 0.1);
  EXPECT_EQ(journal, (Journal{"start", "after 0.5"}));
  EXPECT_TRUE(scheduler.IsActive(handle));
  scheduler.Tick(0.25, 0.25);
  EXPECT_EQ(journal, (Journal{"start", "after 0.5", "after 0.75"}));
  EXPECT_FALSE(scheduler.IsActive(handle));
}

// One tick may resume the routine several times: two ticks of 0.25 hold five steps of 0.1. Three
// of the four totals land on a whole multiple of the step, so rounding in the summed doubles must
// not lose the last resume.
TEST_F(RoutineTest, ConsecutiveWaitsAddUpExactly) {
  struct Case {
    double step, dt;
    int ticks, expected;
  };
  for (Case c : {Case{0.1, 0.25, 2, 5}, Case{0.05, 1.0 / 60, 60, 20}, Case{0.3, 1.0, 3, 10},
                 Case{1.0, 0.1, 25, 2}}) {
    SCOPED_TRACE(testing::Message() << "wait " << c.step << " dt " << c.dt);
    Scheduler s;
    int count = 0;
    s.StartRoutine({}, Counter(&count, c.step));
    for (int i = 0; i < c.ticks; ++i) s.Tick(c.dt, c.dt);
    EXPECT_EQ(count, c.expected);
  }
}

TEST_F(RoutineTest, NextFrameWaitsForTheFollowingFrame) {
  // Started inside a frame, before that frame's tick: the tick of the same frame does not count.
  scheduler.BeginFrame();
  scheduler.StartRoutine({}, FrameByFrame(&journal));
  scheduler.Tick(0.1, 0.1);
  EXPECT_EQ(journal, (Journal{"a"}));
  scheduler.BeginFrame();
  scheduler.Tick(0.1, 0.1);
  EXPECT_EQ(journal, (Journal{"a", "b"}));
  // Without frame marks each tick is a frame.
  scheduler.Tick(0, 0);
  // A tick of zero length is enough, because NextFrame counts frames and not seconds.
  EXPECT_EQ(journal, (Journal{"a", "b", "c"}));
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenEveryTick) {
  bool flag = false;
  scheduler.StartRoutine({}, Until(&journal, &flag));
  EXPECT_EQ(journal, (Journal{"first"}));
  TickTimes(3, 0.1);
  EXPECT_EQ(journal, (Journal{"first"}));
  flag = true;
  // The predicate is checked even though no time passes in this tick.
  scheduler.Tick(0, 0);
  EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST_F(RoutineTest, RealtimeWaitRunsWhileGameTimeStands) {
  int scaled = 0, realtime = 0;
  scheduler.StartRoutine({}, Realtime(&scaled, &realtime));
  // The realtime wait ends in the third tick, and the later ticks add realtime only, so the scaled
  // wait has made no progress by the end of the loop.
  for (int i = 0; i < 5; ++i) scheduler.Tick(0, 0.1);
  EXPECT_EQ(realtime, 1);
  EXPECT_EQ(scaled, 0);  // the realtime leftover does not shorten a scaled wait
  scheduler.Tick(0.3, 0.3);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndAndHandOnTheirLeftover) {
  scheduler.StartRoutine(owner->Ref(), Grandparent(&journal));
  // Starting the outermost routine runs straight down through both nested awaits to the child's
  // first wait.
  EXPECT_EQ(journal, (Journal{"parent start", "child start"}));
  scheduler.Tick(0.25, 0.25);
  EXPECT_EQ(journal.size(), 2u);
  scheduler.Tick(0.25, 0.25);  // 0.5: child done at 0.3, parent's 0.2 is covered exactly
  EXPECT_EQ(journal, (Journal{"parent start", "child start", "child end", "parent after child",
                              "parent end", "grandparent end"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, GoneOwnerStopsTheRoutineAndFreesItsFrames) {
  bool destroyed = false, childDestroyed = false;
  int resumed = 0, childResumed = 0;
  scheduler.StartRoutine(owner->Ref(), Guarded(&destroyed, &resumed));
  scheduler.StartRoutine(owner->Ref(), GuardedChild(&childDestroyed, &childResumed));
  scheduler.Tick(0.1, 0.1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(childResumed, 1);
  // The flags are locals while the scheduler belongs to the fixture and outlives them, so the
  // frames must be gone before the test returns or a guard would write to a dead variable.
  owner.reset();
  TickTimes(5, 0.1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(childResumed, 1);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(childDestroyed);
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, StopRoutinesLeavesOtherOwnersAndInvokes) {
  Lifetime other;
  int mine = 0, theirs = 0, invoked = 0;
  scheduler.StartRoutine(owner->Ref(), Counter(&mine, 0.1));
  scheduler.StartRoutine(other.Ref(), Counter(&theirs, 0.1));
  scheduler.InvokeRepeating(owner->Ref(), 0.1, 0.1, [&] { ++invoked; });
  // The result counts the stopped routines. The repeating call has the same owner but is not a
  // routine, so it still fires at 0.1, 0.2 and 0.3.
  EXPECT_EQ(scheduler.StopRoutines(owner->Ref()), 1);
  TickTimes(3, 0.1);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 3);
  EXPECT_EQ(invoked, 3);
}

TEST_F(RoutineTest, ARoutineMayCancelItself) {
  int resumed = 0;
  Scheduler::Handle handle;
  handle = scheduler.StartRoutine({}, StopsItself(&scheduler, &handle, &resumed));
  TickTimes(5, 0.1);
  // The increment after the cancel would come at 0.2, well within the five ticks, so a count of
  // one shows that the second wait was not resumed.
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(scheduler.IsActive(handle));
}

TEST_F(RoutineTest, NothingStartsForAGoneOwnerOrAnEmptyRoutine) {
  // Ends the lifetime while the object still exists, so Ref() can be called on an owner that
  // already counts as gone. The empty journal then shows that not even the part before the first
  // wait ran.
  owner->End();
  EXPECT_FALSE(scheduler.StartRoutine(owner->Ref(), Steps(&journal)).Valid());
  EXPECT_FALSE(scheduler.StartRoutine({}, Routine{}).Valid());
  scheduler.Tick(1, 1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, ExceptionsReachTheAwaitingRoutineOrEndTheRoutineWithALogLine) {
  std::vector<std::string> lines;
  // The sink writes to a local vector, so the previous sink must be put back before the test ends.
  auto previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  scheduler.StartRoutine({}, Catches(&journal));
  scheduler.StartRoutine({}, Throws(&journal));
  int after = 0;
  scheduler.Invoke({}, 0.1, [&] { ++after; });
  scheduler.Tick(0.1, 0.1);
  Log::SetSink(previous);
  EXPECT_EQ(journal, (Journal{"before throw", "caught broken", "before throw"}));
  // Two routines threw but one line is logged: the exception caught by the awaiting routine is not
  // reported. A failed size check must stop the test here, because the next line indexes the
  // vector.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken"), std::string::npos);
  EXPECT_EQ(after, 1);  // the scheduler carries on
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(RoutineInWorld, DiesWithItsNode) {
  World world;
  Node* node = world.CreateNode("Blinker");
  int count = 0;
  world.scheduler().StartRoutine(node->Life(), Counter(&count, 0.1));
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_EQ(count, 2);
  node->Destroy();
  // Destroy() takes effect at the end of a frame, so this step still resumes the routine once and
  // brings the count to 3; the five steps after it add nothing.
  world.Step(0.1);
  for (int i = 0; i < 5; ++i) world.Step(0.1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(world.scheduler().Count(), 0u);
}

}  // namespace
}  // namespace bs
