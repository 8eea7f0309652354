/*
 * Runs the holdings list inside the loaded scene and checks how a purchase moves through the game:
 * the price leaves the balance, the level and income rise and are stored, the row's texts change,
 * and the next row unlocks. Other tests start from stored levels, a short balance or an open
 * reward layer. Whatever is to be restored must be in the preferences before LoadScene(), while
 * the balance is set after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpgradeSceneFixture.h"

namespace bs {
namespace {

using gametest::UpgradeSceneTest;

// "0?l0!1?l1!..." for all 27 holdings, the levels given first and 0 for the rest.
std::string FinantialLevels(std::vector<int> levels) {
  // For {3} the result is "0?3!1?0!2?0!" and so on up to "26?0!". The cast keeps the comparison
  // between signed numbers.
  std::string text;
  for (int i = 0; i < 27; ++i)
    text += std::to_string(i) + "?" +
            std::to_string(i < static_cast<int>(levels.size()) ? levels[i] : 0) + "!";
  return text;
}

using FinantialDataTest = UpgradeSceneTest;

TEST_F(FinantialDataTest, FreshInstallStoresEveryLevelAsZeroAndOpensTheFirstRowOnly) {
  LoadScene();
  // Loading alone writes the full list, before anything is bought.
  EXPECT_EQ(Prefs().GetString("LocalFinantialDataKey"), FinantialLevels({}));
  const auto& rows = financial->FinantialObjDic();
  ASSERT_EQ(rows.size(), 27u);
  for (const auto& [index, row] : rows) EXPECT_EQ(Locked(row), index > 0) << index;
  EXPECT_EQ(TextOf(rows.at(0).name), "Gangsters");
  EXPECT_EQ(TextOf(rows.at(0).price), "$38");
  EXPECT_EQ(TextOf(rows.at(0).gainText), "$0.40/sec");
  EXPECT_EQ(TextOf(rows.at(5).gainText), "$42.00/sec");
  EXPECT_EQ(TextOf(rows.at(26).price), "$5.15ad");
}

TEST_F(FinantialDataTest, GangstersCost38Then532Then7448AndAdd040PerSecondEach) {
  LoadScene();
  // The exact sum of three purchases, so the last one must succeed with nothing left over.
  SetBalance("8018");  // 38 + 532 + 7448
  struct Step {
    const char* balanceAfter;
    const char* income;
    const char* nextPrice;
  };
  // Each price is the last one times 14: 38, 532, 7448, 104272. The short form cuts instead of
  // rounding, which is why 7448 reads $7.44K and not $7.45K.
  const Step steps[] = {
      {"7980", "0.4", "$532"},
      {"7448", "0.8", "$7.44K"},
      {"0", "1.2", "$104K"},
  };
  const UpgradeRow& gangsters = financial->FinantialObjDic().at(0);
  const UpgradeRow& cardShark = financial->FinantialObjDic().at(1);
  // The loop steps no frames itself, so the balances here reflect the prices alone, without income
  // credited in between.
  for (size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    financial->AddLevel(0);
    EXPECT_EQ(Balance(), steps[k].balanceAfter);
    EXPECT_EQ(scene->score().IncreasePerSecond(), steps[k].income);
    EXPECT_EQ(Prefs().GetString("LocalIncreasePerSecond"), steps[k].income);
    EXPECT_EQ(TextOf(gangsters.level), std::to_string(k + 1));
    EXPECT_EQ(TextOf(gangsters.price), steps[k].nextPrice);
    // The row keeps showing what one purchase adds, while the score's income accumulates 0.4, 0.8,
    // 1.2.
    EXPECT_EQ(TextOf(gangsters.gainText), "$0.40/sec");
    // The first purchase already opens the next holding, and only that one.
    EXPECT_FALSE(Locked(cardShark));
    EXPECT_TRUE(Locked(financial->FinantialObjDic().at(2)));
  }
  EXPECT_EQ(Prefs().GetString("LocalFinantialDataKey"), FinantialLevels({3}));
  EXPECT_EQ(TextOf(scene->Find("Score/IncreasePerSecond/Text")->GetComponent<Text>()), "$1.2/sec");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"purchase", "purchase", "purchase"}));

  // The income is credited on the next second.
  scene->Run(1.0);
  EXPECT_EQ(Balance(), "1.2");
}

TEST_F(FinantialDataTest, WithTheRewardLayerOpenTheFirstPurchaseOffersFinAM) {
  OpenRewardLayer();
  LoadScene();
  // Enough for both purchases, which cost 38 + 532 = 570.
  SetBalance("1000");
  financial->AddLevel(0);
  EXPECT_EQ(cashOut.Events("OpenReceiveView"), std::vector<std::string>{"FinAM"});
  financial->AddLevel(0);  // the second purchase of the launch: the upgrade reward, no unlock
  EXPECT_EQ(cashOut.Events("OpenReceiveView"), (std::vector<std::string>{"FinAM", "FinPP"}));
  // These index the unfiltered record, so no other request may come before the two popups.
  EXPECT_EQ(cashOut.calls[0].currency, "Amazon");
  EXPECT_EQ(cashOut.calls[1].currency, "PayPal");
}

TEST_F(FinantialDataTest, PriceGrowsByTheHoldingsMultiplierExactly) {
  LoadScene();
  struct Case {
    int index, level;
    const char* price;
  };
  // The price is the base times the multiplier to the power of the level: 38 x 14^3 = 104272. The
  // large cases need every digit right, which a double could not deliver. An index past the end
  // gives "0".
  const Case cases[] = {
      {0, 0, "38"},
      {0, 3, "104272"},
      {1, 2, "20250"},
      {22, 4, "2626093750000000000000000"},
      {26, 12, "3004145910715955156250000000000000000000"},
      {27, 0, "0"},  // past the last holding
  };
  for (const Case& c : cases)
    EXPECT_EQ(financial->Price(c.index, c.level), c.price) << c.index << " " << c.level;
}

TEST_F(FinantialDataTest, StoredLevelsReopenRowsUpToTheHighestBoughtOnePlusOne) {
  // The highest bought holding is number 2, so rows 0 to 3 open. Row 1 is open too, although its
  // own level is 0.
  Prefs().SetString("LocalFinantialDataKey", FinantialLevels({2, 0, 5, 0}));
  Prefs().SetString("LocalIncreasePerSecond", "2.8");
  LoadScene();
  for (const auto& [index, row] : financial->FinantialObjDic())
    EXPECT_EQ(Locked(row), index >= 4) << index;
  EXPECT_EQ(TextOf(financial->FinantialObjDic().at(2).level), "5");
  // 1750 x 161051 = 281839250, again cut to $281M rather than rounded up.
  EXPECT_EQ(TextOf(financial->FinantialObjDic().at(2).price), "$281M");  // 1750 x 11^5
  EXPECT_EQ(scene->score().IncreasePerSecond(), "2.8");
}

TEST_F(FinantialDataTest, ShortBalanceIsRefusedWithTheForbiddenSound) {
  Prefs().SetString("LocalFinantialDataKey", FinantialLevels({1}));
  LoadScene();
  // One short of the second purchase's price of 532.
  SetBalance("531");
  financial->AddLevel(0);
  EXPECT_EQ(Balance(), "531");
  // The stored level is 1, yet the income is 0: it is restored from its own key and not recomputed
  // from the levels.
  EXPECT_EQ(scene->score().IncreasePerSecond(), "0");
  EXPECT_EQ(financial->FinantialLevelData().at(0), 1);
  EXPECT_EQ(Prefs().GetString("LocalFinantialDataKey"), FinantialLevels({1}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"forbidden"});
  // The refusal also tints the price text; a quarter of a second later its blue channel has to be
  // down to zero.
  scene->Run(0.25);
  EXPECT_NEAR(financial->FinantialObjDic().at(0).price->color.b, 0.0f, 1e-3);
}

}  // namespace
}  // namespace bs
