/*
 * Checks that a host runs in whole frames of 1/60 s and that game time, the wall clock and the
 * silent audio device all follow those frames. It also checks that the global GameContext points
 * at a host's parts exactly as long as that host exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameHost.h"
#include "framework/GameContext.h"
#include "platform/audio/SilentAudioDevice.h"
#include "support/TestGame.h"

namespace bs {
namespace {

// Any started frame is run in full: 0.0334 s is 2.004 frames and gives 3, while 0.01 s is 0.6 and
// gives 1. Negative time gives none.
TEST(GameHostTest, SecondsBecomeWholeFramesAndAPartialFrameCounts) {
  TestGame game;
  struct Case {
    double seconds;
    int frames;
  };
  const Case cases[] = {
      {0, 0},    {-1, 0}, {1.0 / 60, 1}, {0.01, 1},   {0.05, 3},
      {0.5, 30}, {1, 60}, {2.5, 150},    {0.0334, 3}, {100, 6000},
  };
  for (const Case& c : cases) EXPECT_EQ(game.host().FramesFor(c.seconds), c.frames) << c.seconds;
}

TEST(GameHostTest, AdvancingMovesGameTimeByWholeFrames) {
  TestGame game;
  game.AdvanceSeconds(2);
  EXPECT_EQ(game.world().frameCount(), 120u);
  EXPECT_NEAR(game.clock().Time(), 2.0, 1e-9);
}

// 120 frames of 1/60 s summed into the Unix time must not land a hair below the next whole
// second, or the wall clock would read one second short.
TEST(GameHostTest, WallClockReadsWholeSecondsAfterWholeSecondsOfFrames) {
  TestGame game;
  const int64_t start = game.clock().UnixSeconds();
  game.AdvanceSeconds(2);
  EXPECT_EQ(game.clock().UnixSeconds(), start + 2);
  EXPECT_EQ(game.clock().LocalNow(), (LocalDateTime{2024, 3, 15, 12, 0, 2}));
}

TEST(GameHostTest, TheFrameworkReachesTheHostWhileItLives) {
  ASSERT_EQ(GameContext::world(), nullptr);
  {
    GameHost host(std::make_unique<ManualClock>(), 1);
    EXPECT_EQ(GameContext::world(), &host.world());
    EXPECT_EQ(GameContext::clock(), &host.clock());
    EXPECT_EQ(GameContext::Bound().random, &host.random());
  }
  EXPECT_EQ(GameContext::world(), nullptr);
}

TEST(GameHostTest, SoundsOfTheSilentDeviceEndWithGameTime) {
  auto silent = std::make_unique<SilentAudioDevice>();
  // The reference is taken before the move, because SetAudio then owns the device. It stays valid
  // until the previous device is put back at the end.
  SilentAudioDevice& device = *silent;
  std::unique_ptr<AudioDevice> previous = SetAudio(std::move(silent));
  ASSERT_TRUE(device.LoadClip("slide", BILLSTACK_SOURCE_DIR "/assets/audio/slide.wav"));
  const double length = device.ClipLength("slide").value_or(0);
  ASSERT_GT(length, 0);
  {
    // The inner scope ends the game before its audio device is replaced.
    TestGame game;
    const VoiceId voice = device.PlayEffect("slide", 1, false);
    game.AdvanceSeconds(length / 2);
    EXPECT_TRUE(device.IsPlaying(voice));
    game.AdvanceSeconds(length / 2 + 0.05);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlayingCount(), 0);
  }
  SetAudio(std::move(previous));
}

}  // namespace
}  // namespace bs
