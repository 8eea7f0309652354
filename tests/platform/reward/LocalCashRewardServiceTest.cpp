/*
 * Drives a cash reward service through its public calls and checks wallets, decisions, reviews and
 * diagnostics against small tables of expected results. Open and the review calls only queue their
 * answers, which reach the callbacks when Pump runs, whereas balances move inside the call itself.
 * Decisions come from rules in a data file and are paid out by Collect, so many tests ask first,
 * collect next and read the balance last. The fixture supplies the data file, the database path
 * and a clock that the tests move by hand. Amounts are compared exactly, without tolerance,
 * because the ledger is expected to hold exact decimal values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "RewardTestSupport.h"
#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

using ::testing::HasSubstr;
using testing::LogCapture;

// Substring search over captured log lines, so a test can pin the telling part of a message
// without fixing its full wording or its position in the log. An empty list gives false.
bool AnyLineHas(const std::vector<std::string>& lines, std::string_view text) {
  for (const auto& line : lines)
    if (line.find(text) != line.npos) return true;
  return false;
}

class LocalCashRewardServiceTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new test object for each TEST_F, so the clock, data file and database path
  // start afresh per test. Services made within one test share this fixture, including its clock.
  testing::RewardFixture fixture;
};

// Each setting is run through the same sequence: construct, Open, Pump, then try to move money.
// Opening and being usable are separate: Closed, Initialising, Uninitialised and Risk all answer
// Open with success yet refuse AddCash, while Fail answers with an error and leaves the status at
// Uninitialised.
TEST_F(LocalCashRewardServiceTest, SettingChoosesTheStatusOrFailsTheOpen) {
  struct Case {
    RewardServiceSetting setting;
    bool opens;
    RewardServiceStatus status;
    bool moneyMoves;
  };
  const Case cases[] = {
      {RewardServiceSetting::Open, true, RewardServiceStatus::Open, true},
      {RewardServiceSetting::Closed, true, RewardServiceStatus::Closed, false},
      {RewardServiceSetting::Initialising, true, RewardServiceStatus::Initialising, false},
      {RewardServiceSetting::Uninitialised, true, RewardServiceStatus::Uninitialised, false},
      {RewardServiceSetting::Risk, true, RewardServiceStatus::Risk, false},
      {RewardServiceSetting::Fail, false, RewardServiceStatus::Uninitialised, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RewardServiceSettingName(c.setting));
    auto service = fixture.Make(c.setting);
    // Before Open the configured setting must not show through, whichever row is running.
    EXPECT_EQ(service->GetStatus(), RewardServiceStatus::Uninitialised);
    int successes = 0;
    std::vector<std::string> failures;
    RewardConfig config;
    service->Open(
        {"billstack", service->SystemName(), "", "1.0", "", "organic", "com.example"},
        [&](const RewardConfig& answer) {
          ++successes;
          config = answer;
        },
        [&](const std::string& message) { failures.push_back(message); });
    // Nothing is answered inside the call.
    EXPECT_EQ(successes + failures.size(), 0u);
    service->Pump();
    // The second Pump proves that an answer is delivered once: a queue that kept its entries would
    // raise the counts below to 2.
    service->Pump();
    EXPECT_EQ(successes, c.opens ? 1 : 0);
    EXPECT_EQ(failures.size(), c.opens ? 0u : 1u);
    EXPECT_EQ(service->GetStatus(), c.status);
    if (c.opens) {
      // ASSERT rather than EXPECT, because the lines below index into the list, and config stays
      // empty if the success callback did not run.
      ASSERT_EQ(config.currencies.size(), 3u);
      EXPECT_EQ(config.currencies[0].currency, "PayPal");
      EXPECT_EQ(config.currencies[0].items.size(), 2u);
    }
    EXPECT_EQ(service->AddCash(CoinRuleType::Fixed, "PayPal", 1), c.moneyMoves);
    EXPECT_EQ(service->GetCollectDecision("PayPal", "Fixed").canShow, c.moneyMoves);
  }
}

// Round trip between the enum and its text form. Since "Open" does not parse but the name given
// for Open does, the text form is not simply the enumerator's spelling.
TEST_F(LocalCashRewardServiceTest, SettingNamesReadBack) {
  for (auto setting : {RewardServiceSetting::Open, RewardServiceSetting::Closed,
                       RewardServiceSetting::Initialising, RewardServiceSetting::Uninitialised,
                       RewardServiceSetting::Risk, RewardServiceSetting::Fail}) {
    EXPECT_EQ(ParseRewardServiceSetting(RewardServiceSettingName(setting)), setting);
  }
  EXPECT_FALSE(ParseRewardServiceSetting("Open"));
  EXPECT_FALSE(ParseRewardServiceSetting(""));
}

// MakeOpen has already completed one Open. A repeated call must answer through the failure
// callback on the next Pump and leave the running service Open instead of resetting it.
TEST_F(LocalCashRewardServiceTest, SecondOpenIsAnsweredWithAFailure) {
  auto service = fixture.MakeOpen();
  std::string failure;
  service->Open(
      {}, [](const RewardConfig&) { FAIL() << "opened twice"; },
      [&](const std::string& message) { failure = message; });
  service->Pump();
  EXPECT_THAT(failure, HasSubstr("already"));
  EXPECT_EQ(service->GetStatus(), RewardServiceStatus::Open);
}

TEST_F(LocalCashRewardServiceTest, ListsCurrenciesAndItemsInOrder) {
  auto service = fixture.MakeOpen();
  EXPECT_EQ(service->GetCurrencyList(), (std::vector<std::string>{"PayPal", "Diamond", "BTC"}));
  const auto items = service->GetItemList("PayPal");
  ASSERT_EQ(items.size(), 2u);
  struct Case {
    const char* currency;
    int index;
    const char* name;
    double value;
  };
  // The blank rows cover one past the end (index 2 of two PayPal items), a negative index and a
  // currency the data does not hold. All three return a default item instead of failing, so
  // callers can recognise a miss by its empty name.
  const Case cases[] = {
      {"PayPal", 0, "P10", 10}, {"PayPal", 1, "P20", 20}, {"Diamond", 0, "D100", 100},
      {"BTC", 0, "B1", 0.001},  {"PayPal", 2, "", 0},     {"PayPal", -1, "", 0},
      {"Euro", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.index));
    const RewardItem item = service->GetItemByIndex(c.currency, c.index);
    EXPECT_EQ(item.name, c.name);
    EXPECT_EQ(item.value, c.value);
    // An empty expected name marks a miss, and a miss must not echo the requested currency back.
    EXPECT_EQ(item.currency, *c.name ? c.currency : "");
  }
  EXPECT_EQ(items[0], service->GetItemByIndex("PayPal", 0));
  EXPECT_EQ(items[0].conditions.at(0), (RewardCondition{"show_ad_number", 3, ">=", "ads"}));
}

TEST_F(LocalCashRewardServiceTest, UnknownCurrencyRequestsAreRefusedWithADiagnostic) {
  auto service = fixture.MakeOpen();
  // Capture starts after the service is open so that the count below covers just the refused
  // requests.
  LogCapture log;
  EXPECT_EQ(service->GetBalance("Euro"), 0);
  EXPECT_TRUE(service->GetItemList("Euro").empty());
  EXPECT_EQ(service->GetItemByIndex("Euro", 0), RewardItem{});
  const CollectDecision decision = service->GetCollectDecision("Euro", "Fixed");
  EXPECT_FALSE(decision.canShow);
  EXPECT_EQ(decision.reason, "unknown currency");
  EXPECT_FALSE(
      service->Collect({"Euro", true, true, "", PickCondition::direct, CoinRuleType::Fixed, 1.0}));
  EXPECT_FALSE(service->AddCash(CoinRuleType::Fixed, "Euro", 1));
  EXPECT_FALSE(service->SubtractCash("Euro", 1));
  // Seven calls were made above, from GetBalance to SubtractCash, and each must log exactly one
  // line. A helper that reported the unknown currency a second time inside one call would make
  // this 8.
  EXPECT_EQ(log.lines.size(), 7u);
  for (const auto& line : log.lines) EXPECT_THAT(line, HasSubstr("\"Euro\""));
}

// Checks every field a caller acts on, for shown and refused events alike. A switched-off event
// still reports its rule type but carries the value 0, while an unknown event falls back to the
// requested currency and the type Unknow.
TEST_F(LocalCashRewardServiceTest, DecisionsFollowTheirRules) {
  auto service = fixture.MakeOpen();
  struct Case {
    const char* event;
    bool canShow;
    const char* reason;
    const char* currency;
    PickCondition pick;
    CoinRuleType rule;
    double value;
  };
  const Case cases[] = {
      {"Fixed", true, "ok", "PayPal", PickCondition::direct, CoinRuleType::Fixed, 1.0},
      {"Limited", true, "ok", "PayPal", PickCondition::nopop, CoinRuleType::Fixed, 0.1},
      {"Off", false, "event switched off", "PayPal", PickCondition::ad, CoinRuleType::Fixed, 0},
      {"Unheard", false, "unknown event", "PayPal", PickCondition::ad, CoinRuleType::Unknow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const CollectDecision d = service->GetCollectDecision("PayPal", c.event);
    EXPECT_EQ(d.canShow, c.canShow);
    EXPECT_EQ(d.reason, c.reason);
    EXPECT_EQ(d.currency, c.currency);
    EXPECT_EQ(d.pickCondition, c.pick);
    EXPECT_EQ(d.coinRuleType, c.rule);
    EXPECT_EQ(d.value, c.value);
  }
  // The rule names the wallet even when the caller asked for another.
  const CollectDecision gems = service->GetCollectDecision("PayPal", "Gems");
  EXPECT_EQ(gems.currency, "Diamond");
  EXPECT_FALSE(gems.isFloat);
  EXPECT_EQ(gems.pickCondition, PickCondition::doubleRule);
  EXPECT_EQ(gems.coinRuleType, CoinRuleType::Rand);
  EXPECT_TRUE(service->GetCollectDecision("PayPal", "Fixed").isFloat);
}

// `every` counts the decisions asked for; the daily limit counts the offers collected, so an
// offer turned down comes again, and a doubled reward (the same decision collected twice) spends
// one offer.
TEST_F(LocalCashRewardServiceTest, EveryCountsRequestsAndTheDailyLimitCountsCollections) {
  auto service = fixture.MakeOpen();
  std::string every;
  std::string declined;
  for (int i = 0; i < 7; ++i) {
    every += service->GetCollectDecision("PayPal", "Every3").canShow ? 'Y' : '.';
    declined += service->GetCollectDecision("PayPal", "Limited").canShow ? 'Y' : '.';
  }
  // Seven requests with a step of 3 show on requests 1, 4 and 7, so the first request of a day is
  // shown rather than the third.
  EXPECT_EQ(every, "Y..Y..Y");
  EXPECT_EQ(declined, "YYYYYYY");

  // Two offers are outstanding at once. Distinct ids are needed here: with a shared id, collecting
  // the second would look like doubling the first and would spend nothing.
  const CollectDecision first = service->GetCollectDecision("PayPal", "Limited");
  const CollectDecision second = service->GetCollectDecision("PayPal", "Limited");
  ASSERT_TRUE(first.canShow && second.canShow);
  EXPECT_NE(first.offerId, second.offerId);
  ASSERT_TRUE(service->Collect(first));
  ASSERT_TRUE(service->Collect(first));
  EXPECT_TRUE(service->GetCollectDecision("PayPal", "Limited").canShow) << "the double spent two";
  ASSERT_TRUE(service->Collect(second));
  const CollectDecision refused = service->GetCollectDecision("PayPal", "Limited");
  EXPECT_FALSE(refused.canShow);
  EXPECT_EQ(refused.reason, "daily limit reached");
  // Three collections of 0.1 were paid although two offers were spent. The exact comparison
  // matters, as adding 0.1 three times in doubles gives slightly more than 0.3.
  EXPECT_EQ(service->GetBalance("PayPal"), 0.3);

  // A second before midnight is still the same day; midnight starts a fresh count.
  fixture.clock.SetLocal({2024, 3, 10, 23, 59, 59});
  EXPECT_FALSE(service->GetCollectDecision("PayPal", "Limited").canShow);
  fixture.clock.SetLocal({2024, 3, 11, 0, 0, 0});
  EXPECT_TRUE(service->GetCollectDecision("PayPal", "Limited").canShow);
  // Shows that the request count restarts at midnight as well. Every3 had been asked seven times,
  // so an eighth request in the same sequence would be refused; shown here, it must be request 1
  // of a new day.
  EXPECT_TRUE(service->GetCollectDecision("PayPal", "Every3").canShow);
}

// The data the game ships with: for every event, offers the player turns down never use up the
// day (the welcome reward comes again after "No, thanks"), and only collected offers reach its
// daily limit.
TEST_F(LocalCashRewardServiceTest, ShippedRulesSpendTheirDailyLimitsOnlyByCollecting) {
  LocalCashRewardService::Options options;
  options.dataFile =
      std::filesystem::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json";
  options.database = ":memory:";
  options.setting = RewardServiceSetting::Open;
  options.clock = &fixture.clock;
  std::string error;
  const RewardCatalog shipped = RewardCatalog::FromFile(options.dataFile, error);
  ASSERT_EQ(error, "");
  int limited = 0;
  for (const auto& [event, rule] : shipped.Rules()) {
    if (!rule.show) continue;
    SCOPED_TRACE(event);
    // A new service on an in-memory database per event keeps the request and collection counts of
    // one event from affecting the next.
    LocalCashRewardService service(options);
    // Open accepts null callbacks; Pump is still needed before the service gives decisions.
    service.Open({}, nullptr, nullptr);
    service.Pump();
    auto ask = [&] { return service.GetCollectDecision(rule.currency, event); };
    // Turned down: offered on the first request and on every `every`-th after it, for more than
    // a day's worth of offers.
    const int asks = rule.every * (std::max(rule.dailyLimit, 1) + 2);
    for (int i = 0; i < asks; ++i) {
      const CollectDecision d = ask();
      ASSERT_EQ(d.canShow, i % rule.every == 0) << "request " << i + 1 << ": " << d.reason;
      if (d.canShow) {
        EXPECT_GT(d.value, 0);
      }
    }
    // A limit of 0 means there is no daily cap, so there is nothing to use up.
    if (rule.dailyLimit == 0) continue;
    ++limited;
    for (int collected = 0; collected < rule.dailyLimit; ++collected) {
      CollectDecision d = ask();
      // One request was made above, so at most every - 1 more are needed to reach the next shown
      // offer. The bound keeps a rule that stops offering from looping forever.
      for (int i = 1; !d.canShow && i < rule.every; ++i) d = ask();
      ASSERT_TRUE(d.canShow) << "offer " << collected + 1 << ": " << d.reason;
      ASSERT_TRUE(service.Collect(d));
    }
    // A full cycle of requests is made because the limit has to be reported on each of them,
    // including those that `every` would have turned down anyway.
    for (int i = 0; i < rule.every; ++i) EXPECT_EQ(ask().reason, "daily limit reached");
  }
  // Guards against an empty pass: if no shipped rule had a daily limit, the collecting half of
  // this test would have checked nothing.
  EXPECT_GT(limited, 0);
}

// An offer the service has forgotten among newer ones, or a decision it never gave, still pays
// when collected; it spends no daily offer.
TEST_F(LocalCashRewardServiceTest, OnlyAnOfferTheServiceGaveSpendsItsLimit) {
  auto service = fixture.MakeOpen();
  const CollectDecision old = service->GetCollectDecision("PayPal", "Limited");
  // The service remembers a bounded number of open offers. Asking for kOpenOffers newer ones
  // pushes the Limited offer out, so its id is no longer recognised.
  for (size_t i = 0; i < LocalCashRewardService::kOpenOffers; ++i)
    ASSERT_TRUE(service->GetCollectDecision("PayPal", "Fixed").canShow);
  // Same contents as a real decision but with an id that matches no offer, so it can be paid
  // without being tied to the daily count.
  CollectDecision madeUp = old;
  madeUp.offerId = 0;
  for (const CollectDecision& d : {old, madeUp, madeUp}) ASSERT_TRUE(service->Collect(d));
  // Three payments of 0.1 arrived, and the event can still be offered although its limit is two
  // collections a day.
  EXPECT_EQ(service->GetBalance("PayPal"), 0.3);
  EXPECT_TRUE(service->GetCollectDecision("PayPal", "Limited").canShow);
}

TEST_F(LocalCashRewardServiceTest, RandomAmountsStayInTheirRangeAndFollowTheSeed) {
  auto service = fixture.MakeOpen();
  // The last argument is the random seed. The default service has to match seed 7 draw for draw,
  // so changing the fixture's default seed breaks the comparison below.
  auto again = fixture.MakeOpen(RewardServiceSetting::Open, true, 7);
  auto other = fixture.MakeOpen(RewardServiceSetting::Open, true, 8);
  std::set<std::int64_t> seen;
  bool otherDiffers = false;
  for (int i = 0; i < 300; ++i) {
    const double value = service->GetCollectDecision("PayPal", "Range").value;
    const auto cents = std::llround(value * 100);
    // Dividing whole cents by 100 must give back the identical double, which proves that the value
    // was already rounded to cents and carries no leftover fraction.
    EXPECT_EQ(value, cents / 100.0) << value;
    EXPECT_GE(cents, 10);
    EXPECT_LE(cents, 50);
    seen.insert(cents);
    // Each service is asked once per pass. An extra request to just one of them would shift its
    // random sequence and make equal seeds disagree.
    EXPECT_EQ(again->GetCollectDecision("PayPal", "Range").value, value);
    // Two seeds may give the same amount on some draws, so a single difference over the run is
    // enough.
    otherDiffers |= other->GetCollectDecision("PayPal", "Range").value != value;
  }
  // Both ends of the range 0.10 to 0.50 must be reachable. There are 41 possible amounts, and with
  // a fixed seed the 300 draws are the same on every run, so these checks do not pass or fail by
  // chance.
  EXPECT_TRUE(seen.contains(10));
  EXPECT_TRUE(seen.contains(50));
  EXPECT_GT(seen.size(), 30u);
  EXPECT_TRUE(otherDiffers);
  for (int i = 0; i < 100; ++i) {
    const double gems = service->GetCollectDecision("Diamond", "Gems").value;
    // Diamond amounts are whole numbers, unlike the cents of PayPal.
    EXPECT_EQ(gems, std::floor(gems));
    EXPECT_GE(gems, 5);
    EXPECT_LE(gems, 9);
  }
}

TEST_F(LocalCashRewardServiceTest, RewardsShrinkAsTheWalletNearsItsNextOrder) {
  // Orders at 10 and 20; the rule gives 1.00; shrinking starts at half the next order and ends
  // at a tenth just below it.
  struct Case {
    double balance;
    double reward;
  };
  // Worked example for 7.5: the next order is 10, shrinking starts at 5, so the wallet is (7.5 -
  // 5) / (10 - 5) = 0.5 of the way and the reward is 1 - 0.9 * 0.5 = 0.55. At 10 the target
  // becomes 20, whose half is 10, so the full reward returns. Past the last order, as with 25, the
  // lowest reward of 0.10 stays.
  const Case cases[] = {
      {0, 1.00},  {5, 1.00},  {7.5, 0.55}, {9.99, 0.10},
      {10, 1.00}, {15, 0.55}, {25, 0.10},  {1000, 0.10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    // Each row needs an empty wallet, because the single AddCash below is what sets the balance.
    // The first row adds 0, which must be accepted.
    auto service = fixture.MakeOpen();
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", c.balance));
    EXPECT_EQ(service->GetCollectDecision("PayPal", "Shrinking").value, c.reward);
  }
  // Never below one smallest unit.
  auto service = fixture.MakeOpen();
  // 99 is one short of the 100 that D100 costs. At that point a factor of about 0.12 would turn a
  // gift of 5 into 0.59, less than one whole Diamond.
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "Diamond", 99));
  for (int i = 0; i < 20; ++i) EXPECT_GE(service->GetCollectDecision("Diamond", "Gems").value, 1);
}

TEST_F(LocalCashRewardServiceTest, CollectAddAndSubtractMoveExactAmounts) {
  auto service = fixture.MakeOpen();
  const CollectDecision fixed = service->GetCollectDecision("PayPal", "Fixed");
  EXPECT_TRUE(service->Collect(fixed));
  EXPECT_TRUE(service->Collect(fixed));  // the double button takes it twice
  EXPECT_EQ(service->GetBalance("PayPal"), 2.0);

  struct Case {
    const char* what;
    std::function<bool(CashRewardService&)> call;
    bool accepted;
    const char* currency;
    double balance;
  };
  // The rows run in order on one service, so each expected balance builds on those before it:
  // PayPal starts at 2.0 from the two collections above, goes to 2.5, then 2.75, and is later
  // drained to 0. Inserting or moving a row means recalculating the ones after it.
  const Case cases[] = {
      {"collect a changed value",
       [](CashRewardService& s) {
         return s.Collect({"PayPal", true, true, "ok", PickCondition::ad, CoinRuleType::Rand, 0.5});
       },
       true, "PayPal", 2.5},
      {"collect a decision that may not show",
       [](CashRewardService& s) {
         // Collect does not look at canShow; it pays the value it is handed, so 2.5 becomes 2.75.
         return s.Collect({"PayPal", true, false, "", {}, {}, 0.25});
       },
       true, "PayPal", 2.75},
      {"collect rounds to cents",
       [](CashRewardService& s) {
         // 0.004 rounds to 0.00. The call still counts as accepted, it just leaves the balance
         // where it was.
         return s.Collect({"PayPal", true, true, "", {}, {}, 0.004});
       },
       true, "PayPal", 2.75},
      {"collect a negative value",
       [](CashRewardService& s) {
         return s.Collect({"PayPal", true, true, "", {}, {}, -1});
       },
       false, "PayPal", 2.75},
      {"collect NaN",
       [](CashRewardService& s) {
         // NaN compares false with everything, so a plain "less than zero" check would not catch
         // it; it has to be refused in its own right.
         return s.Collect({"PayPal", true, true, "", {}, {}, std::nan("")});
       },
       false, "PayPal", 2.75},
      {"add fixed",
       [](CashRewardService& s) { return s.AddCash(CoinRuleType::Fixed, "BTC", 1e-8); }, true,
       "BTC", 1e-8},
      {"add random", [](CashRewardService& s) { return s.AddCash(CoinRuleType::Rand, "BTC", 1); },
       false, "BTC", 1e-8},
      {"add unknown rule",
       [](CashRewardService& s) { return s.AddCash(CoinRuleType::Unknow, "BTC", 1); }, false, "BTC",
       1e-8},
      {"subtract part", [](CashRewardService& s) { return s.SubtractCash("PayPal", 0.75); }, true,
       "PayPal", 2.0},
      {"subtract more than the wallet holds",
       [](CashRewardService& s) { return s.SubtractCash("PayPal", 2.01); }, false, "PayPal", 2.0},
      {"subtract a negative amount",
       [](CashRewardService& s) { return s.SubtractCash("PayPal", -1); }, false, "PayPal", 2.0},
      {"subtract all", [](CashRewardService& s) { return s.SubtractCash("PayPal", 2); }, true,
       "PayPal", 0},
      {"subtract from an empty wallet",
       [](CashRewardService& s) { return s.SubtractCash("PayPal", 0.01); }, false, "PayPal", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls go through the CashRewardService interface. A refused call must leave the wallet
    // untouched: taking 2.01 from 2.0 is refused outright rather than emptying the wallet.
    EXPECT_EQ(c.call(*service), c.accepted);
    EXPECT_EQ(service->GetBalance(c.currency), c.balance);
  }
}

// Compares the ledger with a running double. 5000 collections of 0.01 must give exactly 50.00,
// both as a number and as the ledger's decimal text, with one recorded move per collection.
TEST_F(LocalCashRewardServiceTest, ThousandsOfSmallCollectsDoNotDrift) {
  auto service = fixture.MakeOpen();
  const CollectDecision cent{"PayPal", true, true, "ok", PickCondition::nopop, CoinRuleType::Fixed,
                             0.01};
  double naive = 0;
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(service->Collect(cent));
    naive += 0.01;
  }
  // Confirms that the comparison is meaningful: if the double sum came out at exactly 50, the test
  // could not tell the two approaches apart.
  ASSERT_NE(naive, 50.0);  // what a double wallet would hold
  EXPECT_EQ(service->GetBalance("PayPal"), 50.0);
  EXPECT_EQ(service->Ledger().Balances().at("PayPal"), "50.00");
  EXPECT_EQ(service->Ledger().CountMoves("collect"), 5000);
  EXPECT_TRUE(service->SubtractCash("PayPal", 50));
  EXPECT_EQ(service->GetBalance("PayPal"), 0.0);
}

// Follows two reviews from request to answer. Starting at 15.50, the item review takes P10's
// listed price of 10.00 and the whole-wallet review takes the remaining 5.50.
TEST_F(LocalCashRewardServiceTest, ReviewsTakeTheItemAndAnswerOnPump) {
  auto service = fixture.MakeOpen();
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 15.5));
  // Both callbacks write to one list, so the check covers the order of the answers as well as
  // their content.
  std::vector<std::string> answers;
  auto success = [&](const std::string& id, int state) {
    answers.push_back("ok " + id + " " + std::to_string(state));
  };
  auto fail = [&](std::int64_t code, const std::string&) {
    answers.push_back("fail " + std::to_string(code));
  };
  // The caller's copy of the item does not set the price.
  RewardItem item = service->GetItemByIndex("PayPal", 0);
  item.value = 0.01;
  service->ReviewItem("a@b.c", "a@b.c", item, success, fail);
  // Moves the clock between the requests so that the stored times differ and each review can be
  // seen to keep its own.
  fixture.clock.AddSeconds(60);
  service->ReviewAll("a@b.c", "acct", "PayPal", success, fail);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(service->GetBalance("PayPal"), 0.0);  // the balance moves at once
  service->Pump();
  EXPECT_EQ(answers, (std::vector<std::string>{"ok 1 0", "ok 2 0"}));

  const std::int64_t start = fixture.clock.UnixSeconds() - 60;
  // A whole-wallet review has no item name, and its amount is the balance at the time of the
  // request. Ids start at 1 and match those handed to the success callback.
  EXPECT_EQ(service->Reviews(), (std::vector<RewardReview>{
                                    {1, start, "item", "a@b.c", "a@b.c", "PayPal", "P10", "10.00"},
                                    {2, start + 60, "whole", "a@b.c", "acct", "PayPal", "", "5.50"},
                                }));
}

// Each refusal must produce exactly one code, delivered by Pump, with the wallet and the review
// list left as they were. The wallet holds 12, enough for P10 but not for P20, so the low-balance
// row fails on price alone.
TEST_F(LocalCashRewardServiceTest, RefusedReviewsChangeNothingAndAnswerWithACode) {
  auto service = fixture.MakeOpen();
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 12));
  auto closed = fixture.MakeOpen(RewardServiceSetting::Risk);
  const RewardItem p10 = service->GetItemByIndex("PayPal", 0);
  const RewardItem p20 = service->GetItemByIndex("PayPal", 1);
  struct Case {
    const char* what;
    CashRewardService* target;
    std::string email;
    RewardItem item;
    std::int64_t code;
  };
  const Case cases[] = {
      {"unknown item",
       service.get(),
       "a@b.c",
       {"PayPal", "P99", 1, {}},
       CashRewardService::kReviewUnknownItem},
      {"unknown currency",
       service.get(),
       "a@b.c",
       {"Euro", "P10", 10, {}},
       CashRewardService::kReviewUnknownItem},
      {"balance too low", service.get(), "a@b.c", p20, CashRewardService::kReviewBalanceTooLow},
      {"no address", service.get(), "", p10, CashRewardService::kReviewNoAddress},
      {"service closed", closed.get(), "a@b.c", p10, CashRewardService::kReviewNotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::int64_t> codes;
    c.target->ReviewItem(
        c.email, c.email, c.item, [](const std::string&, int) { FAIL() << "accepted"; },
        [&](std::int64_t code, const std::string& message) {
          codes.push_back(code);
          EXPECT_FALSE(message.empty());
        });
    c.target->Pump();
    EXPECT_EQ(codes, std::vector<std::int64_t>{c.code});
  }
  std::vector<std::int64_t> codes;
  // The Diamond wallet is empty, and a review of an empty wallet is refused as too low instead of
  // creating a review for 0.
  service->ReviewAll("a@b.c", "a@b.c", "Diamond", nullptr,
                     [&](std::int64_t code, const std::string&) { codes.push_back(code); });
  service->ReviewAll("a@b.c", "a@b.c", "Euro", nullptr,
                     [&](std::int64_t code, const std::string&) { codes.push_back(code); });
  service->Pump();
  EXPECT_EQ(codes, (std::vector<std::int64_t>{CashRewardService::kReviewBalanceTooLow,
                                              CashRewardService::kReviewUnknownItem}));
  EXPECT_EQ(service->GetBalance("PayPal"), 12.0);
  EXPECT_TRUE(service->Reviews().empty());
}

// A callback may call back into the service. The review requested inside the first answer must
// wait for the following Pump, so one Pump cannot go on forever when each answer queues another.
// The 30 in the wallet pays for exactly three P10 reviews.
TEST_F(LocalCashRewardServiceTest, AnswersGivenDuringPumpWaitForTheNext) {
  auto service = fixture.MakeOpen();
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 30));
  const RewardItem p10 = service->GetItemByIndex("PayPal", 0);
  std::vector<std::string> ids;
  service->ReviewItem(
      "a", "a", p10,
      [&](const std::string& id, int) {
        ids.push_back(id);
        service->ReviewItem(
            "a", "a", p10, [&](const std::string& next, int) { ids.push_back(next); }, nullptr);
      },
      nullptr);
  service->Pump();
  EXPECT_EQ(ids, std::vector<std::string>{"1"});
  service->Pump();
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
  // Absent callbacks are simply not called.
  service->ReviewItem("a", "a", p10, nullptr, nullptr);
  service->Pump();
  // Zero shows that the third review took its 10 even though nobody was listening for the answer.
  EXPECT_EQ(service->GetBalance("PayPal"), 0.0);
}

// Integers set in the data file and the running ad count are read through the same call, and an
// unknown name reads as 0.
TEST_F(LocalCashRewardServiceTest, StoredIntegersAndTheAdCount) {
  auto service = fixture.MakeOpen();
  EXPECT_EQ(service->GetStoredInt("interval"), 30);
  EXPECT_EQ(service->GetStoredInt("nothing"), 0);
  EXPECT_EQ(service->GetStoredInt(LocalCashRewardService::kAdCountTag), 0);
  service->IncrementAdCount();
  service->IncrementAdCount();
  EXPECT_EQ(service->GetStoredInt(LocalCashRewardService::kAdCountTag), 2);
}

// Everything the service keeps lives in the preference database beside the preferences, and is
// there again after a restart.
TEST_F(LocalCashRewardServiceTest, WalletsReviewsAndCountsSurviveARestart) {
  {
    SqlitePreferenceStore prefs(fixture.database);
    ASSERT_TRUE(prefs.SetInt("Data_PassCashOutNewbie", 1));
    // Passing false selects the fixture's database file, which is what makes the ledger
    // persistent.
    auto service = fixture.MakeOpen(RewardServiceSetting::Open, false);
    ASSERT_TRUE(service->Ledger().Persistent());
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 12.34));
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(service->Collect(service->GetCollectDecision("PayPal", "Limited")));
    ASSERT_TRUE(service->SubtractCash("PayPal", 0.04));
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "BTC", 0.00123456));
    // No Pump follows, so the review has to be stored when it is requested, not when its answer is
    // delivered.
    service->ReviewItem("me@x.y", "me@x.y", service->GetItemByIndex("PayPal", 0), nullptr, nullptr);
    service->IncrementAdCount();
    // Writes a preference after the service has used the same file, proving that the two can take
    // turns without losing each other's data.
    ASSERT_TRUE(prefs.SetInt("Data_CashOutEnterFirstTime", 99));
  }
  SqlitePreferenceStore prefs(fixture.database);
  EXPECT_EQ(prefs.GetInt("Data_PassCashOutNewbie"), 1);
  EXPECT_EQ(prefs.GetInt("Data_CashOutEnterFirstTime"), 99);
  auto service = fixture.MakeOpen(RewardServiceSetting::Open, false);
  // 12.34 plus two collections of 0.10, minus 0.04, is 12.50; the P10 review then takes 10.00 and
  // leaves 2.50.
  EXPECT_EQ(service->GetBalance("PayPal"), 2.5);
  EXPECT_EQ(service->GetBalance("BTC"), 0.00123456);
  ASSERT_EQ(service->Reviews().size(), 1u);
  EXPECT_EQ(service->Reviews()[0].email, "me@x.y");
  EXPECT_EQ(service->Reviews()[0].item, "P10");
  EXPECT_EQ(service->GetStoredInt(LocalCashRewardService::kAdCountTag), 1);
  // Both offers of the day were collected before the restart.
  EXPECT_EQ(service->GetCollectDecision("PayPal", "Limited").reason, "daily limit reached");
  EXPECT_EQ(service->Ledger().CountMoves("collect"), 2);
  // The review also lowered the balance but is not counted as a "subtract" move.
  EXPECT_EQ(service->Ledger().CountMoves("subtract"), 1);
}

TEST_F(LocalCashRewardServiceTest, AStoredBalanceThatIsNotAnAmountStartsThatWalletAfresh) {
  {
    auto service = fixture.MakeOpen(RewardServiceSetting::Open, false);
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 5));
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "Diamond", 40));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fixture.database.c_str(), &db), SQLITE_OK);
  // The decimal comma makes the stored text unreadable as an amount, while the Diamond row stays
  // valid for comparison.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE reward_balances SET amount = '5,00' WHERE currency = 'PayPal'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // Started before the service is made, because the complaint about the stored balance is logged
  // while it starts up.
  LogCapture log;
  auto service = fixture.MakeOpen(RewardServiceSetting::Open, false);
  EXPECT_TRUE(AnyLineHas(log.lines, "\"5,00\" is not an amount"));
  EXPECT_EQ(service->GetBalance("PayPal"), 0.0);
  EXPECT_EQ(service->GetBalance("Diamond"), 40.0);
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 1));
  // The new balance replaces the unreadable text: 1.00, with nothing carried over from the earlier
  // 5.
  EXPECT_EQ(service->Ledger().Balances().at("PayPal"), "1.00");
}

TEST_F(LocalCashRewardServiceTest, UnusableDataLeavesTheServiceClosed) {
  // An empty text stands for having no data file at all; the others are cut-off JSON and valid
  // JSON without currencies.
  const std::pair<const char*, const char*> cases[] = {
      {"", "does not exist"},
      {"{\"currencies\": [{\"name\": \"PayPal\"}", "not a JSON object"},
      {"{\"items\": {}}", "no usable currency"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(reason);
    std::filesystem::remove(fixture.dataFile);
    if (*text) fixture.WriteData(text);
    LogCapture log;
    auto service = fixture.Make(RewardServiceSetting::Open);
    // The reason is available straight after construction, before Open. The same text then has to
    // reach the log and the failure callback.
    EXPECT_THAT(service->DataError(), HasSubstr(reason));
    EXPECT_TRUE(AnyLineHas(log.lines, reason));
    std::string failure;
    service->Open(
        {}, [](const RewardConfig&) { FAIL() << "opened"; },
        [&](const std::string& message) { failure = message; });
    service->Pump();
    EXPECT_THAT(failure, HasSubstr(reason));
    // Unlike the Fail setting, which leaves the status at Uninitialised, unusable data ends in
    // Closed.
    EXPECT_EQ(service->GetStatus(), RewardServiceStatus::Closed);
    EXPECT_TRUE(service->GetCurrencyList().empty());
    EXPECT_FALSE(service->GetCollectDecision("PayPal", "Fixed").canShow);
    EXPECT_FALSE(service->AddCash(CoinRuleType::Fixed, "PayPal", 1));
  }
}

TEST_F(LocalCashRewardServiceTest, AnItemWithoutValueIsLeftOutOfAPartialService) {
  // Written before the service is made, since the data is read at that point. Broken has no value
  // and is dropped, which moves P5 up to index 0.
  fixture.WriteData(R"({
    "currencies": [{"name": "PayPal"}],
    "items": {"PayPal": [{"name": "Broken"}, {"name": "P5", "value": 5}]},
    "events": {"Fixed": {"currency": "PayPal", "amount": 1}}
  })");
  LogCapture log;
  auto service = fixture.MakeOpen();
  EXPECT_TRUE(AnyLineHas(log.lines, "PayPal item \"Broken\" left out"));
  EXPECT_EQ(service->GetStatus(), RewardServiceStatus::Open);
  ASSERT_EQ(service->GetItemList("PayPal").size(), 1u);
  EXPECT_EQ(service->GetItemByIndex("PayPal", 0).name, "P5");
  EXPECT_TRUE(service->Collect(service->GetCollectDecision("PayPal", "Fixed")));
  EXPECT_EQ(service->GetBalance("PayPal"), 1.0);
}

TEST_F(LocalCashRewardServiceTest, UnopenableDatabaseKeepsWalletsInMemory) {
  // A directory where the database file should be.
  std::filesystem::create_directories(fixture.database);
  LogCapture log;
  auto service = fixture.MakeOpen(RewardServiceSetting::Open, false);
  EXPECT_FALSE(service->Ledger().Persistent());
  EXPECT_TRUE(AnyLineHas(log.lines, "in memory for this run"));
  EXPECT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 3));
  EXPECT_EQ(service->GetBalance("PayPal"), 3.0);
}

}  // namespace
}  // namespace bs
