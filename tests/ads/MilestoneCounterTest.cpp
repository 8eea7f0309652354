// Milestone counters of watched videos, shown interstitials and finished games: which event is
// sent at which count, the markers that keep them from repeating, the shared record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "ads/CData.h"
#include "ads/GamePassDayEA.h"
#include "ads/GamePassEA.h"
#include "ads/GamePassNewPlayEA.h"
#include "ads/InterstitialAd24EA.h"
#include "ads/InterstitialAdDayEA.h"
#include "ads/InterstitialAdEA.h"
#include "ads/RewardAd24EA.h"
#include "ads/RewardAdDayEA.h"
#include "ads/RewardAdEA.h"
#include "platform/engine/Log.h"

namespace bs {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Shared by the three rewarded counters. Step markers start with the same text and add the step
// and period, as in CashOutCheckfly_rv_show_0005_day.
constexpr const char* kRewardRecord = "CashOutCheckfly_rv_show_";
constexpr const char* kPlayerRecord = "Pomrik_CashGamePlayer";

// What the ad facade does after each rewarded payout, in its order.
void RewardedPayout() {
  // The order matters on first use: each counter starts from the record the one before it has just
  // written, so a fresh installation gives them 1, 2 and 3 after one payout.
  RewardAdEA::Instance()->addTime(1);
  RewardAd24EA::Instance()->addTime(1);
  RewardAdDayEA::Instance()->addTime(1);
}

// Reads what was saved, not what a counter holds in memory, so the result is the copy of whichever
// counter wrote last. A missing record or field throws and fails the test.
double StoredTotal(const char* key) {
  return nlohmann::json::parse(Prefs().GetString(key)).at("totalNum").get<double>();
}

// Sets the moment from which the first 24 hours are measured. Call it before the first-day
// counters are used.
void StorePlayerFirstStart(const std::string& newTimeStr) {
  Prefs().SetString(kPlayerRecord, nlohmann::json{{"uuid", "0123456789abcdef0123456789abcdef"},
                                                  {"newTimeStr", newTimeStr}}
                                       .dump());
}

TEST(MilestoneCounterTest, StepListsAndEventNames) {
  const std::vector<int>& ad = EvenAnalyticBase::AdSteps();
  const std::vector<int>& game = EvenAnalyticBase::GameSteps();
  ASSERT_EQ(ad.size(), 49u);
  ASSERT_EQ(game.size(), 66u);
  EXPECT_THAT(std::vector<int>(ad.begin(), ad.begin() + 5), ElementsAre(1, 5, 15, 25, 30));
  // Places 18 to 21 show where the game list turns from single steps to gaps of five: 19, 20, 25,
  // 30.
  EXPECT_THAT(std::vector<int>(game.begin() + 18, game.begin() + 22), ElementsAre(19, 20, 25, 30));
  const std::vector<int> tail = {95,  100, 110, 290, 300, 320, 350, 370,
                                 400, 420, 450, 470, 500, 600, 700};
  // Sorted and without equal neighbours together mean strictly rising. Of the tail, the last ten
  // values are compared, 320 to 700, which both lists share.
  for (const std::vector<int>* steps : {&ad, &game}) {
    EXPECT_TRUE(std::is_sorted(steps->begin(), steps->end()));
    EXPECT_TRUE(std::adjacent_find(steps->begin(), steps->end()) == steps->end());
    EXPECT_THAT(std::vector<int>(steps->end() - 10, steps->end()),
                ElementsAreArray(tail.end() - 10, tail.end()));
  }

  testing::AnalyticsFixture fixture;
  struct Case {
    const EvenAnalyticBase* counter;
    std::size_t index;
    const char* name;
  };
  // EventName takes a place in the step list, not a count. Place 2 of the ad list is step 15,
  // giving fly_rv_show_ + 0015 + _in24hours; place 20 of the game list is step 25. The step is
  // padded to four digits, and the period suffix is not part of getMyTag.
  const Case cases[] = {
      {RewardAdEA::Instance(), 0, "fly_rv_show_0001"},
      {RewardAdDayEA::Instance(), 1, "fly_rv_show_0005_day"},
      {RewardAd24EA::Instance(), 2, "fly_rv_show_0015_in24hours"},
      {InterstitialAdEA::Instance(), 48, "fly_int_show_0700"},
      {InterstitialAdDayEA::Instance(), 3, "fly_int_show_0025_day"},
      {InterstitialAd24EA::Instance(), 47, "fly_int_show_0600_in24hours"},
      {GamePassEA::Instance(), 19, "fly_game_end_0020"},
      {GamePassDayEA::Instance(), 20, "fly_game_end_0025_day"},
      {GamePassNewPlayEA::Instance(), 65, "fly_game_end_0700_in24hours"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.counter->EventName(c.index), c.name);
  EXPECT_EQ(RewardAdEA::Instance()->getMyTag(), "fly_rv_show_");
  EXPECT_EQ(GamePassNewPlayEA::Instance()->getMyTag(), "fly_game_end_");
}

TEST(MilestoneCounterTest, FreshInstallationSendsStepFiveDailyThenFirstDayThenLifetime) {
  testing::AnalyticsFixture fixture;
  // After the first payout the lifetime, first-day and daily counters stand at 1, 2 and 3, and all
  // send step 1, since a step that has been passed counts as reached. From then on each adds 1 to
  // its own copy, so 5 is reached by the daily one at payout 3, the first-day one at payout 4 and
  // the lifetime one at payout 5.
  const std::vector<std::vector<std::string>> expected = {
      {"fly_rv_show_0001", "fly_rv_show_0001_in24hours", "fly_rv_show_0001_day"},
      {},
      {"fly_rv_show_0005_day"},
      {"fly_rv_show_0005_in24hours"},
      {"fly_rv_show_0005"},
      {},
  };
  for (std::size_t payout = 0; payout < expected.size(); ++payout) {
    fixture.clock.AddSeconds(60);
    RewardedPayout();
    EXPECT_EQ(fixture.TakeNames(), expected[payout]) << "payout " << payout + 1;
  }
  // Each counter wrote its own copy; the daily one wrote last.
  EXPECT_EQ(StoredTotal(kRewardRecord), 3 + 5);
  // A lifetime marker is a plain 1 and holds for good. The other two kinds store the date, so a
  // marker from an earlier day no longer blocks its step.
  EXPECT_EQ(Prefs().GetInt("CashOutCheckfly_rv_show_0001"), 1);
  EXPECT_EQ(Prefs().GetString("CashOutCheckfly_rv_show_0005_day"), "2024-03-15");
  EXPECT_EQ(Prefs().GetString("CashOutCheckfly_rv_show_0005_in24hours"), "2024-03-15");
}

TEST(MilestoneCounterTest, InterstitialFamilyCountsInTheFacadesOrder) {
  testing::AnalyticsFixture fixture;
  // Counts per round are 1, 2, 3, then 2, 3, 4, then 3, 4, 5 for first-day, lifetime and daily.
  // All send step 1 in the first round, and just the daily counter reaches 5 by the third.
  for (int shown = 0; shown < 3; ++shown) {
    InterstitialAd24EA::Instance()->addTime(1);
    InterstitialAdEA::Instance()->addTime(1);
    InterstitialAdDayEA::Instance()->addTime(1);
  }
  // The first-day counter is created first, so it sees the lowest counts.
  EXPECT_THAT(fixture.TakeNames(), ElementsAre("fly_int_show_0001_in24hours", "fly_int_show_0001",
                                               "fly_int_show_0001_day", "fly_int_show_0005_day"));
}

TEST(MilestoneCounterTest, CountersOfAFamilyLoadTheRecordInTurnThenKeepTheirOwnCopy) {
  testing::AnalyticsFixture fixture;
  // The saved time is on the same day as the fixture's clock, so nowNum goes on from 2 instead of
  // restarting.
  Prefs().SetString(kRewardRecord,
                    R"({"totalNum":10.0,"nowNum":2.0,"nowTimeStr":"2024-03-15 09:00:00"})");
  // Function pointers put off Instance() until the loop, so no counter is created before its turn.
  // In the second round the lifetime counter adds to its own 11 and writes 12 over the stored 13:
  // the saved total steps back, and that is the expected behaviour.
  const std::vector<std::pair<EvenAnalyticBase* (*)(), double>> steps = {
      {[]() -> EvenAnalyticBase* { return RewardAdEA::Instance(); }, 11},
      {[]() -> EvenAnalyticBase* { return RewardAd24EA::Instance(); }, 12},
      {[]() -> EvenAnalyticBase* { return RewardAdDayEA::Instance(); }, 13},
      // The second payout of the run: each adds to what it loaded.
      {[]() -> EvenAnalyticBase* { return RewardAdEA::Instance(); }, 12},
      {[]() -> EvenAnalyticBase* { return RewardAd24EA::Instance(); }, 13},
      {[]() -> EvenAnalyticBase* { return RewardAdDayEA::Instance(); }, 14},
  };
  for (const auto& [counter, stored] : steps) {
    EXPECT_TRUE(counter()->addTime(1));
    EXPECT_EQ(StoredTotal(kRewardRecord), stored);
  }
  // The daily counter loaded 4, which is 2 plus one from each of the two before it, and then added
  // its own two.
  EXPECT_EQ(RewardAdDayEA::Instance()->data().NowNum(), 2 + 4);
  EXPECT_EQ(RewardAdDayEA::Instance()->data().NowTimeStr(), "2024-03-15 12:00:00");
}

TEST(MilestoneCounterTest, ANewDayRestartsTheDailyCount) {
  testing::AnalyticsFixture fixture({2024, 3, 15, 23, 0, 0});
  // Two payouts at 23:00 leave the counters at 2, 3 and 4, with step 1 marked for 2024-03-15.
  RewardedPayout();
  RewardedPayout();
  fixture.TakeNames();
  fixture.clock.AddSeconds(2 * 3600);  // 01:00 on the next day, still the first 24 hours
  RewardedPayout();
  // The first-day count is not reset and stands at 4, but its marker for step 1 holds yesterday's
  // date, so that step is sent once more. The lifetime counter, at 3, stays silent because its
  // marker has no date.
  EXPECT_THAT(fixture.TakeNames(),
              ElementsAre("fly_rv_show_0001_in24hours", "fly_rv_show_0001_day"));
  EXPECT_EQ(RewardAdDayEA::Instance()->data().NowNum(), 1);
  EXPECT_EQ(Prefs().GetString("CashOutCheckfly_rv_show_0001_day"), "2024-03-16");
  // The daily count of the new day goes on from 1, so its step 5 comes four payouts later.
  std::vector<std::string> daily;
  for (int payout = 0; payout < 4; ++payout) {
    RewardedPayout();
    // Other names are dropped on purpose: during these payouts the first-day and lifetime counters
    // reach 5 as well, at the first and the second payout.
    for (std::string& name : fixture.TakeNames()) {
      if (name.ends_with("_day")) daily.push_back(name);
    }
    EXPECT_EQ(daily.size(), payout == 3 ? 1u : 0u) << "payout " << payout + 1;
  }
  EXPECT_THAT(daily, ElementsAre("fly_rv_show_0005_day"));
}

TEST(MilestoneCounterTest, StepSevenHundredIsTheLast) {
  using Counter = EvenAnalyticBase* (*)();
  const std::vector<std::pair<Counter, std::string>> cases = {
      {[]() -> EvenAnalyticBase* { return RewardAdEA::Instance(); }, ""},
      {[]() -> EvenAnalyticBase* { return RewardAd24EA::Instance(); }, "_in24hours"},
  };
  for (const auto& [counter, suffix] : cases) {
    SCOPED_TRACE(suffix);
    testing::AnalyticsFixture fixture;
    // Starts at 698 with no markers. The first payout makes 699, whose highest reached step is
    // 600, so 0600 is sent and the unmarked lower steps are skipped. The second makes 700 and
    // sends 0700.
    Prefs().SetString(kRewardRecord,
                      R"({"totalNum":698,"nowNum":0,"nowTimeStr":"2024-03-15 11:00:00"})");
    std::vector<std::string> names;
    for (int payout = 0; payout < 40; ++payout) {
      counter()->addTime(1);
      for (std::string& name : fixture.TakeNames()) names.push_back(name);
    }
    EXPECT_THAT(names, ElementsAre("fly_rv_show_0600" + suffix, "fly_rv_show_0700" + suffix));
    // Counting goes on beyond the last step: 698 + 40.
    EXPECT_EQ(StoredTotal(kRewardRecord), 738);
  }
}

TEST(MilestoneCounterTest, MarkersAreWrittenWhileTheGateIsClosedAndNothingIsQueued) {
  testing::AnalyticsFixture fixture;
  CData::isOK = false;
  RewardedPayout();
  EXPECT_THAT(fixture.cloud->events(), IsEmpty());
  // The marker does not depend on whether the event got through. A lifetime step reached behind a
  // closed gate is therefore lost for good, a dated one for that day.
  EXPECT_EQ(Prefs().GetInt("CashOutCheckfly_rv_show_0001"), 1);
  EXPECT_EQ(Prefs().GetString("CashOutCheckfly_rv_show_0001_in24hours"), "2024-03-15");
  EXPECT_EQ(Prefs().GetString("CashOutCheckfly_rv_show_0001_day"), "2024-03-15");

  CData::isOK = true;
  // Counts kept rising behind the gate too: the daily counter already stands at 3, so these two
  // payouts bring it to 5.
  RewardedPayout();
  RewardedPayout();
  // Step 1 was used up while the gate was closed; the daily step 5 of the third payout is the
  // first event that gets through.
  EXPECT_THAT(fixture.TakeNames(), ElementsAre("fly_rv_show_0005_day"));
}

TEST(MilestoneCounterTest, FirstDayEventsStopAfterTwentyFourHours) {
  struct Case {
    const char* firstStart;  // the clock reads 2024-03-15 12:00:00
    bool sent;
  };
  // The limit is inclusive: 86400 seconds after the first start still sends, 86401 does not.
  const Case cases[] = {
      {"2024-03-15 12:00:00", true},   // just started
      {"2024-03-14 12:01:00", true},   // 23 h 59 min ago
      {"2024-03-14 12:00:00", true},   // exactly one day ago
      {"2024-03-14 11:59:59", false},  // one day and one second
      {"2024-03-14 11:59:58", false},  // 24 h 0 min 2 s ago
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstStart);
    testing::AnalyticsFixture fixture;
    StorePlayerFirstStart(c.firstStart);
    RewardAd24EA::Instance()->addTime(1);
    GamePassNewPlayEA::Instance()->addTime(1);
    if (c.sent) {
      EXPECT_THAT(fixture.TakeNames(),
                  ElementsAre("fly_rv_show_0001_in24hours", "fly_game_end_0001_in24hours"));
    } else {
      EXPECT_THAT(fixture.TakeNames(), IsEmpty());
      // Unlike a closed gate, an expired first day leaves no marker.
      EXPECT_FALSE(Prefs().HasKey("CashOutCheckfly_rv_show_0001_in24hours"));
    }
  }
}

TEST(MilestoneCounterTest, UnreadableRecordStartsAFreshCountWithOneDiagnostic) {
  // Broken JSON, a total of the wrong type, a missing total and a date in another format. One bad
  // field discards the whole record: the last one holds a readable 40, yet the new total is 1 and
  // not 41.
  const char* records[] = {
      "{not json",
      R"({"totalNum":"many","nowNum":0,"nowTimeStr":"2024-03-15 11:00:00"})",
      R"({"nowNum":0,"nowTimeStr":"2024-03-15 11:00:00"})",
      R"({"totalNum":40,"nowNum":0,"nowTimeStr":"15/03/2024 11:00"})",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    // A new fixture per record makes the counter load again; one kept from the previous round
    // would hold its own copy and never read the bad text.
    testing::AnalyticsFixture fixture;
    Prefs().SetString(kRewardRecord, record);
    std::vector<std::string> lines;
    // Installed after the fixture, so lines logged during its setup are not counted. The sink
    // refers to the local list and must be replaced before that list goes out of scope.
    Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    GamePassEA::Instance();  // another family's record is not touched
    RewardAdEA::Instance()->addTime(1);
    Log::SetSink(std::move(previous));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(StoredTotal(kRewardRecord), 1);
    EXPECT_THAT(fixture.TakeNames(), ElementsAre("fly_rv_show_0001"));
  }
}

}  // namespace
}  // namespace bs
