/*
 * Checks the two upgrade panels from their stored text to what the player sees. The first tests
 * call the level parser and the price cap directly, without a scene. The others write preferences
 * first and then load the scene, because the panels read their levels while they are built; after
 * that they work the toggles, buttons and purchases and compare rows, sounds, log lines and stored
 * text. Bad stored levels cost a panel its own progress, but must leave the other panel and the
 * balance alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UpgradeSceneFixture.h"
#include "game/BigNumAddition.h"
#include "game/UpgradePanelSupport.h"

namespace bs {
namespace {

using gametest::UpgradeSceneTest;

TEST(UpgradeLevelsTest, LevelStringRoundTripsAndSkipsEmptyPieces) {
  const std::map<int, int> levels = {{0, 3}, {1, 3}, {2, 1}, {3, 0}};
  EXPECT_EQ(UpgradePanelSupport::LevelString(levels), "0?3!1?3!2?1!3?0!");
  // The second argument is the highest level allowed, and -1 sets no such limit. The doubled "!"
  // makes an empty piece, which is skipped, and the last piece needs no "!" after it.
  auto parsed = UpgradePanelSupport::ParseLevels("0?3!!1?3!2?1!3?0", 3);
  EXPECT_TRUE(parsed.problem.empty());
  EXPECT_EQ(parsed.levels, levels);
  EXPECT_TRUE(UpgradePanelSupport::ParseLevels("", 3).levels.empty());
  EXPECT_EQ(UpgradePanelSupport::ParseLevels("0?4000!", -1).levels.at(0), 4000);
}

TEST(UpgradeLevelsTest, PiecesThatAreNotIndexQuestionLevelAreReported) {
  const char* garbage[] = {"0?1!x?2!", "0?1!1?", "0?1!?2!", "abc",           "0?1?2!",
                           "0?-1!",    "0? 1!",  "0?1.5!",  "0?99999999999!"};
  // One bad piece is enough: "0?1!x?2!" is reported although its first piece is well formed.
  for (const char* text : garbage) {
    auto parsed = UpgradePanelSupport::ParseLevels(text, -1);
    EXPECT_FALSE(parsed.problem.empty()) << text;
  }
  // A business cannot be past its last level.
  EXPECT_EQ(UpgradePanelSupport::ParseLevels("0?1!1?4!", 3).problem, "1?4");
}

// The cap of a row is the last level whose price a balance can still hold: one level more and
// the price has more integer digits than the balance ever gets.
TEST(UpgradeLevelsTest, ALevelCapIsTheLastLevelWhosePriceFitsTheLongestBalance) {
  // Counts the digits before the point without leading zeros, so "0012.5" gives 4 - 2 = 2. For a
  // plain "0" the search finds nothing, and the min keeps one digit.
  auto integerDigits = [](const std::string& money) {
    std::string whole = money.substr(0, money.find('.'));
    return whole.size() - std::min(whole.find_first_not_of('0'), whole.size() - 1);
  };
  struct Case {
    const char* base;
    const char* growth;
  };
  const Case cases[] = {
      {"38", "14"}, {"12500000000000", "10"}, {"5156250000000000000000000", "17"},
      {"288", "1.300000"}, {"0.5", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " x " + c.growth);
    const int cap = UpgradePanelSupport::LevelCap(c.base, c.growth);
    ASSERT_GT(cap, 0);
    // The price at a level is base x growth^level: for 38 and 14, level 1 costs 532 and level 2
    // costs 7448.
    auto price = [&](int level) {
      return BigNumAddition::ProductString(c.base, BigNumAddition::MoneyPow(c.growth, level));
    };
    EXPECT_LE(integerDigits(price(cap)), BigNumAddition::kMaxDigits);
    EXPECT_GT(integerDigits(price(cap + 1)), BigNumAddition::kMaxDigits);
  }
  // A price that does not grow has no such level; a bound keeps its counter from overflowing.
  EXPECT_EQ(UpgradePanelSupport::LevelCap("38", "1"), 1'000'000);
}

using UpgradeGarbageTest = UpgradeSceneTest;

TEST_F(UpgradeGarbageTest, GarbageLevelsFallBackForTheirKeyAloneWithOneLine) {
  struct Case {
    const char* business;
    const char* financial;
    const char* broken;  // the key that gets one line
  };
  // In each row only one key is broken. "0?7!" parses as text but lies past the last business
  // level, 3, and in the last row it is the level of row 5 that is too high, not that of row 0.
  const Case cases[] = {
      {"0?3!1?x!", "0?2!", "LocalBusinessDataKey"},
      {"0?3!", "0?2!1?!", "LocalFinantialDataKey"},
      {"0?7!", "0?2!", "LocalBusinessDataKey"},
      // Well formed, but 38 x 14^2147483647 has more digits than any balance: working the price
      // out would take gigabytes.
      {"0?3!", "0?2147483647!", "LocalFinantialDataKey"},
      {"0?3!", "0?2!5?1000!", "LocalFinantialDataKey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken);
    Prefs().SetString("LocalBusinessDataKey", c.business);
    Prefs().SetString("LocalFinantialDataKey", c.financial);
    Prefs().SetString("LocalScoreNum", "777");
    // Lines of the case before would otherwise be counted in this one.
    log.lines.clear();
    LoadScene();
    const bool businessBroken = std::string(c.broken) == "LocalBusinessDataKey";
    EXPECT_EQ(business->BusinessLevelData().at(0), businessBroken ? 0 : 3);
    // The good piece "0?2!" in front of a broken one is lost too: a key is taken whole or not at
    // all, so row 0 starts at 0.
    EXPECT_EQ(financial->FinantialLevelData().at(0), businessBroken ? 2 : 0);
    // Row 1 opens through the level of row 0, so losing the business levels locks it again.
    EXPECT_EQ(Locked(business->BusinessObjDic().at(1)), businessBroken);
    const auto lines = PanelLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.broken), std::string::npos) << lines[0];
    // The broken text stays for inspection; everything else keeps its value.
    EXPECT_EQ(Prefs().GetString("LocalBusinessDataKey"), c.business);
    EXPECT_EQ(Prefs().GetString("LocalFinantialDataKey"), c.financial);
    EXPECT_EQ(Balance(), "777");
    // The old scene goes before the next case writes its preferences. The panel pointers lead into
    // that scene and must not be used until LoadScene sets them again.
    scene.reset();
  }
}

TEST_F(UpgradeGarbageTest, LevelsStoredAsAnotherTypeFallBackAndAPurchaseRepairsThem) {
  Prefs().SetInt("LocalBusinessDataKey", 3);
  LoadScene();
  EXPECT_EQ(PanelLines().size(), 1u);
  EXPECT_EQ(business->BusinessLevelData().at(0), 0);
  SetBalance("125");
  business->AddLevel(0);
  // The purchase writes the list as text over the stored integer. Only the first two rows are
  // compared: row 0 now at level 1 and row 1 still at 0.
  EXPECT_EQ(Prefs().GetString("LocalBusinessDataKey").substr(0, 8), "0?1!1?0!");
}

TEST_F(UpgradeGarbageTest, IndexesTheStoredTextLacksStartAtZero) {
  Prefs().SetString("LocalBusinessDataKey", "0?3!");
  Prefs().SetString("LocalFinantialDataKey", "1?4!");
  LoadScene();
  EXPECT_TRUE(PanelLines().empty());
  EXPECT_EQ(business->BusinessLevelData().size(), 28u);
  EXPECT_EQ(business->BusinessLevelData().at(5), 0);
  EXPECT_FALSE(Locked(business->BusinessObjDic().at(1)));
  EXPECT_EQ(financial->FinantialLevelData().at(0), 0);
  // Row 2 is open because row 1 has level 4; row 3 stays locked because row 2 is missing from the
  // text and so counts as 0.
  EXPECT_FALSE(Locked(financial->FinantialObjDic().at(2)));
  EXPECT_TRUE(Locked(financial->FinantialObjDic().at(3)));
}

using UpgradePanelTest = UpgradeSceneTest;

TEST_F(UpgradePanelTest, EntranceSlidesThePanelUpAndDownInHalfASecond) {
  LoadScene();
  Toggle* entrance = business->Entrance();
  ASSERT_NE(entrance, nullptr);
  Node* view = business->View();
  EXPECT_FALSE(view->activeSelf());

  entrance->SetIsOn(true);
  EXPECT_TRUE(view->activeSelf());
  // The view is already at its starting place before a frame has run, so it cannot flash up in its
  // final place.
  EXPECT_FLOAT_EQ(view->localPosition().y, -1500.0f);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
  scene->Run(0.25);
  EXPECT_NEAR(view->localPosition().y, -750.0f, 1.0f);  // linear
  scene->Run(0.25);
  EXPECT_FLOAT_EQ(view->localPosition().y, 0.0f);

  // The close button switches the entrance off, and the panel goes down and away.
  scene->Find("BusinessPanel/View/Frame/BusinessClose")->GetComponent<Button>()->Press();
  EXPECT_FALSE(entrance->isOn());
  scene->Run(0.25);
  // The view has to stay active while it slides down, and is switched off only at the end.
  EXPECT_TRUE(view->activeSelf());
  EXPECT_NEAR(view->localPosition().y, -750.0f, 1.0f);
  scene->Run(0.25);
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FLOAT_EQ(view->localPosition().y, -1500.0f);
}

TEST_F(UpgradePanelTest, ReopeningWhileClosingLeavesThePanelOpen) {
  LoadScene();
  Toggle* entrance = financial->Entrance();
  entrance->SetIsOn(true);
  scene->Run(0.5);
  entrance->SetIsOn(false);
  // The closing slide still has 0.3 s to go here. If it kept running after the reopening, its end
  // would hide the panel, and the 1 s run below goes well past that moment.
  scene->Run(0.2);
  entrance->SetIsOn(true);
  scene->Run(1.0);
  EXPECT_TRUE(financial->View()->activeSelf());
  EXPECT_FLOAT_EQ(financial->View()->localPosition().y, 0.0f);
}

TEST_F(UpgradePanelTest, TheLastOpenedPanelCoversTheOtherButNeverTheEntrances) {
  LoadScene();
  Node* root = scene->root;
  // Looks the index up afresh on each call, because opening a panel moves it among its siblings. A
  // later sibling is drawn over an earlier one.
  auto index = [&](const char* name) { return root->Find(name)->GetSiblingIndex(); };
  const int businessEntrance = index("BusinessEntrance");
  EXPECT_LT(index("BusinessPanel"), businessEntrance);
  EXPECT_LT(index("FinantialPanel"), businessEntrance);
  EXPECT_LT(businessEntrance, index("FinantialEntrance"));

  financial->Entrance()->SetIsOn(true);
  business->Entrance()->SetIsOn(true);
  EXPECT_GT(index("BusinessPanel"), index("FinantialPanel"));
  // Switching off and on again counts as a new opening, so this panel must now come out on top
  // although the other one is still open.
  financial->Entrance()->SetIsOn(false);
  financial->Entrance()->SetIsOn(true);
  EXPECT_GT(index("FinantialPanel"), index("BusinessPanel"));
  EXPECT_LT(index("FinantialPanel"), index("BusinessEntrance"));

  // A press on an entrance over the open panel still reaches the entrance.
  scene->Run(0.5);
  Tap(root->Find("BusinessEntrance"));
  // The toggle was on, so a tap that reaches it turns it off; had the panel caught the tap, it
  // would still be on.
  EXPECT_FALSE(business->Entrance()->isOn());
}

TEST_F(UpgradePanelTest, PriceButtonsShowWhetherTheBalanceCoversThePrice) {
  Prefs().SetString("LocalBusinessDataKey", "0?2!");
  LoadScene();
  business->Entrance()->SetIsOn(true);
  const UpgradeRow& pillow = business->BusinessObjDic().at(0);
  const std::string on = "Sprites/panel/price_on", off = "Sprites/panel/price_off";
  EXPECT_EQ(pillow.priceImage->sprite->name, off);
  SetBalance("250");
  scene->Run(0.25);
  EXPECT_EQ(pillow.priceImage->sprite->name, on);
  // The row goes from level 2 to 3, its last. From then on the picture is the one for a finished
  // row, whatever the balance is.
  business->AddLevel(0);
  EXPECT_EQ(pillow.priceImage->sprite->name, "Sprites/panel/price_max");
}

TEST_F(UpgradePanelTest, TitlesAndTheMaxLabelFollowTheStoredLanguage) {
  Prefs().SetInt("AmendInitLanguageType", 5);  // Russian
  Prefs().SetString("LocalBusinessDataKey", "0?3!");
  LoadScene();
  scene->Step();  // the panels' localisers start
  EXPECT_EQ(
      TextOf(scene->Find("BusinessPanel/View/Frame/Header/Title-Business")->GetComponent<Text>()),
      "Бизнес");
  EXPECT_EQ(
      TextOf(scene->Find("FinantialPanel/View/Frame/Header/Title-Financial")->GetComponent<Text>()),
      "Финансы");
  // Level 3 is the last one, so the price field holds the translated label in place of a price.
  EXPECT_EQ(TextOf(business->BusinessObjDic().at(0).price), "Макс.");
}

}  // namespace
}  // namespace bs
