// The Amazon outlet's record: which orders it sells, its stages with their waits, the sale week
// in local time, its stored form and what a damaged stored form gives.

#include <stdlib.h>
#include <time.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManagerTestSupport.h"
#include "cashout/core/DataMessageNames.h"

namespace bs {
namespace {

using cashouttest::CashOutCoreTest;
using cashouttest::FlowTest;
using cashouttest::MessageCount;

// The flows' data with twelve Amazon orders: Amazon_5 and three more for the wallet screen, then
// eight outlet goods at 10, 20, ... 80 that need two videos each in stage 1.
std::string OutletServiceData() {
  // The shared flow data supplies the first Amazon order. Appending keeps it at index 0, so the
  // three wallet orders take 1 to 3 and the outlet goods take 4 to 11, the positions from which
  // the record picks its items.
  nlohmann::json data = nlohmann::json::parse(cashouttest::kFlowServiceData);
  nlohmann::json& amazon = data["items"]["Amazon"];
  // Starting at 1 gives Amazon_W1 to Amazon_W3 the values 6, 7 and 8.
  for (int i = 1; i < 4; ++i)
    amazon.push_back({{"name", "Amazon_W" + std::to_string(i)}, {"value", 5 + i}});
  // Outlet_i lands at order index 4 + i and at outlet position i. Outlet_2 is order 6 with the
  // value 10 * 3 = 30, the amount the claim test expects back.
  for (int i = 0; i < 8; ++i)
    amazon.push_back({{"name", "Outlet_" + std::to_string(i)},
                      {"value", 10 * (i + 1)},
                      {"conditions", {{{"name", "show_ad_number"}, {"value", 2}}}}});
  return data.dump();
}

// Each order carries a currency, a name and its own position, so a test can tell by index or name
// which ones the record took.
std::vector<CashOutItemInfo> BlankOrders(int n) {
  std::vector<CashOutItemInfo> orders(n);
  for (int i = 0; i < n; ++i) {
    orders[i].currencyName = "Amazon";
    orders[i].itemName = "Order" + std::to_string(i);
    orders[i].index = i;
  }
  return orders;
}

// The plain core fixture is enough here, because the constructor under test is handed its orders
// as a list and needs no wallet data.
struct OutletCountTest : CashOutCoreTest {};

TEST_F(OutletCountTest, OnlyTwelveOrdersOrMoreMakeAnOutletOfOrdersFourToEleven) {
  // Count is the number of orders past the first four, 12 - 4 = 8 and 13 - 4 = 9, but only once
  // all eight outlet positions can be filled. Eleven orders would leave seven, so they give 0.
  const struct {
    int orders;
    int count;
  } cases[] = {{0, 0}, {4, 0}, {5, 0}, {8, 0}, {11, 0}, {12, 8}, {13, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.orders) + " Amazon orders");
    AmazonOutletInfo info(BlankOrders(c.orders));
    EXPECT_EQ(info.Count, c.count);
    // These two stay at 4 and 8 whatever the number of orders, so Count and the item list are what
    // tell whether there is an outlet.
    EXPECT_EQ(info._stratIndex, 4);
    EXPECT_EQ(info._itemCount, 8);
    if (c.count == 0) {
      EXPECT_TRUE(info.cashOutItemInfos.empty());
      info.Save();
      EXPECT_FALSE(Prefs().HasKey(AmazonOutletInfo::key)) << "no outlet is never stored";
      continue;
    }
    ASSERT_EQ(info.cashOutItemInfos.size(), 8u);
    // Items keep the index they had in the full order list: outlet position 0 holds index 4 and
    // position 7 holds index 11.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info.cashOutItemInfos[i].index, 4 + i);
    // With 13 orders the last item is still Order11; Order12 adds to Count but gets no place in
    // the list.
    EXPECT_EQ(info.cashOutItemInfos.back().itemName, "Order11");
  }
}

// The shared record, a wallet with twelve Amazon orders, the clock in a zone of the test's
// choosing.
struct OutletTest : FlowTest {
  // The record is shared by the whole process, so it is dropped before the test as well as after
  // it. The first Outlet() call then builds it from this fixture's data.
  OutletTest() : FlowTest(OutletServiceData()) { AmazonOutletInfo::Reset(); }
  ~OutletTest() override {
    AmazonOutletInfo::Reset();
    if (previousTz) {
      setenv("TZ", previousTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library has to be told to read TZ again; changing the environment variable alone does
    // not ensure that later conversions use the new zone.
    tzset();
  }
  // Ensure makes the record when there is none. After a Reset the next call therefore goes back to
  // the stored text, which the restart tests rely on.
  AmazonOutletInfo& Outlet() { return AmazonOutletInfo::Ensure(); }
  double Amazon() { return Data().GetCashByCurrencyName("Amazon"); }
  // The machine's zone becomes `zone` and the clock follows it, reading `local` there.
  bool InZone(const char* zone, const LocalDateTime& local) {
    // The C library may quietly fall back to UTC for a zone it has no data for, which would give
    // wrong expectations, so the caller is told to skip instead.
    if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + zone)) return false;
    if (!previousTz) previousTz = getenv("TZ") ? std::string(getenv("TZ")) : std::string();
    setenv("TZ", zone, 1);
    tzset();
    // Without a fixed offset the clock goes by the zone just set. The local reading that follows
    // is meant in that zone, so the zone change has to come first.
    clock.SetUtcOffset(std::nullopt);
    clock.SetLocal(local);
    return true;
  }
  std::optional<std::string> previousTz;
};

// The second argument of AddStage is a step, not a target stage: from 0, a step of 2 gives 2, then
// steps of 1 give 3, 4 and finally 0 again, where the item's amount is paid out.
TEST_F(OutletTest, AnItemGoesThroughItsWaitsAndClaimingPaysItsAmountBack) {
  ASSERT_EQ(Outlet().Count, 8);
  Give("Amazon", 100);
  const double before = Amazon();
  const int64_t now = clock.UnixSeconds();
  AmazonOutletInfo& outlet = Outlet();
  // A reference, so each check below sees the item as the last AddStage left it.
  const CashOutItemInfo& item = outlet.cashOutItemInfos[2];
  EXPECT_EQ(item.itemName, "Outlet_2");
  EXPECT_DOUBLE_EQ(item.amount, 30);

  outlet.AddStage(2, 2);  // a purchase goes from for sale straight to pending
  EXPECT_EQ(item.currentStage, 2);
  // Entering stage 2 sets its end 72 hours ahead, 259200 seconds. The stored time is local, so
  // FromLocal turns it into an instant before the subtraction.
  EXPECT_EQ(clock.FromLocal(item.two_stageTime) - now, 72 * 3600);
  outlet.AddStage(2, 1);
  EXPECT_EQ(item.currentStage, 3);
  // Stage 3 ends 30 days ahead, counted from the moment it is entered. AddStage does not ask
  // whether the wait of stage 2 has run out: the clock has not been moved since the purchase.
  EXPECT_EQ(clock.FromLocal(item.three_stageTime) - now, 30 * 86400);
  outlet.AddStage(2, 1);
  EXPECT_EQ(item.currentStage, 4);
  EXPECT_DOUBLE_EQ(Amazon(), before) << "no money moves before the claim";
  outlet.AddStage(2, 1);  // the claim
  // The step from 4 ends at 0, not 5, so the item is for sale again, and the same call adds its 30
  // to the wallet.
  EXPECT_EQ(item.currentStage, 0);
  EXPECT_EQ(item.taskStageVideosCount, 0);
  EXPECT_DOUBLE_EQ(Amazon(), before + 30);

  // Moves that lead to no stage leave the item alone.
  outlet.AddStage(2, -1);
  // A step of 6 from stage 0 would pass the last stage, 4, and position 9 lies outside the eight
  // positions 0 to 7. Neither call may change the stage or pay anything.
  outlet.AddStage(2, 6);
  outlet.AddStage(9, 1);
  EXPECT_EQ(item.currentStage, 0);
  EXPECT_DOUBLE_EQ(Amazon(), before + 30);
}

TEST_F(OutletTest, EveryPaidVideoCountsForItemsInStageOneAfterTheOrders) {
  MessageCount* refreshes = world.CreateNode("Count")->AddComponent<MessageCount>();
  // The counter has to listen before the first video; its n then tells how many counted videos
  // made the outlet ask for a redraw.
  refreshes->Listen(DataMessageNames::RefreshItemAmazonOutsUI);
  AmazonOutletInfo& outlet = Outlet();
  outlet.AddStage(0, 1);
  EXPECT_EQ(outlet.cashOutItemInfos[0].one_stageTarget, 2) << "the item's show_ad_number";
  outlet.AddStage(1, 2);  // pending: videos do not count for it

  // The first video makes 1 of 2, so the item stays in stage 1; the second makes 2 of 2 and moves
  // it to stage 2.
  manager->AddAdCount();
  EXPECT_EQ(outlet.cashOutItemInfos[0].taskStageVideosCount, 1);
  EXPECT_EQ(outlet.cashOutItemInfos[0].currentStage, 1);
  EXPECT_EQ(refreshes->n, 1);
  manager->AddAdCount();
  EXPECT_EQ(outlet.cashOutItemInfos[0].currentStage, 2) << "the target moves it on";
  EXPECT_EQ(outlet.cashOutItemInfos[1].taskStageVideosCount, 0);
  std::string error;
  // The stored text is read on its own, not through the shared record, and the test never calls
  // Save. A count kept only in memory would fail here.
  const auto stored =
      AmazonOutletInfo::FromJson(Prefs().GetString(AmazonOutletInfo::key), 8, error);
  ASSERT_TRUE(stored) << error;
  EXPECT_EQ(stored->cashOutItemInfos[0].currentStage, 2) << "counting saves the record";

  Data().CashOutBool = false;
  manager->AddAdCount();
  EXPECT_EQ(refreshes->n, 2) << "a closed layer counts nothing";
}

TEST_F(OutletTest, TheTestPanelsShiftsMoveOnlyTheWaitsOfTheirStage) {
  AmazonOutletInfo& outlet = Outlet();
  outlet.AddStage(0, 2);
  outlet.AddStage(1, 2);
  // Item 1 passes through stage 2 on its way to 3 and so has an end time for both. That shows
  // whether a shift touches only the time of the item's current stage.
  outlet.AddStage(1, 1);
  // These are copies because the shifts change the record in place, and the old times are needed
  // for the comparison.
  const CashOutItemInfo pending = outlet.cashOutItemInfos[0];
  const CashOutItemInfo waiting = outlet.cashOutItemInfos[1];
  // The first shift is in hours and the second in days, both signed: -10 brings the end 36000
  // seconds nearer and -30 brings it 2592000 seconds nearer.
  outlet.ReduceTwoStageTime(-10);
  outlet.ReduceThreeStageTime(-30);
  EXPECT_EQ(clock.FromLocal(outlet.cashOutItemInfos[0].two_stageTime),
            clock.FromLocal(pending.two_stageTime) - 10 * 3600);
  EXPECT_EQ(outlet.cashOutItemInfos[0].three_stageTime, pending.three_stageTime);
  EXPECT_EQ(clock.FromLocal(outlet.cashOutItemInfos[1].three_stageTime),
            clock.FromLocal(waiting.three_stageTime) - 30 * 86400);
  EXPECT_EQ(outlet.cashOutItemInfos[1].two_stageTime, waiting.two_stageTime);
  // A wait of 30 days shortened by 30 days ends now, so nothing is left of it.
  EXPECT_LE(AmazonOutletInfo::SecondsUntil(outlet.cashOutItemInfos[1].three_stageTime), 0);
}

TEST_F(OutletTest, TheStoredRecordCarriesEveryFieldAndComesBackAfterARestart) {
  AmazonOutletInfo& outlet = Outlet();
  EXPECT_FALSE(Prefs().HasKey(AmazonOutletInfo::key)) << "nothing is written before a change";
  outlet.AddStage(3, 2);
  outlet.Save();
  const nlohmann::json stored = nlohmann::json::parse(Prefs().GetString(AmazonOutletInfo::key));
  for (const char* member : {"_stratIndex", "_itemCount", "cashOutItemInfos", "TimeLeft", "Count",
                             "WeekStartTime", "WeekEndTime"})
    EXPECT_TRUE(stored.contains(member)) << member;
  ASSERT_EQ(stored["cashOutItemInfos"].size(), 8u);
  // The exact size makes a field that is added to or dropped from the stored order show up here.
  EXPECT_EQ(stored["cashOutItemInfos"][3].size(), 25u) << "every field of the order record";
  // 2024-03-10 is a Sunday: the week began on Monday the 4th and its sale ended that morning.
  EXPECT_EQ(stored["WeekStartTime"], "2024-03-04T00:00:00");
  EXPECT_EQ(stored["WeekEndTime"], "2024-03-10T00:00:00");
  // The clock reads noon on the 10th and the wait is 72 hours, so it ends at noon on the 13th. The
  // text is local time without a zone mark.
  EXPECT_EQ(stored["cashOutItemInfos"][3]["two_stageTime"], "2024-03-13T12:00:00");

  // The values are copied because Reset drops the shared record, after which the reference taken
  // above must not be used.
  const std::vector<CashOutItemInfo> items = outlet.cashOutItemInfos;
  const LocalDateTime timeLeft = outlet.TimeLeft;
  AmazonOutletInfo::Reset();  // the process ends
  // With the shared record gone, this call has to rebuild it from the stored text, so the stage
  // and the times can match only if they were written.
  AmazonOutletInfo& again = Outlet();
  ASSERT_EQ(again.cashOutItemInfos.size(), 8u);
  EXPECT_EQ(again.TimeLeft, timeLeft);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(again.cashOutItemInfos[i].itemName, items[i].itemName);
    EXPECT_EQ(again.cashOutItemInfos[i].currentStage, items[i].currentStage);
    EXPECT_EQ(again.cashOutItemInfos[i].two_stageTime, items[i].two_stageTime);
    EXPECT_DOUBLE_EQ(again.cashOutItemInfos[i].amount, items[i].amount);
  }
}

TEST_F(OutletTest, AStoredRecordThatDoesNotFitGivesAFreshOutletAndOneDiagnostic) {
  // Stage 2 makes the stored record differ from a fresh one. Finding stage 0 later proves that the
  // damaged text was dropped whole and not used in part.
  Outlet().AddStage(0, 2);
  Outlet().Save();
  const nlohmann::json good = nlohmann::json::parse(Prefs().GetString(AmazonOutletInfo::key));
  // Each change works on its own copy of the good record, so the cases do not add up and a
  // diagnostic can be traced to one fault.
  auto with = [&](const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j = good;
    change(j);
    return j.dump();
  };
  // The last member is the part of the diagnostic that names the fault. Erasing one item leaves 8
  // - 1 = 7, the stages 5 and -1 lie just outside 0 to 4, and after the swap order 5 stands where
  // order 4 belongs.
  const struct {
    const char* name;
    std::string stored;
    const char* says;
  } cases[] = {
      {"not JSON", "{\"Count\": 8, ", "not a JSON object"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"seven items", with([](auto& j) { j["cashOutItemInfos"].erase(0); }), "7 items"},
      {"nine items",
       with([](auto& j) { j["cashOutItemInfos"].push_back(j["cashOutItemInfos"][0]); }),
       "9 items"},
      {"stage 5", with([](auto& j) { j["cashOutItemInfos"][4]["currentStage"] = 5; }),
       "stage 5"},
      {"stage -1", with([](auto& j) { j["cashOutItemInfos"][4]["currentStage"] = -1; }),
       "stage -1"},
      {"a text for a number", with([](auto& j) { j["cashOutItemInfos"][1]["amount"] = "30"; }),
       "\"amount\""},
      {"another date form",
       with([](auto& j) { j["cashOutItemInfos"][0]["two_stageTime"] = "2024-03-13 12:00:00"; }),
       "\"two_stageTime\""},
      {"a missing field",
       with([](auto& j) { j["cashOutItemInfos"][6].erase("three_stageTime"); }),
       "\"three_stageTime\""},
      {"items in another order",
       with([](auto& j) { std::swap(j["cashOutItemInfos"][0], j["cashOutItemInfos"][1]); }),
       "order 5"},
      {"no end of the week", with([](auto& j) { j.erase("TimeLeft"); }), "\"TimeLeft\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().SetString(AmazonOutletInfo::key, c.stored);
    // These two keys are neighbours of the record in the same store; dropping a bad record must
    // leave them as they are.
    Prefs().SetString("AmazonData_CashOutEmail", "keep@example.com");
    Prefs().SetInt("IsAmazonPrimeDayPanel", 2);
    log.lines.clear();
    // Without the Reset the record of the previous case would be handed out again and the text
    // just stored would never be read.
    AmazonOutletInfo::Reset();
    const AmazonOutletInfo& fresh = Outlet();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    EXPECT_EQ(fresh.Count, 8);
    ASSERT_EQ(fresh.cashOutItemInfos.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(fresh.cashOutItemInfos[i].currentStage, 0);
      EXPECT_EQ(fresh.cashOutItemInfos[i].index, 4 + i);
    }
    // TimeLeft holds the moment the sale ends, not a duration, and a fresh outlet takes it from
    // the current week.
    EXPECT_EQ(fresh.TimeLeft, fresh.WeekEndTime());
    EXPECT_EQ(Prefs().GetString("AmazonData_CashOutEmail"), "keep@example.com");
    EXPECT_EQ(Prefs().GetInt("IsAmazonPrimeDayPanel"), 2);
  }
}

// The sale runs from Monday 00:00 to Sunday 00:00 of the local week; on a Sunday it shows no
// time left until Monday starts the next week. Weeks are calendar weeks, whatever the zone's
// daylight-saving changes do to their length.
TEST_F(OutletTest, TheSaleWeekFollowsTheLocalCalendar) {
  // The seconds left are elapsed time up to Sunday 00:00. Wednesday noon has half a day and three
  // full days, 302400 seconds. A clock change inside the week shows up: the short Cairo week
  // starts with 518400 - 3600 = 514800.
  const struct {
    const char* name;
    const char* zone;  // nullptr: UTC
    LocalDateTime now;
    LocalDateTime weekStart;
    int64_t secondsLeft;
  } cases[] = {
      {"Monday midnight", nullptr, {2024, 3, 11, 0, 0, 0}, {2024, 3, 11}, 6 * 86400},
      {"Wednesday noon", nullptr, {2024, 3, 13, 12, 0, 0}, {2024, 3, 11}, 3 * 86400 + 12 * 3600},
      {"last second of Saturday", nullptr, {2024, 3, 16, 23, 59, 59}, {2024, 3, 11}, 1},
      {"Sunday morning", nullptr, {2024, 3, 17, 0, 0, 0}, {2024, 3, 11}, 0},
      {"last second of Sunday", nullptr, {2024, 3, 17, 23, 59, 59}, {2024, 3, 11}, 0},
      {"a new year's week", nullptr, {2025, 1, 1, 6, 0, 0}, {2024, 12, 30}, 3 * 86400 + 18 * 3600},
      {"Berlin, the Sunday clocks go forward", "Europe/Berlin", {2024, 3, 31, 12, 0, 0},
       {2024, 3, 25}, 0},
      {"Berlin, the Monday after", "Europe/Berlin", {2024, 4, 1, 0, 0, 0}, {2024, 4, 1},
       6 * 86400},
      {"Cairo, a week an hour short", "Africa/Cairo", {2023, 4, 24, 0, 0, 0}, {2023, 4, 24},
       6 * 86400 - 3600},
      {"Cairo, the Friday with no midnight", "Africa/Cairo", {2023, 4, 28, 12, 0, 0},
       {2023, 4, 24}, 36 * 3600},
      {"Cairo, a week an hour long", "Africa/Cairo", {2023, 10, 23, 0, 0, 0}, {2023, 10, 23},
       6 * 86400 + 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.zone) {
      // This ends the whole test, not just the case. The cases without a zone come first, so they
      // are checked on every machine.
      if (!InZone(c.zone, c.now)) GTEST_SKIP() << "no time zone data for " << c.zone;
    } else {
      // An offset of 0 pins the clock to UTC, so the machine's own zone has no say in these cases.
      clock.SetUtcOffset(0);
      clock.SetLocal(c.now);
    }
    AmazonOutletInfo::Reset();
    // The store is emptied along with the shared record, so the outlet is built for this case's
    // week alone.
    Prefs().DeleteAll();
    AmazonOutletInfo& outlet = Outlet();
    EXPECT_EQ(outlet.WeekStartTime(), c.weekStart);
    // On the calendar the sale spans six days in every zone, because CivilSeconds goes by the date
    // fields. The elapsed seconds checked next may differ from that by the hour of a clock change.
    EXPECT_EQ(CivilSeconds(outlet.WeekEndTime()) - CivilSeconds(c.weekStart), 6 * 86400);
    EXPECT_EQ(outlet.SaleSecondsLeft(), c.secondsLeft);
  }
}

TEST_F(OutletTest, MondayMidnightStartsTheNextSaleAndStoresIt) {
  clock.SetLocal({2024, 3, 16, 23, 59, 59});  // Saturday
  AmazonOutletInfo& outlet = Outlet();
  EXPECT_EQ(outlet.SaleSecondsLeft(), 1);
  // One second leads from Saturday 23:59:59 to Sunday 00:00, where the sale ends; the full day
  // added next leads to Monday 00:00.
  clock.AddSeconds(1);
  EXPECT_EQ(outlet.SaleSecondsLeft(), 0);
  clock.AddSeconds(86400);  // Monday 00:00
  // Asking for the time left is what starts the new week. The same record, without a Reset, moves
  // its end from the 17th to the 24th and writes it to the store.
  EXPECT_EQ(outlet.SaleSecondsLeft(), 6 * 86400);
  EXPECT_EQ(outlet.TimeLeft, (LocalDateTime{2024, 3, 24, 0, 0, 0}));
  const nlohmann::json stored = nlohmann::json::parse(Prefs().GetString(AmazonOutletInfo::key));
  EXPECT_EQ(stored["TimeLeft"], "2024-03-24T00:00:00");
}

TEST_F(OutletTest, AClockSetBackNeverShowsMoreThanTheWeekOrANegativeTime) {
  clock.SetLocal({2024, 3, 20, 12, 0, 0});  // Wednesday
  AmazonOutletInfo& outlet = Outlet();
  outlet.AddStage(0, 2);
  outlet.Save();
  clock.SetLocal({2024, 3, 5, 12, 0, 0});  // two weeks earlier, a Tuesday
  AmazonOutletInfo::Reset();
  AmazonOutletInfo& back = Outlet();
  // Keeping the stored end, the 24th, would show 18 days and 12 hours. The week of the 5th ends on
  // the 10th, which leaves half of Tuesday and four full days.
  EXPECT_EQ(back.SaleSecondsLeft(), 4 * 86400 + 12 * 3600) << "this week's end, not the stored one";
  EXPECT_EQ(back.TimeLeft, (LocalDateTime{2024, 3, 10, 0, 0, 0}));
  // The pending item waits the longer for it, and its time stays positive.
  EXPECT_EQ(AmazonOutletInfo::SecondsUntil(back.cashOutItemInfos[0].two_stageTime),
            15 * 86400 + 72 * 3600);
}

TEST(OutletDateTimeTest, TheStoredDateFormIsStrict) {
  EXPECT_EQ(FormatIsoDateTime({2024, 3, 5, 7, 8, 9}), "2024-03-05T07:08:09");
  EXPECT_EQ(ParseIsoDateTime("2024-03-05T07:08:09"), (LocalDateTime{2024, 3, 5, 7, 8, 9}));
  // The parser accepts just the form the formatter writes. February 30 has the right shape but is
  // no date, and a zone letter after the seconds is refused as well.
  for (const char* bad : {"2024-03-05 07:08:09", "2024-02-30T00:00:00", "2024-03-05T07:08",
                          "2024-03-05T07:08:09Z", ""})
    EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;
}

}  // namespace
}  // namespace bs
