/*
 * Builds timelines of tweens, gaps and callbacks and samples the animated floats after chosen
 * ticks. The TweenManager drives the sequence, and the sequence drives its steps, so a step's
 * start, end and leftover time come from its place on the timeline. Steps read their start value
 * when they first begin, which lets two steps on the same variable follow each other. The tests
 * also cover loops, restart, killing, lost owners and nesting, and end with a sequence that moves
 * a node in a World.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
 protected:
  TweenManager tweens;
  float x = 0, y = 0;
  Journal journal;

  // Getter and setter keep the raw pointer, so the target must outlive the tween.
  std::shared_ptr<ValueTween<float>> To(float* target, float end, double duration,
                                        LifetimeRef owner = {}) {
    auto t = tweens.To<float>(
        owner, [target] { return *target; }, [target](float v) { *target = v; }, end, duration);
    // Linear replaces the default ease, so that half the time means half the distance in every
    // expected value below.
    t->SetEase(Ease::Linear);
    return t;
  }
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  void Tick(double dt) { tweens.Tick(dt, dt); }
};

TEST_F(SequenceTest, AFinishedStepHandsItsLeftoverToTheNext) {
  auto seq = tweens.CreateSequence();
  auto first = To(&x, 10, 1.0);
  first->OnComplete(Note("first done"));
  auto second = To(&x, 20, 1.0);  // starts from where the first one ended
  second->OnUpdate([this] { journal.push_back("second at " + std::to_string(int(x * 10))); });
  seq->Append(first).Append(second);
  Tick(0.5);
  EXPECT_FLOAT_EQ(x, 5);
  // The total is now 1.25: the first step ends with 0.25 to spare, and the second goes a quarter
  // of the way from 10 to 20 in the same tick.
  Tick(0.75);
  EXPECT_FLOAT_EQ(x, 12.5f);
  EXPECT_EQ(journal, (Journal{"first done", "second at 125"}));
  Tick(1.0);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalAndCallbacks) {
  // x: 0 -> 10 during [0, 1], then after a 0.5 gap 10 -> 0 during [1.5, 2.5]; y: 0 -> 4 during
  // [0, 0.5] (joined); a callback at 1 and one at the end. Append goes after the longest step.
  auto seq = tweens.CreateSequence();
  seq->Append(To(&x, 10, 1.0))
      .Join(To(&y, 4, 0.5))
      .InsertCallback(1.0, Note("at 1"))
      .AppendInterval(0.5)
      .Append(To(&x, 0, 1.0))
      .AppendCallback(Note("end"));
  // The duration is 1.0 + 0.5 + 1.0. The joined step is shorter than the one it runs beside, so it
  // adds nothing.
  EXPECT_DOUBLE_EQ(seq->Duration(), 2.5);
  struct Sample {
    double dt;
    float x, y;
    size_t callbacks;
  };
  // The ticks add up to 0.25, 0.5, 1.0, 1.25, 1.75 and 2.5. The fourth sample falls in the gap,
  // where both values hold; the fifth is a quarter into the way back, giving 7.5.
  for (Sample s : {Sample{0.25, 2.5f, 2, 0}, Sample{0.25, 5, 4, 0}, Sample{0.5, 10, 4, 1},
                   Sample{0.25, 10, 4, 1}, Sample{0.5, 7.5f, 4, 1}, Sample{0.75, 0, 4, 2}}) {
    Tick(s.dt);
    EXPECT_FLOAT_EQ(x, s.x);
    EXPECT_FLOAT_EQ(y, s.y);
    EXPECT_EQ(journal.size(), s.callbacks);
  }
  EXPECT_EQ(journal, (Journal{"at 1", "end"}));
}

TEST_F(SequenceTest, InsertPlacesAStepAtItsOwnTime) {
  auto seq = tweens.CreateSequence();
  // The later Insert call has the earlier time, so order on the timeline comes from the given time
  // and not from the order of the calls.
  seq->Insert(0.5, To(&x, 10, 1.0)).Insert(0, To(&y, 10, 0.5));
  Tick(0.25);
  EXPECT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 5);
  Tick(0.75);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 10);
}

TEST_F(SequenceTest, OneLongTickRunsEveryStepAndCallbackInTimeOrder) {
  auto seq = tweens.CreateSequence();
  auto a = To(&x, 10, 0.5);
  a->OnComplete(Note("a"));
  auto b = To(&x, 30, 0.5);
  b->OnComplete(Note("b"));
  seq->AppendCallback(Note("start")).Append(a).AppendCallback(Note("between")).Append(b);
  seq->OnComplete(Note("sequence"));
  // The tick is far longer than the whole second of the timeline, yet each callback runs once and
  // the sequence's own completion comes last.
  Tick(5);
  EXPECT_FLOAT_EQ(x, 30);
  EXPECT_EQ(journal, (Journal{"start", "a", "between", "b", "sequence"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheFirstStartValues) {
  auto seq = tweens.CreateSequence();
  seq->Append(To(&x, 10, 1.0)).Append(To(&x, 20, 1.0)).AppendCallback(Note("lap"));
  seq->SetLoops(2);
  // The first step starts from 0 again although x stood at 20 when the loop wrapped; reading the
  // start value anew would give 15 here.
  Tick(2.5);  // second loop, half-way through the first step
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(journal, (Journal{"lap"}));
  Tick(1.5);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_EQ(journal, (Journal{"lap", "lap"}));
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, RestartShowsTheStartAgainAndPlaysAPausedEndlessSequence) {
  // Up to 12 and back to 10, forever, paused where it stands: restarted in a later loop and
  // within the first one, it shows 10 and plays from there.
  x = 10;
  auto seq = tweens.CreateSequence();
  seq->Append(To(&x, 12, 0.4)).Append(To(&x, 10, 0.4));
  seq->SetLoops(-1);
  // One lap takes 0.8, so 2.0 is two laps plus the full 0.4 upwards, and 0.6 is the climb plus
  // half of the way down.
  for (double paused : {2.0, 0.6}) {
    SCOPED_TRACE(paused);
    seq->Restart();
    Tick(paused);  // 2.0: third loop, at its top; 0.6: first loop, half-way down
    seq->Pause();
    Tick(1.0);
    EXPECT_FLOAT_EQ(x, paused == 2.0 ? 12 : 11);
    seq->Restart();
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_TRUE(seq->IsPlaying());
    Tick(0.2);
    EXPECT_FLOAT_EQ(x, 11);
  }
  seq->Kill();
  // Restart revives a paused sequence but not a killed one.
  seq->Restart();
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
  auto seq = tweens.CreateSequence();
  seq->Append(To(&x, 10, 1.0)).Append(To(&x, 20, 1.0));
  seq->SetLoops(2, LoopType::Yoyo);
  struct Sample {
    double dt;
    float x;
  };
  // The times are 1.5, 2.5, 3.5 and 4.0. The way back mirrors the way out, so 2.5 shows the value
  // of 1.5, and the sequence ends at its start value.
  for (Sample s : {Sample{1.5, 15}, Sample{1.0, 15}, Sample{1.0, 5}, Sample{0.5, 0}}) {
    Tick(s.dt);
    EXPECT_FLOAT_EQ(x, s.x);
  }
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, KillStopsTheStepsKillCompleteFinishesThem) {
  auto stopped = tweens.CreateSequence();
  stopped->Append(To(&x, 10, 1.0)).AppendCallback(Note("x end"));
  auto completed = tweens.CreateSequence();
  completed->Append(To(&y, 10, 1.0)).AppendCallback(Note("y end"));
  completed->OnComplete(Note("complete"));
  Tick(0.5);
  stopped->Kill();
  // Completing runs the remaining steps and their callbacks before the sequence's own completion,
  // while the plain kill above leaves x at 5 and its callback silent.
  completed->Kill(true);
  Tick(1.0);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 10);
  EXPECT_EQ(journal, (Journal{"y end", "complete"}));
}

TEST_F(SequenceTest, ACallbackMayKillItsSequence) {
  auto seq = tweens.CreateSequence();
  seq->Append(To(&x, 10, 1.0)).AppendCallback([&] { seq->Kill(); }).Append(To(&y, 10, 1.0));
  // The kill happens at 1.0 inside a tick that reaches 1.5, so the leftover 0.5 must not go to the
  // y step.
  Tick(1.5);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, AStepWhoseOwnerIsGoneIsSkippedAndTheRestPlays) {
  auto gone = std::make_unique<Lifetime>();
  auto seq = tweens.CreateSequence();
  // Only the first step has an owner. Losing it freezes x at 5, while the joined step and the
  // sequence itself go on.
  seq->Append(To(&x, 10, 1.0, gone->Ref())).Join(To(&y, 10, 1.0));
  Tick(0.5);
  gone.reset();
  Tick(0.25);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 7.5f);
}

TEST_F(SequenceTest, SequenceDiesWithItsOwner) {
  auto owner = std::make_unique<Lifetime>();
  auto seq = tweens.CreateSequence(owner->Ref());
  seq->Append(To(&x, 10, 1.0)).OnComplete(Note("complete"));
  Tick(0.5);
  owner.reset();
  Tick(1.0);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, ATweenAlreadyRunningCannotJoin) {
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  auto running = To(&x, 10, 1.0);
  Tick(0.5);
  auto seq = tweens.CreateSequence();
  // The tween has already run under the manager, so it is refused with one log line and adds no
  // duration.
  seq->Append(running);
  Log::SetSink(previous);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(seq->Duration(), 0);
  Tick(0.5);
  EXPECT_FLOAT_EQ(x, 10);  // still run by the manager
}

TEST_F(SequenceTest, NestedSequenceAndEndlessStepCountingOnce) {
  auto inner = tweens.CreateSequence();
  inner->Append(To(&x, 10, 1.0));
  auto endless = To(&y, 10, 1.0);
  endless->SetLoops(-1);
  auto outer = tweens.CreateSequence();
  outer->Append(inner).Append(endless);
  // The endless step counts as a single pass of 1.0 inside a sequence; otherwise the outer one
  // could not end.
  EXPECT_DOUBLE_EQ(outer->Duration(), 2.0);
  Tick(1.5);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
  Tick(1.0);
  EXPECT_FALSE(outer->IsActive());
}

TEST(SequenceInWorld, MovesOfADestroyedNodeStopAndTheWorldGoesOn) {
  World world;
  Node* panel = world.CreateNode("Panel");
  auto seq = world.tweens().CreateSequence(panel->Life());
  seq->Append(DoLocalMoveY(panel, -1500, 0.4)).Append(DoScale(panel, 0.0f, 0.2));
  world.Step(0.2);
  // The move is only half done and the scale has not begun, so the sequence still has work left
  // when the node goes and must not touch it.
  panel->Destroy();
  for (int i = 0; i < 10; ++i) world.Step(0.1);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_EQ(world.tweens().Count(), 0u);
}

}  // namespace
}  // namespace bs
