/*
 * Checks the sheet of 28 businesses whose levels are bought with the balance and set the money
 * earned per tap. A test stores levels or a balance, loads the scene, which reads the stored
 * levels and builds the rows, and then buys through AddLevel or the price button. It compares the
 * row texts, the balance, the tap value, the stored string and the sounds. Stored levels therefore
 * have to be written before LoadScene, while the balance is set after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpgradeSceneFixture.h"

namespace bs {
namespace {

using gametest::UpgradeSceneTest;

// "0?l0!1?l1!..." for all 28 businesses, the levels given first and 0 for the rest.
std::string BusinessLevels(std::vector<int> levels) {
  // BusinessLevels({1}) gives "0?1!1?0!" and goes on to "27?0!". Every business is written out,
  // even at level 0, because the game's stored string is compared as a whole.
  std::string text;
  for (int i = 0; i < 28; ++i)
    text += std::to_string(i) + "?" +
            std::to_string(i < static_cast<int>(levels.size()) ? levels[i] : 0) + "!";
  return text;
}

using BusinessDataTest = UpgradeSceneTest;

TEST_F(BusinessDataTest, FreshInstallStoresEveryLevelAsZeroAndOpensTheFirstRowOnly) {
  LoadScene();
  // Loading alone already writes the string; no purchase is needed for it.
  EXPECT_EQ(Prefs().GetString("LocalBusinessDataKey"), BusinessLevels({}));

  const auto& rows = business->BusinessObjDic();
  ASSERT_EQ(rows.size(), 28u);
  const auto& catalogue = scene->game().ReadingData()->BusinessDataDic;
  // The one catalogue name whose English label the sheet tidies.
  const std::string oddName = "Apartment house    for", oddLabel = "Apartment house for rent";
  for (const auto& [index, row] : rows) {
    const std::string& name = catalogue.at(index).name;
    EXPECT_EQ(row.node.Get()->name(), name);
    EXPECT_EQ(TextOf(row.name), name == oddName ? oddLabel : name);
    // On a new install index 0 is open and the rows 1 to 27 are locked.
    EXPECT_EQ(Locked(row), index > 0) << index;
  }
  // Rows sit in catalogue order; the row object keeps the odd spacing of the catalogue's name,
  // its label shows the sheet's text for it.
  EXPECT_EQ(rows.at(14).node.Get()->GetSiblingIndex(), 14);
  EXPECT_EQ(rows.at(14).node.Get()->name(), oddName);
  EXPECT_EQ(TextOf(rows.at(14).name), oddLabel);

  const auto& first = rows.at(0);
  EXPECT_EQ(TextOf(first.level), "0");
  EXPECT_EQ(TextOf(first.price), "$125");
  // A row at level 0 shows what its first level will bring, not what it earns now.
  EXPECT_EQ(TextOf(first.gainText), "$1/tap");
  EXPECT_EQ(TextOf(rows.at(3).gainText), "$1K/tap");
  EXPECT_EQ(TextOf(rows.at(3).price), "$1.91M");
  EXPECT_TRUE(PanelLines().empty()) << PanelLines().front();
}

TEST_F(BusinessDataTest, MoneyUnderThePillowLevelsSetTheTapValueAndTheThirdUnlocksWallet) {
  LoadScene();
  SetBalance("600");
  struct Step {
    const char* balanceAfter;
    const char* tapMoney;
    const char* level;
    const char* price;  // of the next level
    const char* gain;
  };
  // The balance goes from 600 to 475, 350 and 100, so the three levels cost 125, 125 and 250. The
  // price column is one step ahead: after the second purchase it already shows the 250 of the
  // third, and after the third it shows Max.
  const Step steps[] = {
      {"475", "1", "1", "$125", "$2/tap"},
      {"350", "2", "2", "$250", "$5/tap"},
      {"100", "5", "3", "Max", ""},
  };
  const UpgradeRow& pillow = business->BusinessObjDic().at(0);
  const UpgradeRow& wallet = business->BusinessObjDic().at(1);
  for (size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    // Checked before each purchase, so the second row must still be locked when the first one
    // stands at level 2. It opens with the third level.
    EXPECT_TRUE(Locked(wallet));
    business->AddLevel(0);
    EXPECT_EQ(Balance(), steps[k].balanceAfter);
    EXPECT_EQ(scene->score().TapMoney(), steps[k].tapMoney);
    // The new tap value is in the store right after the purchase, without any separate save.
    EXPECT_EQ(Prefs().GetString("LocalTapMoney"), steps[k].tapMoney);
    EXPECT_EQ(TextOf(pillow.level), steps[k].level);
    EXPECT_EQ(TextOf(pillow.price), steps[k].price);
    // The last step has no next level and so no gain text to compare; the check after the loop
    // expects the gain object to be hidden instead.
    if (*steps[k].gain) {
      EXPECT_EQ(TextOf(pillow.gainText), steps[k].gain);
    }
    if (k == 0) {
      EXPECT_EQ(Prefs().GetString("LocalBusinessDataKey"), BusinessLevels({1}));
    }
  }
  EXPECT_EQ(Prefs().GetString("LocalBusinessDataKey"), BusinessLevels({3}));
  EXPECT_FALSE(Locked(wallet));
  EXPECT_TRUE(Locked(business->BusinessObjDic().at(2)));
  EXPECT_FALSE(pillow.gain.Get()->activeSelf());
  // The button of a maxed row loses its listener, so a press on it has nothing to call.
  EXPECT_EQ(pillow.priceButton->onClick.listenerCount(), 0u);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"purchase", "purchase", "purchase"}));
  // The reward layer is closed: nothing is asked of it.
  EXPECT_TRUE(cashOut.calls.empty());

  // Wallet's levels give 10, 20, 50.
  SetBalance("5000");
  business->AddLevel(1);
  // The tap value becomes 10, not 5 plus 10: a purchase replaces the earlier value with that of
  // the level bought.
  EXPECT_EQ(scene->score().TapMoney(), "10");
  EXPECT_EQ(TextOf(wallet.price), "$9.57K");
  EXPECT_EQ(TextOf(wallet.gainText), "$20/tap");
}

TEST_F(BusinessDataTest, WithTheRewardLayerOpenTheUnlockOffersFinAMAndEverySecondPurchaseFinPP) {
  OpenRewardLayer();
  LoadScene();
  // Exactly the price of the three levels, 125 + 125 + 250, so the last purchase spends the
  // balance down to zero and must still be accepted.
  SetBalance("500");
  business->AddLevel(0);
  EXPECT_TRUE(cashOut.calls.empty());
  business->AddLevel(0);
  EXPECT_EQ(cashOut.Events("OpenReceiveView"), std::vector<std::string>{"FinPP"});
  business->AddLevel(0);
  // Two calls in total: the second purchase asked for FinPP and the third, which opens the next
  // row, added FinAM alone.
  ASSERT_EQ(cashOut.calls.size(), 2u);
  EXPECT_EQ(cashOut.calls[1].currency, "Amazon");
  EXPECT_EQ(cashOut.calls[1].event, "FinAM");
}

TEST_F(BusinessDataTest, ShortBalanceIsRefusedWithTheRedShakeAndTheForbiddenSound) {
  LoadScene();
  // Short of the price 125 by just 0.1, so a comparison that dropped the decimals or rounded them
  // up would show here.
  SetBalance("124.9");
  const UpgradeRow& pillow = business->BusinessObjDic().at(0);
  business->AddLevel(0);
  EXPECT_EQ(Balance(), "124.9");
  EXPECT_EQ(scene->score().TapMoney(), "1");
  EXPECT_EQ(business->BusinessLevelData().at(0), 0);
  EXPECT_EQ(Prefs().GetString("LocalBusinessDataKey"), BusinessLevels({}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"forbidden"});

  // Red and 1.2 times its size after a quarter second, white and its size after half a second.
  scene->Run(0.25);
  // Green near 0 with red near 1 tells the warning colour from white, in which both are 1.
  EXPECT_NEAR(pillow.price->color.g, 0.0f, 1e-3);
  EXPECT_NEAR(pillow.price->color.r, 1.0f, 1e-3);
  EXPECT_NEAR(pillow.price->node()->localScale().x, 1.2f, 1e-3);
  scene->Run(0.25);
  EXPECT_NEAR(pillow.price->color.g, 1.0f, 1e-3);
  EXPECT_NEAR(pillow.price->node()->localScale().x, 1.0f, 1e-3);
}

TEST_F(BusinessDataTest, StoredLevelsReopenRowsUpToTheHighestMaxedOnePlusOne) {
  struct Case {
    std::vector<int> levels;
    int firstLocked;
  };
  // A row counts as maxed at level 3. With {3, 1, 0, 0} the highest maxed row is 0, so row 1 is
  // open and row 2 is the first locked one. With {2, 0, 0} no row is maxed and just row 0 is open.
  const Case cases[] = {
      {{3, 1, 0, 0}, 2},
      {{3, 3, 3, 2}, 4},
      {{2, 0, 0}, 1},
      {{3, 0, 3}, 4},  // a maxed row further down opens everything above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BusinessLevels(c.levels));
    Prefs().SetString("LocalBusinessDataKey", BusinessLevels(c.levels));
    LoadScene();
    for (const auto& [index, row] : business->BusinessObjDic())
      EXPECT_EQ(Locked(row), index >= c.firstLocked) << index;
    EXPECT_EQ(TextOf(business->BusinessObjDic().at(0).level), std::to_string(c.levels[0]));
    // Destroys the scene so that the next pass loads a new one, which reads the levels stored for
    // that case.
    scene.reset();
  }
}

TEST_F(BusinessDataTest, GainTextNamesTheTapValueOfTheNextLevel) {
  // The list puts level 2 on rows 0 and 12, level 1 on row 1 and level 3 on row 2, so the texts
  // are checked for a first, a middle and a last level still to buy, and for a maxed row.
  Prefs().SetString("LocalBusinessDataKey",
                    BusinessLevels({2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
  LoadScene();
  const auto& rows = business->BusinessObjDic();
  EXPECT_EQ(TextOf(rows.at(0).gainText), "$5/tap");
  EXPECT_EQ(TextOf(rows.at(0).price), "$250");
  EXPECT_EQ(TextOf(rows.at(1).gainText), "$20/tap");
  EXPECT_EQ(TextOf(rows.at(2).price), "Max");
  EXPECT_FALSE(rows.at(2).gain.Get()->activeSelf());
  EXPECT_EQ(TextOf(rows.at(3).gainText), "$1K/tap");
  EXPECT_EQ(TextOf(rows.at(12).gainText), "$5T/tap");
  EXPECT_EQ(TextOf(rows.at(12).price), "$214aa");
}

TEST_F(BusinessDataTest, MaxedRowIgnoresItsPriceButton) {
  Prefs().SetString("LocalBusinessDataKey", BusinessLevels({3}));
  // Stored along with the maxed level, since 5 is the tap value of the third level; a purchase
  // that slipped through would show as a change.
  Prefs().SetString("LocalTapMoney", "5");
  LoadScene();
  // Far more than any price in this row, so a refusal can't come from a short balance.
  SetBalance("1000000");
  const UpgradeRow& pillow = business->BusinessObjDic().at(0);
  pillow.priceButton->Press();
  business->AddLevel(0);  // also when called directly
  EXPECT_EQ(Balance(), "1000000");
  EXPECT_EQ(scene->score().TapMoney(), "5");
  EXPECT_EQ(business->BusinessLevelData().at(0), 3);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(BusinessDataTest, PriceButtonBuysThroughAPlayersTapOnTheOpenPanel) {
  LoadScene();
  SetBalance("130");
  Tap(scene->Find("BusinessEntrance"));
  // Gives the panel time to open before the price button is tapped at its place on the screen.
  scene->Run(0.5);
  const UpgradeRow& pillow = business->BusinessObjDic().at(0);
  Tap(pillow.priceButton->node());
  // The price of 125 leaves 5, which is too little for the next level and prepares the refusal
  // below.
  EXPECT_EQ(Balance(), "5");
  EXPECT_EQ(scene->score().TapMoney(), "1");
  EXPECT_EQ(business->BusinessLevelData().at(0), 1);

  // The next level is refused on the same button.
  Tap(pillow.priceButton->node());
  EXPECT_EQ(business->BusinessLevelData().at(0), 1);
  // The click belongs to the entrance. The price button adds no click of its own, just the sound
  // of the purchase or of the refusal.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "purchase", "forbidden"}));
}

}  // namespace
}  // namespace bs
