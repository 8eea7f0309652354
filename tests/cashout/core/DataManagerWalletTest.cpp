/*
 * Checks how the data store shows money, builds its order lists, keeps its stamps and moves wallet
 * balances. The text tests call the formatting directly, without an open service. The others
 * mostly write preferences, open the service, run InitData() and then compare the store with the
 * preferences, the service or the recorded messages. Several restart the store to see that a value
 * was saved or repaired and not just held in memory.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "cashout/core/DataManagerTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageType.h"
#include "game/DataManager.h"

namespace bs::cashouttest {
namespace {

using cashout::DataManager;

TEST_F(DataManagerTest, ShowCashTextConvertsIntoTheLanguagesMoneyAndShortens) {
  struct Case {
    LanguageType language;
    double cash;
    int decimals;
    std::string expected;
  };
  // The cash is first written with the given decimals, then multiplied by the language's rate and
  // shortened. For 1.5 that is "1.50" x 8 = "12", x 0.9 = "1.35", x 120 = "180" and x 23000 =
  // "34500"; 10 x 15000 = 150000 becomes "150K". Where no rate applies the trailing zero stays, as
  // in "1.50". Zero, negative and NaN amounts give a bare "0", while 0.004 is positive and rounds
  // to "0.00".
  const Case cases[] = {
      {LanguageType::En, 1.5, 2, "1.50"},
      {LanguageType::PT, 1.5, 2, "12"},
      {LanguageType::Br, 1.5, 2, "12"},
      {LanguageType::JP, 1.5, 2, "180"},
      {LanguageType::De, 1.5, 2, "1.35"},
      {LanguageType::Es, 1.5, 2, "1.35"},
      {LanguageType::Vi, 1.5, 2, "34500"},
      {LanguageType::IDN, 10, 2, "150K"},
      {LanguageType::Kr, 0.25, 2, "300"},
      {LanguageType::Ar, 1.5, 2, "1.50"},
      {LanguageType::En, 1234567.25, 2, "1.23M"},
      {LanguageType::En, 0.004, 2, "0.00"},
      {LanguageType::En, 0, 2, "0"},
      {LanguageType::En, -3, 2, "0"},
      {LanguageType::JP, std::numeric_limits<double>::quiet_NaN(), 2, "0"},
  };
  for (const Case& c : cases) {
    // The store is not restarted between rows, so a changed language has to take effect on the
    // very next call.
    Prefs().SetInt(LanguageManager::LanguageStoreKey, static_cast<int>(c.language));
    EXPECT_EQ(Data().ShowCashText(c.cash, c.decimals, 1), c.expected)
        << LanguageTypeName(c.language) << " " << c.cash;
  }
}

TEST_F(DataManagerTest, ShowCashTextOfBitcoinKeepsEightGroupedDecimalsBelowSixDigits) {
  DataManager& data = Data();
  // Type 2 keeps all eight decimals and groups thousands while the integer part has at most five
  // digits, as in 12345.5. With six digits, 123456.75 is shortened to "123K" and loses its
  // decimals.
  EXPECT_EQ(data.ShowCashText(0.00012345, 8, 2), "0.00012345");
  EXPECT_EQ(data.ShowCashText(12345.5, 8, 2), "12,345.50000000");
  EXPECT_EQ(data.ShowCashText(123456.75, 8, 2), "123K");
  // Any other type shortens the previous text again.
  EXPECT_EQ(data.ShowCashText(5, 8, 0), "123K");
  // A type 1 call replaces the remembered text, so the unknown type 7 after it gives "2.50" and
  // ignores the 99.
  EXPECT_EQ(data.ShowCashText(2.5, 2, 1), "2.50");
  EXPECT_EQ(data.ShowCashText(99, 2, 7), "2.50");
}

TEST_F(DataManagerTest, NumFormatShortensFromSixIntegerDigits) {
  // Fewer than six integer digits come back unchanged. From six on, three leading digits are kept,
  // cut rather than rounded, and trailing zeros after the point go: 1234567 gives "1.23M",
  // 1200000.5 gives "1.2M". Each suffix stands for three more digits, and "ag" is the eleventh,
  // covering 33 digits: 36 nines leave "999ag" (rounding would give 1000) and a 35-digit number
  // leaves "10ag". A 37-digit number has no suffix left.
  const std::pair<std::string, std::string> cases[] = {
      {"99999.99", "99999.99"},
      {"1.5", "1.5"},
      {"100000", "100K"},
      {"123456.78", "123K"},
      {"1990000", "1.99M"},
      {"1000000", "1M"},
      {"1200000.5", "1.2M"},
      {"1234567", "1.23M"},
      {"12345678", "12.3M"},
      {"10000000", "10M"},
      {"123456789012", "123B"},
      {std::string(36, '9'), "999ag"},
      {"1" + std::string(34, '0'), "10ag"},
      // Past the last suffix the amount is shown in full.
      {"1" + std::string(36, '0'), "1" + std::string(36, '0')},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(Data().NumFormat(input), expected) << input;
}

// No fixture is needed, as these functions work on text alone. Binary doubles could not promise
// these results: 1.50 x 0.9 has the digits 150 x 9 = 1350 and three decimals, so 1.350, written
// without its last zero.
TEST(DataManagerProductTest, ProductsAreExact) {
  const std::tuple<std::string, std::string, std::string> products[] = {
      {"1.50", "8", "12"},    {"1.50", "0.9", "1.35"}, {"1.50", "120", "180"},
      {"0.5", "0.5", "0.25"}, {"2", "3", "6"},         {"0.10", "23000", "2300"},
  };
  for (const auto& [a, b, expected] : products)
    EXPECT_EQ(DataManager::ProductString(a, b), expected) << a << " x " << b;
  // Leading zeros survive in the digit product, which the product's split relies on.
  EXPECT_EQ(DataManager::Mut("001", "09"), "0009");
  // The result has one digit fewer than both factors together, zeros included, unless the top
  // position carries. "001" and "09" give 3 + 2 - 1 = 4 digits; 99 x 99 carries and fills all 2 +
  // 2.
  EXPECT_EQ(DataManager::Mut("99", "99"), "9801");
}

TEST_F(DataManagerTest, PayPalOrdersEndWithTheSpecialOrder) {
  OpenService();
  // All three are stored before InitData(), which reads them. An order's key is currency, item
  // name and field name run together, so "PayPal" + "PayPal_20" + "Data_TaskStageVideosCount"
  // belongs to the second order.
  Prefs().SetFloat(DataNames::Data_FirstCashOutPayPalAmount, 0.5f);
  Prefs().SetInt("PayPalSpecialData_CashOutStageIndex", 2);
  Prefs().SetInt("PayPalPayPal_20Data_TaskStageVideosCount", 4);
  DataManager& data = Data();
  data.InitData();

  const auto& paypal = data.GetCashOutItemInfosByCurrencyName("PayPal");
  // The special order comes on top of the service's items, so it takes the index after the last of
  // them, here 2. The assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(paypal.size(), localService->GetItemList("PayPal").size() + 1);
  EXPECT_EQ(paypal[0].itemName, "PayPal_10");
  // Comes from the item's "show_ad_number" condition in the service data.
  EXPECT_EQ(paypal[0].one_stageTarget, 3);
  EXPECT_EQ(paypal[1].itemName, "PayPal_20");
  EXPECT_EQ(paypal[1].one_stageTarget, 1);  // no "show_ad_number": one ad
  EXPECT_EQ(paypal[1].taskStageVideosCount, 4);
  // This target and the button wait below come from the tuning rows, not from the service.
  EXPECT_EQ(paypal[1].two_stageTarget, 5);
  EXPECT_EQ(paypal[1].three_stageButtonCD, 600);
  EXPECT_TRUE(paypal[1].three_stageButton_1_Standby);
  const auto& special = paypal.back();
  EXPECT_EQ(special.itemName, "Special");
  EXPECT_EQ(special.index, 2);
  EXPECT_DOUBLE_EQ(special.amount, 0.5);
  EXPECT_EQ(special.currentStage, 2);     // its keys start with "PayPalSpecial"
  EXPECT_EQ(special.one_stageTarget, 3);  // built from the first PayPal item
  EXPECT_EQ(data.SpecialPayPalItemInfo().itemName, "Special");
  EXPECT_EQ(special.ToString(), "currencyName: PayPal  itemName:Special currentStage:2");

  // The other currencies match the service one to one.
  for (const char* currency : {"Amazon", "Diamond", "iPhone12", "BTC"})
    EXPECT_EQ(data.GetCashOutItemInfosByCurrencyName(currency).size(),
              localService->GetItemList(currency).size())
        << currency;
  // The test never stored this key: InitData() writes the missing ones as well as reading those
  // present.
  EXPECT_TRUE(
      Prefs().HasKey("AmazonAmazon_5Data_CashOutItemThree_stageButton_2_VideoCurrentCount"));
}

TEST_F(DataManagerTest, TheSpecialOrderShowsOnlyPastTheGateWithAnAmount) {
  OpenService();
  Data().InitData();
  struct Case {
    int gate;
    float amount;
    bool shown;
  };
  // Both the gate and the amount must be set; either one alone keeps the order hidden and sends no
  // message. The rows share one store, so each sets both values again.
  for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{0, 2, false}, Case{1, 2, true}}) {
    Prefs().SetInt(DataNames::Data_IsEnterPayPalCashOutView, c.gate);
    Prefs().SetFloat(DataNames::Data_FirstCashOutPayPalAmount, c.amount);
    recorder->heard.clear();
    recorder->Listen(DataMessageNames::DataMessage_UpdateCashOutItemInfo);
    Data().UpdateSpecialPayPalItemInfo();
    EXPECT_EQ(Data().IsSpecialPayPalItem(), c.shown) << c.gate << " " << c.amount;
    EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_UpdateCashOutItemInfo),
              c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_DOUBLE_EQ(Data().SpecialPayPalItemInfo().amount, 2.0);
      // The message carries the currency and the order's index. Two PayPal items come from the
      // service, so the special order is number 2.
      ASSERT_EQ(recorder->heard.back().second.size(), 2u);
      EXPECT_EQ(std::any_cast<std::string>(recorder->heard.back().second[0]), "PayPal");
      EXPECT_EQ(std::any_cast<int>(recorder->heard.back().second[1]), 2);
    }
    // The next round listens again on the same recorder; a listener left over from this round
    // would spoil its count.
    MessageCenter::ClearMsgListener();
  }
}

TEST_F(DataManagerTest, FirstEnterTimeIsWrittenOnce) {
  OpenService();
  Data().InitData();
  const std::int64_t first = clock.UnixSeconds();
  // Unix seconds as text: 64 bits, so 2038 is no limit.
  EXPECT_EQ(Prefs().GetString(DataNames::Data_CashOutEnterFirstTime), std::to_string(first));
  EXPECT_EQ(Data().EnterFirstTime(), first);
  // The value of the "ExtraData_TimeLeft" tuning row.
  EXPECT_EQ(Data().TimeLeftViewValidTime(), 180);

  // With the clock three days on, a start that stamped the time again would show up as a different
  // value. CurrentTimestamp() below confirms that the clock did move.
  clock.AddSeconds(3 * 86400);
  Restart().InitData();
  EXPECT_EQ(Prefs().GetString(DataNames::Data_CashOutEnterFirstTime), std::to_string(first));
  EXPECT_EQ(Data().EnterFirstTime(), first);
  EXPECT_EQ(Data().CurrentTimestamp(), first + 3 * 86400);
}

TEST_F(DataManagerTest, WalletsFollowTheServiceAndAnnounceEveryChange) {
  OpenService();
  // Listening starts before InitData(), so the count at the end also shows that starting up sends
  // no such message.
  recorder->Listen(DataMessageNames::DataMessage_CashChange);
  DataManager& data = Data();
  data.InitData();
  EXPECT_EQ(data.GetCashByCurrencyName("PayPal"), 0);

  data.CollectCash("PayPal", 2.5);
  EXPECT_DOUBLE_EQ(data.GetCashByCurrencyName("PayPal"), 2.5);
  // Asking and paying are two steps: the decision is taken here and handed to CollectCash() below.
  // The "SwipePP" event pays a direct 1.25, so 2.5 becomes 3.75.
  const CollectDecision decision = data.GetCanShowResultOfCollect("PayPal", "SwipePP");
  ASSERT_TRUE(decision.canShow);
  data.CollectCash(decision);
  EXPECT_DOUBLE_EQ(data.GetCashByCurrencyName("PayPal"), 3.75);

  EXPECT_FALSE(data.SubCash("PayPal", 4));  // more than the wallet holds: nothing changes
  EXPECT_DOUBLE_EQ(localService->GetBalance("PayPal"), 3.75);
  // 3.75 - 1.75 = 2, and both the store's wallet and the service's balance have to show it.
  EXPECT_TRUE(data.SubCash("PayPal", 1.75));
  EXPECT_DOUBLE_EQ(data.GetCashByCurrencyName("PayPal"), 2);
  EXPECT_DOUBLE_EQ(localService->GetBalance("PayPal"), 2);

  // Two collects and one accepted SubCash() make three. The refused SubCash() must stay silent.
  ASSERT_EQ(recorder->Count(DataMessageNames::DataMessage_CashChange), 3);
  for (const auto& [name, values] : recorder->heard)
    EXPECT_EQ(std::any_cast<std::string>(values.at(0)), "PayPal");
}

TEST_F(DataManagerTest, WithdrawalAddressesAndWalletPositions) {
  OpenService();
  Prefs().SetString("BTCData_CashOutEmail", "wallet-1");
  DataManager& data = Data();
  data.InitData();
  EXPECT_EQ(data.GetCashOutEmailInfoByCurrencyName("BTC").email, "wallet-1");
  EXPECT_EQ(data.GetCashOutEmailInfoByCurrencyName("PayPal").email, "");
  EXPECT_TRUE(Prefs().HasKey("AmazonData_CashOutEmail"));
  // Amazon got an empty address entry at start-up, but Diamond gets none.
  EXPECT_FALSE(Prefs().HasKey("DiamondData_CashOutEmail"));

  // The default position, until SetWalletPos() for "Diamond" replaces it. The unknown name
  // "Nowhere" is ignored and leaves both positions checked below as they were.
  EXPECT_EQ(data.P3Pos(), (Vec3{372, 700, 0}));
  data.SetWalletPos("Diamond", {1, 2, 3});
  data.SetWalletPos("Nowhere", {9, 9, 9});
  EXPECT_EQ(data.P3Pos(), (Vec3{1, 2, 3}));
  EXPECT_EQ(data.P1Pos(), (Vec3{-350, 700, 0}));
}

TEST_F(DataManagerTest, StoredValuesOfTheWrongFormFallBackForThatKeyAlone) {
  OpenService();
  // Three entries of the wrong type: text for an int, text for a float and an int for text. The
  // fourth entry is valid and must come through untouched.
  Prefs().SetString("PayPalPayPal_10Data_CashOutStageIndex", "two");
  Prefs().SetString(DataNames::Data_FirstCashOutPayPalAmount, "lots");
  Prefs().SetInt("PayPalData_CashOutEmail", 7);
  Prefs().SetInt("PayPalPayPal_20Data_CashOutStageIndex", 3);
  DataManager& data = Data();
  data.InitData();
  EXPECT_EQ(data.GetCashOutItemInfoByCurrencyNameIndex("PayPal", 0).currentStage, 0);
  EXPECT_EQ(data.GetCashOutItemInfoByCurrencyNameIndex("PayPal", 1).currentStage, 3);
  EXPECT_EQ(data.FirstCashOutPayPalAmount(), 0);
  EXPECT_EQ(data.GetCashOutEmailInfoByCurrencyName("PayPal").email, "");
  // One line for each wrong entry.
  EXPECT_EQ(log.lines.size(), 3u);
  // Each key was put right, so the next start reads it quietly.
  Restart().InitData();
  EXPECT_EQ(log.lines.size(), 3u);

  // NaN has the right type but is no usable amount. It is also caught outside start-up, when the
  // special order is updated, and costs one more log line.
  Prefs().SetFloat(DataNames::Data_FirstCashOutPayPalAmount, std::nanf(""));
  Data().UpdateSpecialPayPalItemInfo();
  EXPECT_EQ(Data().FirstCashOutPayPalAmount(), 0);
  EXPECT_EQ(log.lines.size(), 4u);
}

// Time stamps are 64-bit Unix seconds stored as text; an int that an older save wrote still reads,
// and a stamp outside the calendar or not a number falls back to 0 for that key alone.
TEST_F(DataManagerTest, TimeStampsHold64BitsAndOlderIntStampsStillRead) {
  // Belongs to the first PayPal order, which is why index 0 is read back below.
  const std::string stage = "PayPalPayPal_10Data_CashOutStageEnterTime";
  struct Case {
    const char* what;
    PrefValue stored;
    std::int64_t read;
    bool warned;
  };
  // The accepted range runs from 0 to 32503679999, the last second of 2999; one second more falls
  // back to 0 with a warning. 4102444799 does not fit in a signed 32-bit int, so it also shows
  // that nothing on the way narrows the stamp.
  const Case cases[] = {
      {"an int of an older save", PrefValue(std::int32_t{1710000000}), 1710000000, false},
      {"text past 2038", PrefValue(std::string("4102444799")), 4102444799, false},
      {"the last second of 2999", PrefValue(std::string("32503679999")), 32503679999, false},
      {"a negative int", PrefValue(std::int32_t{-5}), 0, true},
      {"the first second of 3000", PrefValue(std::string("32503680000")), 0, true},
      {"digits beyond 64 bits", PrefValue(std::string(40, '9')), 0, true},
      {"a million digits", PrefValue(std::string(1'000'000, '7')), 0, true},
      {"a signed text", PrefValue(std::string("-1")), 0, true},
      {"a float", PrefValue(1.5f), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenService();
    Prefs().Set(stage, c.stored);
    // A valid stamp beside the tested one: it must read back unchanged in each round, even when
    // the other falls back.
    Prefs().SetString(DataNames::Data_CashOutEnterFirstTime, "4102444800");
    // The log grows over the rounds, so only the lines added by this one are counted.
    const size_t before = log.lines.size();
    Restart().InitData();
    EXPECT_EQ(Data().GetCashOutItemInfoByCurrencyNameIndex("PayPal", 0).enterStageStamp, c.read);
    EXPECT_EQ(Data().EnterFirstTime(), 4102444800);
    EXPECT_EQ(log.lines.size() - before, c.warned ? 1u : 0u);
    // The warning must stay short even for the million-digit text, so it cannot quote the stored
    // value in full.
    for (size_t i = before; i < log.lines.size(); ++i) EXPECT_LT(log.lines[i].size(), 300u);
  }
}

TEST_F(DataManagerTest, ServiceNotOpenLeavesTheLayerClosedButStillAnnouncesIt) {
  for (const RewardServiceSetting setting :
       {RewardServiceSetting::Closed, RewardServiceSetting::Risk,
        RewardServiceSetting::Initialising, RewardServiceSetting::Uninitialised}) {
    SetService(setting);
    // Opening is requested for each of these settings, yet the store must still come up closed.
    OpenService();
    recorder->heard.clear();
    recorder->Listen(DataMessageNames::DataMessage_IsCahsOutBool);
    // The store of the previous round was started over another service, so a new one is built.
    DataManager& data = Restart();
    data.InitData();
    EXPECT_FALSE(data.CashOutBool);
    // The game has its own DataManager in the outer namespace. The using declaration above makes
    // the plain name mean the cash-out one, hence the full qualification.
    EXPECT_FALSE(bs::DataManager::Instance().CashOutBool);
    // Sent once even when the answer is no, so listeners learn the outcome either way.
    EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_IsCahsOutBool), 1);
    EXPECT_TRUE(data.GetCashOutItemInfosByCurrencyName("PayPal").empty());
    // A closed start must not use up the stamp that is written only once.
    EXPECT_FALSE(Prefs().HasKey(DataNames::Data_CashOutEnterFirstTime));
    MessageCenter::ClearMsgListener();
  }
}

TEST_F(DataManagerTest, OpenServiceSetsTheGamesFlagAndATornDownStoreClearsIt) {
  OpenService();
  Data().InitData();
  EXPECT_TRUE(bs::DataManager::Instance().CashOutBool);
  // The game's flag lives in another object that outlasts this store, so taking the store down has
  // to reset it.
  cashout::DataManager::Des();
  EXPECT_FALSE(bs::DataManager::Instance().CashOutBool);
}

}  // namespace
}  // namespace bs::cashouttest
