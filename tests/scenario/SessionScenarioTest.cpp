// A player's session on the game screen with the reward layer closed (the cash-reward service
// never opens in this build): swiping in streaks, pausing, coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioGame.h"

namespace bs::scenario {
namespace {

using SessionScenarioTest = GameScenario;

TEST_F(SessionScenarioTest,
       StreaksOfSwipesPayTheTapValueAndNeverRaiseARewardWhileTheLayerIsClosed) {
  std::vector<int> reviewAt;
  touch().onAskForReview.AddListener([&] { reviewAt.push_back(touch().currentClicknNum); });

  // Four streaks of fifteen swipes, each ended by a pause of more than a second: every ninth
  // swipe is a coin moment and every streak end a novice-reward moment, were the layer open.
  for (int streak = 0; streak < 4; ++streak) {
    for (int i = 0; i < 15; ++i) {
      ASSERT_TRUE(game.Swipe());
      ASSERT_EQ(game.ActiveOf("//CashoutIcon"), false) << "swipe " << touch().currentClicknNum;
    }
    game.AdvanceSeconds(1.5);
    EXPECT_FALSE(touch().isTemporaryAdd) << "the streak ended";
    EXPECT_EQ(game.TextOf("//IncreasePerSecond/Text"), "$0/sec");
  }

  EXPECT_EQ(Pref("LocalScoreNum"), "string 60");
  EXPECT_EQ(reviewAt, (std::vector<int>{20, 40, 60}));
  EXPECT_EQ(Pref("LocalFreePP"), "none");
  EXPECT_EQ(Pref("LocalFreeAM"), "none");
  EXPECT_EQ(touch().swipeType, SwipeType::None);
  // The layer was never called: a call would have been reported as a dropped one.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SessionScenarioTest, StandByCountdownIsArmedByAPressResetByAnyTouchAndFiresOnce) {
  int fired = 0;
  score().onStandByTimeUp.AddListener([&] { ++fired; });

  // Touches elsewhere and time alone never arm it.
  ASSERT_TRUE(game.RunScript("wait 25\ntap //TapMoney\nwait 25\n"));
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(score().IsStandByTime());

  // A swipe arms it; a touch anywhere 19 s later starts the 20 s again.
  ASSERT_TRUE(game.RunScript("key space\nwait 19\ntap //TapMoney\nwait 19.5\n"));
  EXPECT_EQ(fired, 0);
  ASSERT_TRUE(game.RunScript("wait 0.6\n"));
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(score().IsStandByTime());

  // Once per arming: more idle time does nothing (the idle wheel it opens stays up).
  ASSERT_TRUE(game.RunScript("wait 45\n"));
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace bs::scenario
