/*
 * Drives the daily features of the reward data store, from sign-in, online rewards and chests to
 * missions, diamond items and prizes, by writing preferences and moving a fake clock. The store
 * keeps derived values in memory, so a test writes a key, calls the matching Init or Update method
 * and only then reads the getters. Time reaches the store through UpdateNowDateTime, which can
 * itself trigger a refresh after a long enough jump. The recorder counts announcements, and
 * captured log lines stand for warnings.
 */
#include <string>
#include <vector>

#include "cashout/core/DataManagerTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"

namespace bs::cashouttest {
namespace {

using cashout::DataManager;

// Days are counted from 10 March 2024, so Day(7) is 17 March and a negative day lies before the
// start.
struct FeatureTest : DataManagerTest {
  // The clock moves to noon of 2024-03-(10 + day) and a frame sees it.
  void Day(int day, int hour = 12) {
    // The store works with its own copy of the current time, so setting the clock has no effect
    // until the update call below it.
    clock.SetLocal(DayText::AddDays(LocalDateTime{2024, 3, 10, hour, 0, 0}, day));
    Data().UpdateNowDateTime();
  }
  // What claiming today's sign-in reward stores.
  void ClaimSignIn() {
    // Adds to the count the store holds now, so a refresh for the current day must come first;
    // otherwise a claim after a restarted cycle would build on the old count.
    Prefs().SetInt(DataNames::Data_SignInCount, Data().SignInCount() + 1);
    Data().UpdateCashOutSignInData(false);
  }
  // Counts each line captured since the log was last cleared, whatever its text.
  int Warnings() const { return static_cast<int>(log.lines.size()); }
};

// The reward is claimable while the claim count equals the days past. On day 3, for example, the
// count is 3 and a claim makes it 4, which blocks further claims until day 4. Seven claims
// complete the cycle, and the reset waits for the refresh on day 7.
TEST_F(FeatureTest, SignInClaimsOnePerDayForSevenDaysThenStartsANewCycle) {
  Data().UpdateCashOutSignInData(true);
  EXPECT_EQ(StoredDay(DataNames::Data_SignInFirstTimeDate), "2024-03-10");
  for (int day = 0; day < 7; ++day) {
    Day(day);
    Data().UpdateCashOutSignInData(false);
    EXPECT_EQ(Data().DaysPast(), day);
    EXPECT_EQ(Data().SignInCount(), day);
    EXPECT_TRUE(Data().IsCanClaimSignIn()) << "day " << day;
    ClaimSignIn();
    // Once claimed, nothing more today.
    EXPECT_FALSE(Data().IsCanClaimSignIn()) << "day " << day;
  }
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInCount), 7);

  // Days past would be 7, beyond the cycle's last index 6, so this refresh stores 17 March as the
  // new first day and sets the count to 0.
  Day(7);
  Data().UpdateCashOutSignInData(false);
  EXPECT_EQ(StoredDay(DataNames::Data_SignInFirstTimeDate), "2024-03-17");
  EXPECT_EQ(Data().SignInCount(), 0);
  EXPECT_EQ(Data().DaysPast(), 0);
  EXPECT_TRUE(Data().IsCanClaimSignIn());
}

// A day is missed when the count falls behind the days past. With claims on days 0 and 1, day 2
// gives 2 against 2 and goes on, while day 3 gives 3 against 2 and restarts with 13 March as the
// first day. The last case restarts because its seven days are over.
TEST_F(FeatureTest, AMissedSignInDayRestartsTheCycleThatDay) {
  struct Case {
    std::vector<int> claimDays;
    int refreshDay;
    int daysPast, count;
    std::string firstDay;
  };
  const Case cases[] = {
      {{0, 1}, 2, 2, 2, "2024-03-10"},  // in turn: day 2 is claimable
      {{0, 1}, 3, 0, 0, "2024-03-13"},  // day 2 was missed
      {{}, 1, 0, 0, "2024-03-11"},      // day 0 was missed
      {{0, 1, 2, 3, 4, 5, 6}, 9, 0, 0, "2024-03-19"},
  };
  for (const Case& c : cases) {
    // Removes the first day and the count of the previous case, so the start-up refresh on day 0
    // begins a new cycle.
    Prefs().DeleteAll();
    Day(0);
    Data().UpdateCashOutSignInData(true);
    for (int day : c.claimDays) {
      Day(day);
      Data().UpdateCashOutSignInData(false);
      ClaimSignIn();
    }
    Day(c.refreshDay);
    Data().UpdateCashOutSignInData(false);
    EXPECT_EQ(Data().DaysPast(), c.daysPast) << c.refreshDay;
    EXPECT_EQ(Data().SignInCount(), c.count) << c.refreshDay;
    EXPECT_TRUE(Data().IsCanClaimSignIn()) << c.refreshDay;
    EXPECT_EQ(StoredDay(DataNames::Data_SignInFirstTimeDate), c.firstDay);
  }
}

// The flag marks the start-up refresh, which has to stay silent; the same refresh with false sends
// exactly one message.
TEST_F(FeatureTest, SignInRefreshAnnouncesItselfExceptAtStartUp) {
  recorder->Listen(DataMessageNames::DataMessage_ClaimCashOutSignIn);
  Data().UpdateCashOutSignInData(true);
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_ClaimCashOutSignIn), 0);
  Data().UpdateCashOutSignInData(false);
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_ClaimCashOutSignIn), 1);
}

// Day -3 is 7 March, before the stored first day. Days past is held at 0 and neither the first day
// nor the count is rewritten, so a wrong clock cannot cost the player the cycle or grant a second
// claim.
TEST_F(FeatureTest, ClockSetBackBeforeTheFirstDayCountsAsThatDay) {
  Day(0);
  Data().UpdateCashOutSignInData(true);
  ClaimSignIn();
  Data().InitDayMissionInfo();

  Day(-3);
  Data().UpdateCashOutSignInData(false);
  EXPECT_EQ(Data().DaysPast(), 0);
  EXPECT_EQ(Data().SignInCount(), 1);
  EXPECT_FALSE(Data().IsCanClaimSignIn());
  EXPECT_EQ(StoredDay(DataNames::Data_SignInFirstTimeDate), "2024-03-10");
  Data().InitDayMissionInfo();
  EXPECT_EQ(Data().DayMissionTodayIndex(), 0);
  EXPECT_TRUE(Data().IsDayMission());
  EXPECT_EQ(Data().DayMissionItemInfos().size(), 2u);
  EXPECT_EQ(StoredDay(DataNames::Data_DayMissionFirstTimeDate), "2024-03-10");
  EXPECT_EQ(Warnings(), 2);  // one line per refresh

  // Back on time, the cycle goes on where it was.
  Day(1);
  Data().UpdateCashOutSignInData(false);
  EXPECT_EQ(Data().DaysPast(), 1);
  EXPECT_TRUE(Data().IsCanClaimSignIn());
}

// Four spellings of 10 March are read and rewritten in the year-month-day form. Text that cannot
// be read starts a new cycle today, 11 March, with one warning.
TEST_F(FeatureTest, StoredDaysInOtherFormsAreReadOrStartAgain) {
  struct Case {
    std::string stored;
    int daysPast;
    std::string storedAfter;
    int warnings;
  };
  const Case cases[] = {
      {"2024-03-10", 1, "2024-03-10", 0}, {"Sunday, March 10, 2024", 1, "2024-03-10", 0},
      {"2024/3/10", 1, "2024-03-10", 0},  {"2024-03-10 00:00:00", 1, "2024-03-10", 0},
      {"10.03.2024", 0, "2024-03-11", 1}, {"garbage", 0, "2024-03-11", 1},
  };
  Day(1);
  for (const Case& c : cases) {
    log.lines.clear();
    Prefs().SetString(DataNames::Data_SignInFirstTimeDate, c.stored);
    // The count has to be 1. With 0, a day that was read correctly would look like a missed one
    // and also restart on 11 March, which would hide the difference between the cases.
    Prefs().SetInt(DataNames::Data_SignInCount, 1);
    Data().UpdateCashOutSignInData(false);
    EXPECT_EQ(Data().DaysPast(), c.daysPast) << c.stored;
    EXPECT_EQ(StoredDay(DataNames::Data_SignInFirstTimeDate), c.storedAfter) << c.stored;
    EXPECT_EQ(Warnings(), c.warnings) << c.stored;
  }
  // A day stored as a number is as unreadable as garbage.
  log.lines.clear();
  // Uses the mission date, so the check covers a second feature that stores its first day in the
  // same way.
  Prefs().SetInt(DataNames::Data_DayMissionFirstTimeDate, 20240310);
  Data().InitDayMissionInfo();
  EXPECT_EQ(StoredDay(DataNames::Data_DayMissionFirstTimeDate), "2024-03-11");
  EXPECT_EQ(Warnings(), 1);
}

// A threshold counts once the seconds equal or exceed it: 299 reaches none, 300 reaches one, 650
// reaches two and 5000 stops at all three. A reward is claimable while fewer have been claimed
// than reached, so 650 seconds with two claims offers nothing.
TEST_F(FeatureTest, OnlineRewardsFollowTheThresholdsReached) {
  struct Case {
    int seconds, claimed;
    int reached;
    bool claimable;
  };
  const Case cases[] = {
      {0, 0, 0, false},  {299, 0, 0, false}, {300, 0, 1, true},  {650, 0, 2, true},
      {650, 1, 2, true}, {650, 2, 2, false}, {5000, 2, 3, true},
  };
  for (const Case& c : cases) {
    Prefs().SetInt(DataNames::Data_SignInOnlineTimeHasPassed, c.seconds);
    Prefs().SetInt(DataNames::Data_HadGetOnlineAwardCount, c.claimed);
    Data().UpdateCashOutOnlineData();
    EXPECT_EQ(Data().CashOutOnlineTime(), (std::vector<int>{300, 600, 900}));
    EXPECT_EQ(Data().OnlineSuccessCount(), c.reached) << c.seconds << "/" << c.claimed;
    EXPECT_EQ(Data().IsCanClaimOnline(), c.claimable) << c.seconds << "/" << c.claimed;
  }
}

// With all three rewards claimed, the refresh sets both stored numbers back to 0, and the leftover
// seconds are dropped: 950 does not carry 50 over. This single call sends the message twice.
TEST_F(FeatureTest, TheOnlineCycleStartsOverAfterItsLastClaim) {
  recorder->Listen(DataMessageNames::DataMessage_UpdateCashOutOnlineData);
  Prefs().SetInt(DataNames::Data_SignInOnlineTimeHasPassed, 950);
  Prefs().SetInt(DataNames::Data_HadGetOnlineAwardCount, 3);
  Data().UpdateCashOutOnlineData();
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInOnlineTimeHasPassed), 0);
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_HadGetOnlineAwardCount), 0);
  EXPECT_EQ(Data().OnlineSuccessCount(), 0);
  EXPECT_FALSE(Data().IsCanClaimOnline());
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_UpdateCashOutOnlineData), 2);
}

// The three awards give valid indexes 0 to 2. Anything outside goes to 0 and not to a remainder: 7
// becomes 0, although 7 modulo 3 is 1. The corrected value is written back, while a missing key
// stays missing.
TEST_F(FeatureTest, ChestIndexWrapsAndTheFreeChestComesOnce) {
  struct Case {
    std::optional<int> stored;
    int index;
    std::optional<int> storedAfter;
  };
  const Case cases[] = {
      {std::nullopt, 0, std::nullopt}, {1, 1, 1}, {2, 2, 2}, {3, 0, 0}, {7, 0, 0}, {-1, 0, 0},
  };
  for (const Case& c : cases) {
    Prefs().DeleteKey(DataNames::Data_CountdownChestIndex);
    if (c.stored) Prefs().SetInt(DataNames::Data_CountdownChestIndex, *c.stored);
    Data().InitCountdownChestData();
    EXPECT_EQ(Data().CountdownChestIndex(), c.index);
    // Compares the stored value itself, because a plain integer read could not tell an absent key
    // from a stored 0.
    EXPECT_EQ(Prefs().Get(DataNames::Data_CountdownChestIndex),
              c.storedAfter ? std::optional<PrefValue>(*c.storedAfter) : std::nullopt);
  }
  DataManager& data = Data();
  EXPECT_TRUE(data.IsInitCountdownChestData());
  EXPECT_EQ(data.CountdownChestAwards(), (std::vector<std::string>{"PayPal", "Amazon", "Diamond"}));
  EXPECT_EQ(data.CountdownChestFreeAward(), "PayPal");  // the first cell of the awards row
  EXPECT_EQ(data.CountdownChestFreeAwardEvent(), "FreePP");
  EXPECT_FLOAT_EQ(data.CountdownChestValidRemainingTime(), 30);
  EXPECT_FLOAT_EQ(data.CountdownChestCDRemainingTime(), 120);
  EXPECT_TRUE(data.CountdownChestIsAdBeforeReceive());
  EXPECT_TRUE(data.IsFreeCountdownChest());
  // A stored 1 means the free chest has been used. The getter follows only after the refresh on
  // the next line.
  Prefs().SetInt(DataNames::Data_IsFreeCountdownChest, 1);
  data.UpdateCountdownChestIndex();
  EXPECT_FALSE(data.IsFreeCountdownChest());
}

// What counts is the calendar date and not the hours passed. After a spin at noon, 23:00 gives
// nothing, while midnight, only twelve hours after the spin, gives a new one.
TEST_F(FeatureTest, FreePrizeSpinComesOncePerCalendarDay) {
  Day(0);
  Data().UpdatePrizeFreeSpin();
  EXPECT_TRUE(Data().IsPrizeFreeSpin());  // a first visit has one
  // A first visit stores yesterday's date, which makes today count as a later day and so grants
  // the spin.
  EXPECT_EQ(StoredDay(DataNames::Data_PrizeLuckSpinDaily), "2024-03-09");

  // Stands in for using the spin: today's date is stored, so the first two cases find none left.
  Prefs().SetString(DataNames::Data_PrizeLuckSpinDaily, DayText::Format(Data().NowDateTime()));
  struct Case {
    int day, hour;
    bool free;
  };
  // Day 1 is free at both hours because asking does not use the spin up. Day -2 lies before the
  // stored date, so setting the clock back earns nothing.
  for (const Case c : {Case{0, 12, false}, Case{0, 23, false}, Case{1, 0, true}, Case{1, 18, true},
                       Case{-2, 12, false}}) {
    Day(c.day, c.hour);
    Data().UpdatePrizeFreeSpin();
    EXPECT_EQ(Data().IsPrizeFreeSpin(), c.free) << c.day << " " << c.hour;
  }
  // The test offset moves today as well.
  Day(0);
  // Shifts the store's own date while the clock stays on day 0, so the spin stored for that day is
  // a day old again.
  Data().AddIntervalDays();
  Data().UpdatePrizeFreeSpin();
  EXPECT_TRUE(Data().IsPrizeFreeSpin());
}

// The key ends in day and mission, so 1_0 is mission 0 of day 1. The nearest stored day wins and
// is capped at that day's target: 140 on day 0 gives 100, 250 on day 1 stays 250, and 400 gives
// 300. A value stored for day 2 itself is capped at its own target, so 9 gives 6.
TEST_F(FeatureTest, MissionsInheritFromTheirPredecessorCappedAtItsTarget) {
  struct Case {
    std::vector<std::pair<std::string, int>> stored;
    int mission;
    int expected;
  };
  const Case cases[] = {
      // Day 2 continues day 1, which was never reached: the count comes from day 0.
      {{{"Data_DayMissionItemNumOfDone0_0", 140}}, 0, 100},
      {{{"Data_DayMissionItemNumOfDone0_0", 60}}, 0, 60},
      {{}, 0, 0},
      {{{"Data_DayMissionItemNumOfDone0_0", 140}, {"Data_DayMissionItemNumOfDone1_0", 250}},
       0,
       250},
      {{{"Data_DayMissionItemNumOfDone1_0", 400}}, 0, 300},
      // Mission 1 of day 2 continues nothing.
      {{{"Data_DayMissionItemNumOfDone1_1", 3}}, 1, 0},
      {{{"Data_DayMissionItemNumOfDone2_1", 9}}, 1, 6},
  };
  for (const Case& c : cases) {
    Prefs().DeleteAll();
    for (const auto& [key, value] : c.stored) Prefs().SetInt(key, value);
    EXPECT_EQ(Data().FindDayMissionItemInheritValue(2, c.mission), c.expected)
        << (c.stored.empty() ? "none" : c.stored.front().first);
  }
}

// The inherited start is worked out once and then stored under the day's own key. From then on
// only that key counts, so an older day can change without moving today's progress.
TEST_F(FeatureTest, TodaysMissionsStartFromWhatTheyInheritAndStayFixed) {
  Day(0);
  Data().InitDayMissionInfo();
  ASSERT_EQ(Data().DayMissionItemInfos().size(), 2u);
  EXPECT_EQ(Data().DayMissionItemInfos()[0].name, "Swipe 100");
  Prefs().SetInt("Data_DayMissionItemNumOfDone0_0", 140);

  Day(1);  // a frame more than a day later rebuilds the missions
  // This is a copy, so the later updates of the list do not alter the values checked here. No Init
  // call is needed before it, because the frame in Day(1) has already rebuilt the list.
  const DayMissionItemInfo swipes = Data().DayMissionItemInfos().at(0);
  EXPECT_EQ(Data().DayMissionTodayIndex(), 1);
  EXPECT_EQ(swipes.target, 300);
  EXPECT_EQ(swipes.numOfDone, 100);
  EXPECT_FALSE(swipes.isDone);
  EXPECT_EQ(Prefs().GetInt("Data_DayMissionItemNumOfDone1_0"), 100);

  recorder->Listen(DataMessageNames::DataMessage_UpdateDayMissionItemInfo);
  // The stored 320 is shown as 300, the target, and counts as done. The update takes the mission's
  // place in today's list, and the message carries that same number.
  Prefs().SetInt("Data_DayMissionItemNumOfDone1_0", 320);
  Data().UpdateDayMissionItemInfo(0);
  EXPECT_EQ(Data().DayMissionItemInfos()[0].numOfDone, 300);
  EXPECT_TRUE(Data().DayMissionItemInfos()[0].isDone);
  ASSERT_EQ(recorder->Count(DataMessageNames::DataMessage_UpdateDayMissionItemInfo), 1);
  EXPECT_EQ(std::any_cast<int>(recorder->heard.back().second.at(0)), 0);

  // Later progress on day 0 no longer changes day 1's start.
  Prefs().SetInt("Data_DayMissionItemNumOfDone0_0", 10);
  // Day 1 now has its own key with 320, so day 0's 10 is not looked at and the result is 300
  // again.
  Data().InitDayMissionInfo();
  EXPECT_EQ(Data().DayMissionItemInfos()[0].numOfDone, 300);
}

// Covers both ways the missions end. After a withdrawal the end is stored and survives a restart;
// without one, day 3 is past the last mission day 2.
TEST_F(FeatureTest, MissionsEndAfterDayTwoOrAWithdrawal) {
  recorder->Listen(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess);
  Day(0);
  Data().InitDayMissionInfo();
  EXPECT_TRUE(Data().IsDayMission());
  // Day 0 meets both of its targets here, so the withdrawal check passes it and fails on day 1.
  Prefs().SetInt("Data_DayMissionItemNumOfDone0_0", 120);
  Prefs().SetInt("Data_DayMissionItemNumOfDone0_1", 2);
  EXPECT_FALSE(Data().CheckDayMissionIsCanWithdraw());
  // The check stopped at day 1, whose start it fixed on the way; day 2 was not reached.
  EXPECT_EQ(Prefs().GetInt("Data_DayMissionItemNumOfDone1_0"), 100);
  EXPECT_FALSE(Prefs().HasKey("Data_DayMissionItemNumOfDone2_0"));

  // 600 meets each target of the three days, so only now does the check succeed.
  for (const char* key : {"0_0", "0_1", "1_0", "1_1", "2_0", "2_1"})
    Prefs().SetInt(std::string("Data_DayMissionItemNumOfDone") + key, 600);
  EXPECT_TRUE(Data().CheckDayMissionIsCanWithdraw());
  Data().DayMissionIsWithdrawSuccess();
  EXPECT_FALSE(Data().IsDayMission());
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess), 1);
  // The new store learns of the withdrawal from the preferences. It still builds its list of two
  // missions and announces the end again, which brings the count to 2.
  Restart().InitDayMissionInfo();
  EXPECT_FALSE(Data().IsDayMission());
  EXPECT_EQ(Data().DayMissionItemInfos().size(), 2u);
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess), 2);

  // Without a withdrawal they end on day 3 all the same.
  Prefs().DeleteAll();
  Day(0);
  Data().InitDayMissionInfo();
  // The frame inside Day(3) does the refresh by itself and sends the third announcement.
  Day(3);
  EXPECT_EQ(Data().DayMissionTodayIndex(), 3);
  EXPECT_FALSE(Data().IsDayMission());
  EXPECT_EQ(Data().DayMissionItemInfos().at(0).dayIndex, 0);  // the list keeps its last content
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess), 3);
}

// A new date alone does not refresh: the 13-hour jump passes midnight without an announcement, and
// the 39-hour jump triggers one. Together they make 52 hours and end on 12 March.
TEST_F(FeatureTest, ADayPassedWhileSuspendedRefreshesWithTheNewDate) {
  OpenService();
  Data().InitData();
  ClaimSignIn();
  EXPECT_FALSE(Data().IsCanClaimSignIn());
  recorder->Listen(DataMessageNames::DataMessage_ClaimCashOutSignIn);

  clock.AddSeconds(13 * 3600);  // past midnight during play: no refresh
  Data().UpdateNowDateTime();
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_ClaimCashOutSignIn), 0);

  clock.AddSeconds(39 * 3600);  // suspended for more than a day
  Data().UpdateNowDateTime();
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_ClaimCashOutSignIn), 1);
  // The refresh must already use the new date. Two days have passed against one claim, so the
  // cycle restarts on 12 March; with the old date it would have stored a wrong first day.
  EXPECT_EQ(Data().DaysPast(), 0);  // day 1 was missed: a new cycle from today
  EXPECT_EQ(StoredDay(DataNames::Data_SignInFirstTimeDate), "2024-03-12");
  EXPECT_TRUE(Data().IsCanClaimSignIn());
}

TEST_F(FeatureTest, DiamondGroupsPuzzlesAndPrizesAreBuiltAtStartUp) {
  OpenService();
  // These keys have to be written before InitData, which reads them while it builds the lists.
  Prefs().SetInt("DiamondD300Data_CashOutStageIndex", 1);
  Prefs().SetInt("WatchData_CollectingDebrisPuzzleCount", 4);
  Prefs().SetInt(DataNames::Data_PassDiamondNewbie, 1);
  DataManager& data = Data();
  data.InitData();

  const auto& groups = data.DiamondItemGroups();
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].size(), 2u);
  ASSERT_EQ(groups[1].size(), 2u);
  EXPECT_EQ(groups[0][0].itemName, "D100");
  EXPECT_EQ(groups[0][0].one_stageTarget, 4);  // the last "show_ad_number"
  EXPECT_DOUBLE_EQ(groups[0][0].amount, 100);
  EXPECT_DOUBLE_EQ(groups[0][1].awardAmount, 10);
  EXPECT_EQ(groups[1][0].itemName, "D300");
  // The index runs on through all groups while groupIndex starts again in each one: with two items
  // in group 0, the first item of group 1 has index 2 and groupIndex 0.
  EXPECT_EQ(groups[1][0].index, 2);
  EXPECT_EQ(groups[1][0].groupIndex, 0);
  EXPECT_EQ(groups[1][0].currentStage, 1);
  EXPECT_DOUBLE_EQ(groups[1][1].awardAmount, 30);
  EXPECT_EQ(groups[1][1].one_stageValidTime, 86400);
  EXPECT_EQ(data.DiamondItemTextColors(), (std::vector<std::string>{"Black", "White"}));
  EXPECT_TRUE(data.IsPassDiamondNewbie());

  recorder->Listen(DataMessageNames::DataMessage_UpdateCashOutItemInfo);
  recorder->Listen(DataMessageNames::DataMessage_UpdateCollectingDebrisItemInfo);
  Prefs().SetInt("DiamondD300Data_CashOutStageIndex", 2);
  // Index 2 is the same item as group 1, place 0. The update reads the stage again from the
  // preferences, and the message names the item kind, the group and the place, so a listener can
  // redraw that one item.
  data.UpdateDiamondItemInfo(2, 1, 0, false);
  EXPECT_EQ(data.DiamondItemGroups()[1][0].currentStage, 2);
  // Both messages are being listened to, so a count of one also shows that a diamond update does
  // not announce a puzzle change.
  ASSERT_EQ(recorder->heard.size(), 1u);
  const ObjectList& diamond = recorder->heard[0].second;
  ASSERT_EQ(diamond.size(), 3u);
  EXPECT_EQ(std::any_cast<std::string>(diamond[0]), "Diamond");
  EXPECT_EQ(std::any_cast<int>(diamond[1]), 1);
  EXPECT_EQ(std::any_cast<int>(diamond[2]), 0);

  ASSERT_EQ(data.CollectingDebrisGroups().size(), 1u);
  ASSERT_EQ(data.CollectingDebrisGroups()[0].size(), 2u);
  EXPECT_EQ(data.CollectingDebrisGroups()[0][0].name, "Watch");
  EXPECT_EQ(data.CollectingDebrisGroups()[0][0].puzzleCount, 4);
  EXPECT_EQ(data.CollectingDebrisGroups()[0][1].puzzleTarget, 8);
  // Addressed by group and place, without a running index. The second value of the message is the
  // place, here 1.
  Prefs().SetInt("DroneData_CollectingDebrisItemStageIndex", 1);
  data.UpdateCollectingDebrisItemInfo(0, 1);
  EXPECT_EQ(data.CollectingDebrisGroups()[0][1].currentStage, 1);
  EXPECT_EQ(std::any_cast<int>(recorder->heard.back().second.at(1)), 1);

  EXPECT_EQ(data.PrizesNames().size(), 8u);
  EXPECT_EQ(data.PrizeSpinNames().size(), 8u);
  EXPECT_EQ(data.EmailInfos().size(), 9u);
  EXPECT_GE(data.PrizesBubbleImgs().size(), 2u);
  EXPECT_TRUE(data.IsPrizeFreeSpin());
}

// The answers are stored one key per field, in the order of the list, so the third entry has to be
// the email address. That one is also written under the separate key checked below.
TEST_F(FeatureTest, SaveEmailInfosStoresTheEmailTwice) {
  const std::vector<std::string> answers = {"Ann Lee",   "555-0100", "ann@example.com",
                                            "1 Main St", "Flat 2",   "Springfield",
                                            "IL",        "US",       "62701"};
  Data().InitPrizesData();
  Data().SaveEmailInfos(answers);
  EXPECT_EQ(Prefs().GetString("iPhone12Name"), "Ann Lee");
  EXPECT_EQ(Prefs().GetString("iPhone12Email Address"), "ann@example.com");
  EXPECT_EQ(Prefs().GetString("iPhone12Post Code"), "62701");
  EXPECT_EQ(Prefs().GetString("iPhone12Data_CashOutEmail"), "ann@example.com");
  EXPECT_EQ(Data().EmailInfos(), answers);
  // A new store starts with an empty list. The answers come back from the preferences only when
  // UpdateEmailInfos is called.
  EXPECT_EQ(Restart().EmailInfos().size(), 0u);
  Data().UpdateEmailInfos();
  EXPECT_EQ(Data().EmailInfos(), answers);
}

}  // namespace
}  // namespace bs::cashouttest
