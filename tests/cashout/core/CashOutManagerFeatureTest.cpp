/*
 * Drives the sign-in, online-time and day-mission rewards through the manager in the same steps:
 * meet the condition, claim, answer the receive popup, then read the counters. A reward counts
 * only after the popup's delegate is told that it was taken; a refusal leaves it open for another
 * try. The tests put their tuning rows in the table before the data reads them, and move the test
 * clock to reach another day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout/core/CashOutManagerTestSupport.h"
#include "cashout/core/DataNames.h"

namespace bs::cashouttest {
namespace {

// The sign-in, online-time and day-mission actions over the flow fixture: their popups are
// probes, so a test decides whether the player took the reward.
struct FeatureActionTest : FlowTest {
  void Tune(std::vector<std::vector<std::string>> rows) {
    for (std::vector<std::string>& row : rows) {
      // The key is copied out first because the next statement moves the row into the table.
      const std::string key = row.front();
      table->dicDataManager[key] = ExcelItem{std::move(row)};
    }
  }
  // The receive popup's outcome, then the popup closes as it does after its answer.
  void Answer(bool took) {
    ASSERT_TRUE(Showing("PP_AM/ReceiveView"));
    // The delegate is argument 2, after the currency at 0 and the event name at 1. It is kept in a
    // local so that it can still be called once the popup is hidden.
    WindowDelegate outcome = Delegate("PP_AM/ReceiveView", 2);
    Hide("PP_AM/ReceiveView");
    outcome.Invoke(took);
  }
  std::string PopupArg(size_t position) {
    return std::any_cast<std::string>(LastArgs("PP_AM/ReceiveView").at(position));
  }
  // Three missions a day for three days (swipe, double boost, auto boost), none carrying on an
  // earlier day's count.
  void TuneMissions(const char* targets = "2") {
    // With the default target each mission needs a progress of 2. For d = 1 the inherit row reads
    // 1, 1, 1, the day itself.
    for (int d = 0; d < 3; ++d) {
      const std::string day = std::to_string(d);
      Tune({{"ExtraData_DayMissionNames" + day, "Swipe", "Double", "Auto"},
            {"ExtraData_DayMissionTargets" + day, targets, targets, targets},
            {"ExtraData_DayMissionInheritDayIndex" + day, day, day, day}});
    }
  }
  void NextDays(int days) {
    // Moving the clock is not enough: the data keeps its own current date, which has to be
    // refreshed before the new day counts.
    Later(days * 24 * 3600);
    Data().UpdateNowDateTime();
  }
};

TEST_F(FeatureActionTest, TwoQuickSignInClaimsOpenOnePopupAndCountOnce) {
  manager->OpenSignInView();
  EXPECT_TRUE(Showing("PP_AM/CashOutSignInView"));
  ASSERT_TRUE(Data().IsCanClaimSignIn());
  manager->ClaimSignInAward();
  // The first popup is still unanswered at this point, so the second claim must neither open
  // another nor add to the count.
  manager->ClaimSignInAward();
  EXPECT_EQ(Shows("PP_AM/ReceiveView"), 1);
  EXPECT_EQ(PopupArg(0), "PayPal");
  EXPECT_EQ(PopupArg(1), "SignPP");
  Answer(true);
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInCount), 1);
  EXPECT_EQ(Data().SignInCount(), 1);
  EXPECT_FALSE(Data().IsCanClaimSignIn());
}

TEST_F(FeatureActionTest, ADeclinedSignInRewardCountsNothing) {
  manager->ClaimSignInAward();
  Answer(false);
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInCount), 0);
  EXPECT_TRUE(Data().IsCanClaimSignIn());
}

TEST_F(FeatureActionTest, AfterOnlineThresholdsBothRewardsAreClaimedOneAfterTheOther) {
  Tune({{"ExtraData_CashOutOnlineTime", "60", "120"}});
  // The data reads the table again here, so the thresholds of 60 and 120 apply to the counting
  // below.
  Data().UpdateCashOutOnlineData();
  // Each call adds one second; 130 of them pass both thresholds, so two rewards are earned before
  // the first claim.
  for (int s = 0; s < 130; ++s) manager->AddSignInOnlineTimeHasPassed();
  EXPECT_EQ(Data().OnlineSuccessCount(), 2);
  ASSERT_TRUE(Data().IsCanClaimOnline());
  manager->ClaimSignInOlineAward();
  EXPECT_EQ(PopupArg(0), "Amazon");
  EXPECT_EQ(PopupArg(1), "OnlineAM");
  Answer(true);
  EXPECT_EQ(Data().HadGetOnlineAwardCount(), 1);
  ASSERT_TRUE(Data().IsCanClaimOnline());
  manager->ClaimSignInOlineAward();
  Answer(true);
  // Both taken: the cycle starts again from nothing.
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_HadGetOnlineAwardCount), 0);
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInOnlineTimeHasPassed), 0);
  EXPECT_FALSE(Data().IsCanClaimOnline());
}

TEST_F(FeatureActionTest, TheMissionScreenOpensInTheVariantOfItsCurrency) {
  TuneMissions();
  const struct {
    const char* currency;
    const char* event;  // nullptr: nothing opens
  } cases[] = {{"PayPal", "FixTaskPP"}, {"BTC", "AwardMarqueeBTC"}, {"Amazon", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    // The number of showings adds up over the cases, so each one is compared with the count just
    // before it.
    const int before = Shows("DayMissionView");
    manager->OpenDayMissionView(c.currency);
    if (!c.event) {
      EXPECT_EQ(Shows("DayMissionView"), before);
      continue;
    }
    ASSERT_EQ(Shows("DayMissionView"), before + 1);
    const WindowArgs& args = LastArgs("DayMissionView");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(args[0]), c.currency);
    EXPECT_EQ(std::any_cast<std::string>(args[1]), c.event);
    Hide("DayMissionView");
  }
}

TEST_F(FeatureActionTest, MissionsWithdrawOnlyWhenEveryMissionOfTheThreeDaysIsDone) {
  TuneMissions("1");
  manager->OpenDayMissionView("PayPal");
  ASSERT_TRUE(Data().IsDayMission());
  // Day 0 done, days 1 and 2 not: the press opens nothing.
  for (int i = 0; i < 3; ++i) manager->AddDayMissionProgress(i);
  manager->DayMissionWithdrawBtnEvent("PayPal", "FixTaskPP");
  EXPECT_EQ(Shows("PP_AM/ReceiveView"), 0);

  // Progress goes to the current day, so days 1 and 2 are reached and finished one after the
  // other. With a target of 1, a single call finishes a mission.
  for (int d = 1; d < 3; ++d) {
    NextDays(1);
    manager->OpenDayMissionView("PayPal");
    for (int i = 0; i < 3; ++i) manager->AddDayMissionProgress(i);
  }
  manager->DayMissionWithdrawBtnEvent("PayPal", "FixTaskPP");
  EXPECT_EQ(PopupArg(1), "FixTaskPP");
  Answer(false);  // declined: the player may try again
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_DayMissionHadWithdraw), 0);
  manager->DayMissionWithdrawBtnEvent("PayPal", "FixTaskPP");
  Answer(true);
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_DayMissionHadWithdraw), 1);
  EXPECT_FALSE(Data().IsDayMission());
}

TEST_F(FeatureActionTest, MissionProgressOnTheFourthDayChangesNothing) {
  TuneMissions();
  manager->OpenDayMissionView("PayPal");
  // Three days after day 0 the index is 3, one past the last planned day, 2.
  NextDays(3);
  Data().InitDayMissionInfo();
  ASSERT_EQ(Data().DayMissionTodayIndex(), 3);
  // Comparing the number of stored entries catches any new key, not just the one for day 3,
  // mission 0 that is read below.
  const size_t before = Prefs().Entries().size();
  manager->AddDayMissionProgress(0);
  EXPECT_EQ(Prefs().Entries().size(), before);
  EXPECT_EQ(Prefs().GetInt(std::string(DataNames::Data_DayMissionItemNumOfDone) + "3_0"), 0);
}

}  // namespace
}  // namespace bs::cashouttest
