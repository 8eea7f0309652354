/*
 * Checks the repeated call, the delayed call and the float run that share the name TweenTimer, by
 * stepping a loaded scene and recording what the callbacks get. The scene's frames drive the
 * timers, so a scene is loaded before a timer starts, and measured times may be off by up to one
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "game/TweenTimerTool.h"

namespace bs {
namespace {

using gametest::GameScene;
using gametest::GameSceneTest;

using TweenTimerToolTest = GameSceneTest;

// Game time of every call, read from a frame counter of the scene.
struct Calls {
  explicit Calls(const int& frame) : frame(frame) {}
  // The callback refers to this object and to the list, so both must outlive the timer. The time
  // is worked out when the call comes.
  std::function<void()> Record(std::vector<double>& into) const {
    return [this, &into] { into.push_back(frame * GameScene::kFrame); };
  }
  const int& frame;
};

TEST_F(TweenTimerToolTest, RepeatedCallsWaitBetweenThemThenFinishOnUnscaledTime) {
  auto scene = Load();
  int frame = 0;
  Calls calls(frame);
  std::vector<double> ticks, finished;
  scene->world.SetTimeScale(0);  // paused game time does not stop it
  auto sequence = TweenTimerTool::TweenTimer(0.5, calls.Record(ticks), 3, calls.Record(finished));
  // Calls reads this loop variable by reference. Calls at about 0, 0.5 and 1 s and the finish at
  // 1.5 s must fit in these steps.
  for (frame = 1; frame <= 120; ++frame) scene->Step();
  scene->world.SetTimeScale(1);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_LE(ticks[0], GameScene::kFrame);  // the first call comes with the first frame
  EXPECT_NEAR(ticks[1] - ticks[0], 0.5, GameScene::kFrame);
  EXPECT_NEAR(ticks[2] - ticks[1], 0.5, GameScene::kFrame);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_NEAR(finished[0] - ticks[2], 0.5, GameScene::kFrame);
  EXPECT_TRUE(sequence->IsComplete());  // still there to be read after it completed
}

TEST_F(TweenTimerToolTest, ADelayedCallPlaysItsLoopsAndZeroLoopsCountAsOne) {
  struct Case {
    int loops;
    size_t calls;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.loops);
    auto scene = Load();
    int count = 0;
    TweenTimerTool::TweenTimer(
        2.0, [&count] { ++count; }, c.loops);
    scene->Run(1.9);
    EXPECT_EQ(count, 0);
    scene->Run(0.2);
    EXPECT_EQ(count, 1);
    // Three loops fire at 2, 4 and 6 s; stopping at 8.1 s would reveal a fourth at 8 s.
    scene->Run(6.0);
    EXPECT_EQ(static_cast<size_t>(count), c.calls);
  }
}

TEST_F(TweenTimerToolTest, AFloatRunsFromStartToEndThroughTheSetter) {
  auto scene = Load();
  std::vector<float> values;
  TweenTimerTool::TweenTimer(10.0f, 2.0f, 1.0, [&values](float v) { values.push_back(v); });
  scene->Run(1.2);
  ASSERT_GE(values.size(), 50u);
  // The setter first runs after a little time has passed, so it gets less than the start value.
  EXPECT_LT(values.front(), 10.0f);
  EXPECT_GT(values.front(), 9.0f);
  EXPECT_FLOAT_EQ(values.back(), 2.0f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
}

}  // namespace
}  // namespace bs
