/*
 * Covers small framework helpers: clock, random numbers, file reading, coordinate conversion,
 * animation and delay routines, and the pointer-over-UI query. The clock, the random source and
 * the screen mapping come from the bound GameContext, so a test changes the helpers' behaviour by
 * binding another context for a while. Routines make progress as the test runs frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "framework/CheckClickUIObj.h"
#include "framework/Tool.h"
#include "framework/UIObjectMask.h"
#include "framework/WaitToDoSomething.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scheduler.h"

namespace bs {
namespace {

class ToolToolkitTest : public ::testing::Test {
 protected:
  testing::ToolkitGame game;
};

TEST_F(ToolToolkitTest, TheClockIsTheGamesWhenBoundAndTheMachinesOtherwise) {
  EXPECT_EQ(Tool::GetStamp(), 1'700'000'000);
  // The stamp drops the fraction: 90.7 seconds count as 90.
  game.clock.AddSeconds(90.7);
  EXPECT_EQ(Tool::GetStamp(), 1'700'000'090);
  // The test clock is one hour east of UTC.
  EXPECT_EQ(Tool::ConverIntDataTime(0), (LocalDateTime{1970, 1, 1, 1, 0, 0}));
  // One day and 59 seconds after the epoch, plus the clock's hour, is 01:00:59 on 2 January.
  EXPECT_EQ(Tool::ConverIntDataTime(86'400 + 59), (LocalDateTime{1970, 1, 2, 1, 0, 59}));

  // An empty context replaces the fixture's until the end of the scope, leaving the machine's
  // clock to answer.
  GameContext::Scope unbound({});
  const int64_t machine = Tool::GetStamp();
  EXPECT_GT(machine, 1'700'000'000) << "the machine's clock is later than the test's start";
}

TEST_F(ToolToolkitTest, RandomNumbersStayInTheirRangeAndFollowTheGameSeed) {
  std::map<int, int> seen;
  // Both ends are included, so -2..2 has five values, each expected about 400 times in 2000 draws.
  for (int i = 0; i < 2000; ++i) ++seen[Tool::GetRandom(-2, 2)];
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.begin()->first, -2);
  EXPECT_EQ(seen.rbegin()->first, 2);
  EXPECT_EQ(Tool::GetRandom(7, 7), 7);
  // A reversed range gives its first argument back. The next call puts the inclusive top at the
  // largest int, where computing max + 1 in 32 bits would overflow.
  EXPECT_EQ(Tool::GetRandom(5, 1), 5);
  const int top = Tool::GetRandom(INT32_MAX - 1, INT32_MAX);
  EXPECT_GE(top, INT32_MAX - 1);

  game.random.Seed(9);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(Tool::GetRandom(0, 1000));
  game.random.Seed(9);
  std::vector<int> again;
  for (int i = 0; i < 10; ++i) again.push_back(Tool::GetRandom(0, 1000));
  EXPECT_EQ(first, again);

  GameContext::Scope unbound({});
  const int fresh = Tool::GetRandom(10, 20);
  EXPECT_GE(fresh, 10);
  EXPECT_LE(fresh, 20);
}

TEST_F(ToolToolkitTest, RandomTheNumIsAPermutationAndEveryOrderCanCome) {
  EXPECT_TRUE(Tool::RandomTheNum(0).empty());
  EXPECT_TRUE(Tool::RandomTheNum(-3).empty());
  EXPECT_EQ(Tool::RandomTheNum(1), std::vector<int>{0});
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> p = Tool::RandomTheNum(3);
    std::vector<int> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    ++orders[p];
  }
  EXPECT_EQ(orders.size(), 6u);
  // Six orders share 600 shuffles, about 100 each with a standard deviation near 9, so 50 leaves
  // ample room; the fixed seed makes the counts repeatable.
  for (const auto& [order, count] : orders) EXPECT_GT(count, 50) << "an unbiased shuffle";
}

TEST_F(ToolToolkitTest, JsonReadGivesTheTextOrNothing) {
  const auto sample = Tool::JsonRead("Prefabs/Sample.json");
  ASSERT_TRUE(sample.has_value());
  EXPECT_NE(sample->find("\"Canvas\""), std::string::npos);
  EXPECT_FALSE(Tool::JsonRead("Prefabs/NoSuchFile.json").has_value());
}

TEST_F(ToolToolkitTest, ScreenPointsBecomeCanvasPointsAtTheGivenDepth) {
  // Unbound, the screen is the reference canvas itself: its top-left corner is (-540, 1170).
  EXPECT_EQ(Tool::PointVec2ToVec3({0, 0}, 5), (Vec3{-540, 1170, 5}));
  EXPECT_EQ(Tool::PointVec2ToVec3({540, 1170}, 0), (Vec3{0, 0, 0}));

  // At half the reference size a pixel is two canvas units, so x = 540 gives 1080 - 540 = 540, the
  // right edge. The context is given a pointer to half, which therefore has to outlive bound.
  const CanvasMapping half = CanvasScaler::MappingFor({0, 0, 540, 1170});
  GameContext::Scope bound({game.world.get(), &game.clock, &game.random, &half});
  EXPECT_EQ(Tool::PointVec2ToVec3({540, 0}, -1), (Vec3{540, 1170, -1}));
}

TEST_F(ToolToolkitTest, YieldAniFinishWaitsForTheStateToPlayPastItsEnd) {
  Tool::AnimatorStateInfo state{"Idle", 0};
  int calls = 0;
  Node* owner = game.world->CreateNode("Animated");
  // The routine reads state through the lambda as frames pass, so assigning state plays the
  // animator's part. The callback needs both the name Open and a time above 1.
  game.world->scheduler().StartRoutine(
      owner->Life(),
      Tool::YieldAniFinish(
          owner->Life(), [&](int layer) { return layer == 0 ? state : Tool::AnimatorStateInfo{}; },
          0, "Open", [&] { ++calls; }));
  game.Frame();
  state = {"Open", 0.5};
  game.Frame();
  state = {"Open", 1.0};
  game.Frame();
  EXPECT_EQ(calls, 0) << "at its end is not past it";
  state = {"Idle", 1.5};
  game.Frame();
  EXPECT_EQ(calls, 0) << "another state past its end does not count";
  state = {"Open", 1.01};
  game.Frame();
  game.Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(ToolToolkitTest, DelayedActionsRunOnceOnScaledTime) {
  int shared = 0, own = 0;
  WaitToDoSomething::Instance()->WaitForTimeToDo(0.5, [&] { ++shared; });
  // A null action has to be survived when its time comes.
  WaitToDoSomething::Instance()->WaitForTimeToDo(0.1, nullptr);
  Node* owner = game.world->CreateNode("Owner");
  game.world->scheduler().StartRoutine(owner->Life(),
                                       WaitToDoSomething::WaitForTime(0.5, [&] { ++own; }));
  // Scaled time reaches 0.25, stays there for the frozen second, then gets to 0.55, past the 0.5
  // delay.
  game.Run(0.25);
  game.world->SetTimeScale(0);
  game.Run(1.0);
  EXPECT_EQ(shared, 0) << "stopped while the game's time is";
  game.world->SetTimeScale(1);
  game.Run(0.3);
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(own, 1);
  game.Run(1.0);
  EXPECT_EQ(shared, 1);

  // A routine on an object of its own dies with it.
  game.world->scheduler().StartRoutine(owner->Life(),
                                       WaitToDoSomething::WaitForTime(0.5, [&] { ++own; }));
  owner->Destroy();
  game.Run(1.0);
  EXPECT_EQ(own, 1);
}

TEST_F(ToolToolkitTest, PointerOverUiIsAskedOfTheMasksRaycasters) {
  EXPECT_FALSE(CheckClickUIObj::CheckGuiRaycastObjects()) << "no mask, no answer";
  Input input(*game.world);
  game.world->CreateNode("Mask")->AddComponent<UIObjectMask>();
  ASSERT_NE(UIObjectMask::Instance(), nullptr);
  EXPECT_EQ(UIObjectMask::Instance()->GraphicRaycaster(), std::vector<Input*>{&input});

  Node* canvas = game.world->CreateNode("Canvas");
  canvas->AddComponent<Canvas>();
  Node* button = canvas->CreateChild("Button");
  // Centred on the canvas, the button spans -100..100 by -50..50, so (90, 40) hits and (300, 0)
  // misses.
  button->SetSize({200, 100});
  button->AddComponent<Image>();

  struct Case {
    Vec2 pointer;
    bool overUi;
  };
  for (const Case& c : {Case{{0, 0}, true}, Case{{90, 40}, true}, Case{{300, 0}, false}}) {
    input.PushPointer(Input::PointerType::Move, c.pointer);
    input.Process();
    EXPECT_EQ(CheckClickUIObj::CheckGuiRaycastObjects(), c.overUi)
        << c.pointer.x << "," << c.pointer.y;
  }
}

}  // namespace
}  // namespace bs
