/*
 * Samples tweens at chosen times and compares the animated values and the order of callbacks with
 * results worked out by hand. The first fixture ticks a bare TweenManager that writes to a float;
 * the second goes through a World, so that node and widget tweens run at their place in the frame.
 * A tween reads its start value when it begins to play, not when it is created, and several tests
 * change the value in between or reuse it for the next tween. Ownership by a Lifetime and explicit
 * kills are checked in both settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

using Journal = std::vector<std::string>;

class TweenTest : public ::testing::Test {
 protected:
  TweenManager tweens;
  float value = 0;
  Journal journal;

  // The closures use the fixture's single value, so all tweens made here share one target and the
  // last writer in a pass wins.
  std::shared_ptr<ValueTween<float>> Float(float end, double duration, LifetimeRef owner = {}) {
    auto t = tweens.To<float>(
        owner, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  void Tick(double dt) { tweens.Tick(dt, dt); }
  void TickFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) Tick(dt);
  }
};

// Start 10, end 20 over 2 s: the value at a time is 10 + 10 * curve(time / 2).
TEST_F(TweenTest, ValueAtChosenTimesFollowsTheEase) {
  struct Case {
    Ease ease;
    double time;
    float expected;
  };
  // InQuad at half time has a curve value of 0.25, hence 10 + 10 * 0.25 = 12.5. The Back and
  // Elastic curves leave the 10 to 20 range on the way, but at the full 2.0 even OutBack lands on
  // 20.
  for (Case c : {Case{Ease::Linear, 0.5, 12.5f}, Case{Ease::InQuad, 1.0, 12.5f},
                 Case{Ease::OutQuad, 1.0, 17.5f}, Case{Ease::InOutQuad, 0.5, 11.25f},
                 Case{Ease::InCubic, 1.0, 11.25f}, Case{Ease::InOutCubic, 0.5, 10.625f},
                 Case{Ease::OutQuart, 1.0, 19.375f}, Case{Ease::InExpo, 1.0, 10.3125f},
                 Case{Ease::OutExpo, 1.0, 19.6875f}, Case{Ease::OutBack, 1.0, 20.876975f},
                 Case{Ease::InBack, 1.0, 9.123025f}, Case{Ease::InOutSine, 1.0, 15.0f},
                 Case{Ease::OutBounce, 1.0, 17.65625f}, Case{Ease::OutElastic, 1.0, 20.15625f},
                 Case{Ease::OutCirc, 1.0, 18.660254f}, Case{Ease::Linear, 2.0, 20.0f},
                 Case{Ease::OutBack, 2.0, 20.0f}}) {
    SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " at " << c.time);
    // Reset before the tick, since the tween takes its start from here when it begins.
    value = 10;
    auto t = Float(20, 2.0);
    t->SetEase(c.ease);
    Tick(c.time);
    EXPECT_NEAR(value, c.expected, 1e-4);
    // Most cases stop half-way, and a tween left alive would keep writing the shared value during
    // the next case. For a finished one the kill changes nothing.
    t->Kill();
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  // Built directly on the manager, because the fixture's helper sets its own ease.
  auto t = tweens.To<float>(
      {}, [this] { return value; }, [this](float v) { value = v; }, 10, 1);
  EXPECT_EQ(t->ease(), Ease::OutQuad);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  auto t = Float(10, 1.0);
  t->SetDelay(0.5);
  Tick(0.25);
  EXPECT_EQ(value, 0);
  value = 4;  // changed by someone else during the delay
  Tick(0.25);
  EXPECT_FLOAT_EQ(value, 4);
  Tick(0.5);
  // Half of the way from 4 to 10. A start value read at creation would have been 0 and given 5.
  EXPECT_FLOAT_EQ(value, 7);
  Tick(0.5);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, TheTickThatEndsTheDelayCountsItsRest) {
  Float(10, 1.0)->SetDelay(0.5);
  // The delay uses up 0.5, and the remaining 0.25 already moves the value in the same tick.
  Tick(0.75);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, FromOverridesTheCurrentValue) {
  value = 100;
  // With the start forced to 0 the half-way value is 5; starting from the current 100 would give
  // 55.
  Float(10, 1.0)->From(0);
  Tick(0.5);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, LoopsAtChosenTimes) {
  struct Case {
    LoopType type;
    int loops;
    double time;
    float expected;
  };
  // 0 -> 10 over 1 s, linear.
  for (Case c :
       {Case{LoopType::Restart, 3, 0.25, 2.5f}, Case{LoopType::Restart, 3, 1.25, 2.5f},
        Case{LoopType::Restart, 3, 2.75, 7.5f}, Case{LoopType::Restart, 3, 5.0, 10.0f},
        Case{LoopType::Yoyo, 2, 0.25, 2.5f}, Case{LoopType::Yoyo, 2, 1.25, 7.5f},
        Case{LoopType::Yoyo, 2, 2.0, 0.0f}, Case{LoopType::Yoyo, 3, 3.0, 10.0f},
        Case{LoopType::Incremental, 3, 1.5, 15.0f}, Case{LoopType::Incremental, 3, 3.0, 30.0f}}) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.type) << " x" << c.loops << " at " << c.time);
    value = 0;
    auto t = Float(10, 1.0);
    t->SetLoops(c.loops, c.type);
    Tick(c.time);
    EXPECT_NEAR(value, c.expected, 1e-4);
    t->Kill();
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
  auto t = Float(10, 1.0);
  // An ease applied afresh to the way back would give 9.375 at this time, so the expected 5.625
  // tells the two apart.
  t->SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Tick(1.25);  // backwards at 0.75 of the curve: 10 * 0.75^2
  EXPECT_NEAR(value, 5.625f, 1e-4);
}

TEST_F(TweenTest, CallbacksInOrderAndOneTickCanCrossSeveralLoops) {
  auto t = Float(10, 1.0);
  t->SetLoops(3)
      .OnUpdate([this] { journal.push_back("update " + std::to_string(static_cast<int>(value))); })
      .OnStepComplete([this] { journal.push_back("step " + std::to_string(int(value))); })
      .OnComplete([this] { journal.push_back("complete"); });
  Tick(0.5);
  Tick(2.0);  // ends loop 1 and loop 2, stops in loop 3 at 0.5
  Tick(1.0);
  // The long tick reports two finished loops but makes only one update, with the value where it
  // stops. In the last tick the update comes before the step and the completion.
  EXPECT_EQ(journal, (Journal{"update 5", "step 10", "step 10", "update 5", "update 10", "step 10",
                              "complete"}));
  EXPECT_EQ(t->CompletedLoops(), 3);
}

TEST_F(TweenTest, FramesAddUpToTheDurationExactly) {
  int completes = 0;
  Float(1, 0.5)->OnComplete([&] { ++completes; });
  TickFrames(29, 1.0 / 60);
  EXPECT_EQ(completes, 0);
  // The thirtieth frame brings the sum to 0.5. The rounding of 1/60 must not push completion into
  // a further frame, and the final value is set exactly to the end.
  Tick(1.0 / 60);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompletingEndsTheCurrentLoop) {
  int completes = 0;
  auto t = Float(10, 1.0);
  t->SetLoops(-1).OnComplete([&] { ++completes; });
  // One tick crosses a hundred loops and stops a quarter into the next, without completing.
  Tick(100.25);
  EXPECT_TRUE(t->IsPlaying());
  EXPECT_NEAR(value, 2.5f, 1e-3);
  // An endless tween has no last loop, so completing it means going to the end of the current one.
  t->Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
  auto t = Float(10, 1.0);
  Tick(0.25);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  // Time that passes during a pause is dropped, not saved up: after Play another 0.25 gives 5 and
  // not 10.
  Tick(0.5);
  EXPECT_FLOAT_EQ(value, 2.5f);
  t->Play();
  Tick(0.25);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsKillCompleteJumpsToTheEnd) {
  int completes = 0;
  auto a = Float(10, 1.0);
  a->OnComplete([&] { ++completes; });
  Tick(0.5);
  a->Kill();
  Tick(1.0);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(a->IsActive());

  // Starts from 5, where the killed tween left the value.
  auto b = Float(20, 1.0);
  b->SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Tick(0.5);
  b->Kill(true);
  // The tween is already inactive, so the second call must not complete it again.
  b->Kill(true);
  EXPECT_FLOAT_EQ(value, 5);  // a yoyo of two loops ends where it started
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, GoneOwnerKillsSilently) {
  auto owner = std::make_unique<Lifetime>();
  int calls = 0;
  auto t = Float(10, 1.0, owner->Ref());
  t->OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Tick(0.5);
  owner.reset();
  Tick(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  // The single call is the update from the first tick; losing the owner causes neither an update
  // nor a completion.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  float other = 0;
  Float(10, 1.0);
  tweens
      .To<float>(
          {}, [&] { return other; }, [&](float v) { other = v; }, 10, 1.0)
      ->SetEase(Ease::Linear)
      .SetUpdate(true);
  // No scaled time but half a second of unscaled time: only the tween with SetUpdate(true) moves.
  tweens.Tick(0, 0.5);
  EXPECT_EQ(value, 0);
  EXPECT_FLOAT_EQ(other, 5);
}

TEST_F(TweenTest, TimeScaleOfOneTween) {
  Float(10, 1.0)->SetTimeScale(2);
  // The scale doubles the tick to 0.5 of tween time.
  Tick(0.25);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, ManagerRunsInCreationOrderAndLateTweensWaitForTheNextPass) {
  Float(10, 1.0);
  // The callback creates a tween while the manager is in the middle of its pass. It has to wait
  // for the next pass, where it starts from 20 and is half-way to -10 at 5.
  Float(20, 1.0)->OnComplete([this] { Float(-10, 1.0); });
  Tick(1.0);  // both write the value: the later one wins
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(tweens.Count(), 1u);  // the one created by the callback
  Tick(0.5);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, KillByOwnerOrIdAndFromInsideACallback) {
  Lifetime a, b;
  float other = 0;
  auto first = Float(10, 1.0, a.Ref());
  // The callback runs after the tween has written its value, so value reaches 5 although the tween
  // is killed at once.
  first->OnUpdate([this] { tweens.KillAll(); });
  auto second = tweens.To<float>(
      b.Ref(), [&] { return other; }, [&](float v) { other = v; }, 10, 1.0);
  Tick(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(other, 0);  // killed earlier in the same pass, so it never ran
  EXPECT_FALSE(second->IsActive());

  Float(10, 1.0, a.Ref())->SetId("popup");
  Float(10, 1.0, a.Ref());
  Float(10, 1.0, b.Ref())->SetId("popup");
  // The id matches across owners, taking one tween of each. That leaves one for the first owner
  // and none for the second.
  EXPECT_EQ(tweens.Kill("popup"), 2);
  EXPECT_EQ(tweens.Kill(a.Ref()), 1);
  EXPECT_EQ(tweens.Kill(b.Ref()), 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstTick) {
  int completes = 0;
  Float(7, 0)->OnComplete([&] { ++completes; });
  // A tick without time is enough to end it, so progress must not depend on dividing by the
  // duration.
  Tick(0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, OtherValueTypes) {
  Vec2 v2{0, 0};
  Vec3 v3{0, 0, 0};
  Color c{0, 0, 0, 0};
  tweens
      .To<Vec2>(
          {}, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, {10, -10}, 1)
      ->SetEase(Ease::Linear);
  tweens
      .To<Vec3>(
          {}, [&] { return v3; }, [&](Vec3 v) { v3 = v; }, {2, 4, 8}, 1)
      ->SetEase(Ease::Linear);
  tweens
      .To<Color>(
          {}, [&] { return c; }, [&](Color v) { c = v; }, {1, 0.5f, 0, 1}, 1)
      ->SetEase(Ease::Linear);
  // Every component moves on its own to half of its target. These halves are exact in binary, so
  // plain equality works below.
  Tick(0.5);
  EXPECT_EQ(v2, (Vec2{5, -5}));
  EXPECT_EQ(v3, (Vec3{1, 2, 4}));
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

class NodeTweenTest : public ::testing::Test {
 protected:
  World world;
  // Declared after the world because members are initialised in order and this one needs the world
  // to exist.
  Node* node = world.CreateNode("Target");
  void Step(double dt) { world.Step(dt); }
};

TEST_F(NodeTweenTest, NodePropertiesAtHalfTime) {
  struct Case {
    const char* name;
    // Returns the tween so that the loop can set a linear ease before the first step; the expected
    // halves depend on it.
    std::function<TweenPtr(Node*)> start;
    std::function<void(Node*)> expect;
  };
  const Case cases[] = {
      {"DoMove",
       [](Node* n) {
         return DoMove(n, {100, 200, 0}, 1);
       },
       [](Node* n) {
         // From (20, 20) half-way to (100, 200) is (60, 110). The node has no moved parent, so
         // world and local moves give the same numbers here.
         EXPECT_EQ(n->localPosition(), (Vec3{60, 110, 0}));
       }},
      {"DoLocalMove",
       [](Node* n) {
         return DoLocalMove(n, {100, 200, 0}, 1);
       },
       [](Node* n) {
         EXPECT_EQ(n->localPosition(), (Vec3{60, 110, 0}));
       }},
      {"DoMoveX", [](Node* n) { return DoMoveX(n, 100, 1); },
       [](Node* n) {
         // The y of 20 shows that a tween on one axis leaves the other alone.
         EXPECT_EQ(n->localPosition(), (Vec3{60, 20, 0}));
       }},
      {"DoMoveY", [](Node* n) { return DoMoveY(n, 100, 1); },
       [](Node* n) {
         EXPECT_EQ(n->localPosition(), (Vec3{20, 60, 0}));
       }},
      {"DoLocalMoveX", [](Node* n) { return DoLocalMoveX(n, -20, 1); },
       [](Node* n) {
         EXPECT_EQ(n->localPosition(), (Vec3{0, 20, 0}));
       }},
      {"DoLocalMoveY", [](Node* n) { return DoLocalMoveY(n, -20, 1); },
       [](Node* n) {
         EXPECT_EQ(n->localPosition(), (Vec3{20, 0, 0}));
       }},
      {"DoScale", [](Node* n) { return DoScale(n, 3.0f, 1); },
       [](Node* n) {
         EXPECT_EQ(n->localScale(), (Vec3{2, 2, 2}));
       }},
      {"DoScale3",
       [](Node* n) {
         return DoScale(n, Vec3{3, 5, 1}, 1);
       },
       [](Node* n) {
         EXPECT_EQ(n->localScale(), (Vec3{2, 3, 1}));
       }},
      {"DoRotate", [](Node* n) { return DoRotate(n, 360, 1); },
       [](Node* n) {
         // A full turn is really travelled: 360 is not reduced to 0, which would leave the node
         // still.
         EXPECT_EQ(n->localEulerAngles(), (Vec3{0, 0, 180}));
       }},
      {"DoSize",
       [](Node* n) {
         return DoSize(n, {300, 100}, 1);
       },
       [](Node* n) {
         EXPECT_EQ(n->size(), (Vec2{200, 100}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, so that no tween or property from an earlier case remains.
    World w;
    Node* n = w.CreateNode("N");
    n->SetLocalPosition({20, 20, 0});
    n->SetSize({100, 100});
    c.start(n)->SetEase(Ease::Linear);
    w.Step(0.5);
    c.expect(n);
  }
}

TEST_F(NodeTweenTest, DoMoveIsInWorldSpaceUnderAMovedParent) {
  Node* parent = world.CreateNode("Parent");
  parent->SetLocalPosition({100, 0, 0});
  Node* child = parent->CreateChild("Child");
  DoMove(child, {300, 50, 0}, 1);
  Step(1);
  // The world target of 300 less the parent's 100 is a local 200.
  EXPECT_EQ(child->localPosition(), (Vec3{200, 50, 0}));
}

TEST_F(NodeTweenTest, WidgetColourAlphaAndFill) {
  auto* image = node->AddComponent<Image>();
  image->color = {1, 1, 1, 1};
  image->SetFillAmount(0);
  auto* group = node->AddComponent<CanvasGroup>();
  Node* other = world.CreateNode("Other");
  auto* tinted = other->AddComponent<Image>();
  tinted->color = {0, 0, 0, 1};
  // Fade and fill run on the same component together and must not disturb each other.
  DoFade(image, 0, 1)->SetEase(Ease::Linear);
  DoFillAmount(image, 1, 1)->SetEase(Ease::Linear);
  DoFade(group, 0.5f, 1)->SetEase(Ease::Linear);
  DoColor(tinted, Color{1, 0.5f, 0, 0}, 1)->SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  // The alpha was not set above, so the fade starts from the default of 1 and is half-way to 0.5.
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  // DoColor moves the alpha with the other channels, here from 1 to 0.
  EXPECT_EQ(tinted->color, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(NodeTweenTest, TweenOfADestroyedNodeStopsWithoutCrashing) {
  Node* child = node->CreateChild("Child");
  auto* image = child->AddComponent<Image>();
  int completes = 0;
  auto move = DoLocalMove(child, {100, 0, 0}, 1);
  move->OnComplete([&] { ++completes; });
  auto fade = DoFade(image, 0, 1);
  Step(0.25);
  node->Destroy();  // the parent: its subtree goes at the end of this frame
  Step(0.25);
  for (int i = 0; i < 10; ++i) Step(0.25);
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(fade->IsActive());
  // At the last frame of the node only half of the tween's second had passed, so a completion
  // could come only from running on without its target.
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(NodeTweenTest, WithoutATargetTheTweenIsInert) {
  // A missing target still yields a tween object, so callers may chain settings on it without a
  // check; it is inactive from the start.
  auto t = DoMove(nullptr, {1, 1, 1}, 1);
  t->SetEase(Ease::OutBack).OnComplete([] { ADD_FAILURE() << "an inert tween completed"; });
  Image loose;  // not on a node
  auto f = DoFade(&loose, 0, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(f->IsActive());
  Step(2);
  EXPECT_EQ(loose.color.a, 1);
}

TEST_F(NodeTweenTest, TweensRunAfterTimersInTheFrame) {
  // Set to a value the position does not take, so that a timer that failed to run would be
  // noticed.
  float seen = -1;
  node->SetLocalPosition({0, 0, 0});
  DoLocalMoveX(node, 10, 1)->SetEase(Ease::Linear);
  // A timer due this frame still sees the position before this frame's tween step.
  world.scheduler().Invoke({}, 0, [&] { seen = node->localPosition().x; });
  Step(0.5);
  EXPECT_EQ(seen, 0);
  EXPECT_FLOAT_EQ(node->localPosition().x, 5);
}

}  // namespace
}  // namespace bs
