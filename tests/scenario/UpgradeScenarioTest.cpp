// Upgrades bought the way a player buys them: swiping for the money, opening a panel with its
// entrance and pressing the row's price button; then quitting and starting again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioGame.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageTool.h"

namespace bs::scenario {
namespace {

constexpr int kBusinesses = 28;
constexpr int kHoldings = 27;

// The stored level text of `count` rows: the given levels first, 0 for the rest.
std::string Levels(const std::vector<int>& levels, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(i) + "?" +
            std::to_string(i < static_cast<int>(levels.size()) ? levels[i] : 0) + "!";
  return text;
}

class UpgradeScenarioTest : public GameScenario {
 protected:
  // Opens a panel with its entrance and waits for the slide to end.
  ::testing::AssertionResult Open(const char* entrance) {
    auto tapped = game.Tap(entrance);
    game.AdvanceSeconds(0.5);
    return tapped;
  }
  ::testing::AssertionResult Close(const char* entrance) {
    auto tapped = game.Tap(entrance);
    game.AdvanceSeconds(0.6);
    return tapped;
  }
  ::testing::AssertionResult Buy(const std::string& row) {
    return game.Tap("//" + row + "/BG/PriceButton");
  }
  // Quits and starts again; a new process has no localiser yet, so the first one of the new
  // game takes the stored language again.
  void Relaunch() {
    LanguageTool::IsLanguageToolBool = false;
    game.Restart();
  }
  // Values stored before the game's first frame, as an earlier session would have left them.
  void StartWith(const std::vector<std::string>& prefLines) {
    for (const std::string& line : prefLines) ASSERT_TRUE(game.Do(line));
    Relaunch();
    game.AdvanceFrames(1);
    ASSERT_NE(GameManager::instance, nullptr);
  }
};

TEST_F(UpgradeScenarioTest, SwipesPayForMoneyUnderThePillowAndTheThirdLevelUnlocksWallet) {
  ASSERT_TRUE(game.Swipe(125));
  EXPECT_EQ(score().ScoreNum(), "125");
  ASSERT_TRUE(Open("//BusinessEntrance"));
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/PriceButton/Price"), "$125");
  EXPECT_EQ(game.ActiveOf("//Wallet/lock"), true);
  // The cover of a locked row takes the press meant for its price button.
  EXPECT_FALSE(Buy("Wallet"));

  ASSERT_TRUE(Buy("Money under the pillow"));
  EXPECT_EQ(Pref("LocalScoreNum"), "string 0");
  EXPECT_EQ(Pref("LocalTapMoney"), "string 1");
  EXPECT_EQ(Pref("LocalBusinessDataKey"), "string " + Levels({1}, kBusinesses));
  EXPECT_EQ(game.TextOf("//TapMoney/Text"), "$1");
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/Level/Text"), "1");
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/GainBG/Text"), "$2/tap");

  // Levels two and three, each paid by swiping with the tap value the level before gave.
  struct Step {
    int swipes;
    const char* tapMoney;
    int level;
  };
  const Step steps[] = {{125, "2", 2}, {125, "5", 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    ASSERT_TRUE(Close("//BusinessEntrance"));
    ASSERT_TRUE(game.Swipe(s.swipes));
    ASSERT_TRUE(Open("//BusinessEntrance"));
    EXPECT_EQ(game.ActiveOf("//Wallet/lock"), true);
    ASSERT_TRUE(Buy("Money under the pillow"));
    EXPECT_EQ(score().ScoreNum(), "0");
    EXPECT_EQ(Pref("LocalTapMoney"), std::string("string ") + s.tapMoney);
    EXPECT_EQ(Pref("LocalBusinessDataKey"), "string " + Levels({s.level}, kBusinesses));
  }
  EXPECT_EQ(game.ActiveOf("//Wallet/lock"), false);
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/PriceButton/Price"), "Max");
  EXPECT_EQ(game.ActiveOf("//Money under the pillow/BG/GainBG"), false);
  EXPECT_EQ(game.TextOf("//Wallet/BG/GainBG/Text"), "$10/tap");
  EXPECT_EQ(game.ActiveOf("//Box of money/lock"), true);

  // A maxed row takes no more money.
  score().ScoreNum("1000");
  ASSERT_TRUE(Buy("Money under the pillow"));
  EXPECT_EQ(score().ScoreNum(), "1000");
  EXPECT_EQ(Pref("LocalTapMoney"), "string 5");
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(UpgradeScenarioTest, GangstersCost38Then532Then7448AndAddFortyCentsASecondEach) {
  // Exactly the three prices; every purchase comes before the next income second.
  StartWith({"set pref LocalScoreNum string 8018"});
  ASSERT_TRUE(Open("//FinantialEntrance"));
  EXPECT_EQ(game.ActiveOf("//Card shark/lock"), true);

  struct Step {
    const char* price;
    const char* balanceAfter;
    const char* income;
    const char* level;
  };
  const Step steps[] = {
      {"$38", "7980", "0.4", "1"}, {"$532", "7448", "0.8", "2"}, {"$7.44K", "0", "1.2", "3"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    EXPECT_EQ(game.TextOf("//Gangsters/BG/PriceButton/Price"), s.price);
    ASSERT_TRUE(Buy("Gangsters"));
    EXPECT_EQ(score().ScoreNum(), s.balanceAfter);
    EXPECT_EQ(Pref("LocalIncreasePerSecond"), std::string("string ") + s.income);
    EXPECT_EQ(game.TextOf("//Gangsters/BG/Level/Text"), s.level);
    EXPECT_EQ(game.TextOf("//Gangsters/BG/GainBG/Text"), "$0.40/sec");
    EXPECT_EQ(game.ActiveOf("//Card shark/lock"), false);
  }
  EXPECT_EQ(game.ActiveOf("//Outlet/lock"), true);
  EXPECT_EQ(Pref("LocalFinantialDataKey"), "string " + Levels({3}, kHoldings));

  // The income is credited from the next second on: three times 0.40.
  game.AdvanceSeconds(0.5);
  EXPECT_EQ(score().ScoreNum(), "1.2");
  EXPECT_EQ(Pref("LocalScoreNum"), "string 1.2");

  // Short of the next price: refused, nothing changes.
  ASSERT_TRUE(Buy("Gangsters"));
  EXPECT_EQ(score().ScoreNum(), "1.2");
  EXPECT_EQ(game.TextOf("//Gangsters/BG/Level/Text"), "3");
}

TEST_F(UpgradeScenarioTest, ARestartRestoresBalanceTapValueIncomeLevelsAndTheChosenLanguage) {
  ASSERT_TRUE(game.Swipe(125));
  ASSERT_TRUE(Open("//BusinessEntrance"));
  ASSERT_TRUE(Buy("Money under the pillow"));
  ASSERT_TRUE(Close("//BusinessEntrance"));
  ASSERT_TRUE(game.Swipe(38));
  ASSERT_TRUE(Open("//FinantialEntrance"));
  ASSERT_TRUE(Buy("Gangsters"));
  ASSERT_TRUE(Close("//FinantialEntrance"));
  game.AdvanceSeconds(2);

  // Japanese from the settings panel's list.
  ASSERT_TRUE(game.Tap("//SettingsButton"));
  game.AdvanceSeconds(0.5);
  ASSERT_TRUE(game.Tap("//LanguageList"));
  ASSERT_TRUE(game.Tap("//Item 2: 日本語"));
  EXPECT_EQ(Pref("AmendInitLanguageType"), "int 3");
  EXPECT_EQ(game.TextOf("//Title-Settings"), "設 定 ");

  const std::string balance = score().ScoreNum();
  ASSERT_NE(balance, "0");
  Relaunch();
  EXPECT_EQ(Pref("LocalScoreNum"), "string " + balance);
  game.AdvanceFrames(1);
  ASSERT_NE(GameManager::instance, nullptr);

  EXPECT_EQ(score().TapMoney(), "1");
  EXPECT_EQ(score().IncreasePerSecond(), "0.4");
  EXPECT_EQ(game.TextOf("//TapMoney/Text"), "$1");
  EXPECT_EQ(Pref("LocalBusinessDataKey"), "string " + Levels({1}, kBusinesses));
  EXPECT_EQ(Pref("LocalFinantialDataKey"), "string " + Levels({1}, kHoldings));

  // The rows are rebuilt from the stored levels, in the stored language.
  ASSERT_TRUE(Open("//BusinessEntrance"));
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/Level/Text"), "1");
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/Name"), "枕の下のへそくり");
  EXPECT_EQ(game.TextOf("//Money under the pillow/BG/GainBG/Text"), "$2/タップ");
  EXPECT_EQ(game.TextOf("//BusinessPanel/View/Frame/Header/Title-Business"), "ビ ジ ネ ス ");
  EXPECT_EQ(game.ActiveOf("//Wallet/lock"), true);
  ASSERT_TRUE(Close("//BusinessEntrance"));
  ASSERT_TRUE(Open("//FinantialEntrance"));
  EXPECT_EQ(game.TextOf("//Gangsters/BG/Level/Text"), "1");
  EXPECT_EQ(game.TextOf("//Gangsters/BG/GainBG/Text"), "$0.40/秒");
  EXPECT_EQ(game.ActiveOf("//Card shark/lock"), false);
  EXPECT_EQ(game.ActiveOf("//Outlet/lock"), true);
  EXPECT_EQ(LanguageManager::Instance()->LanguageType(), LanguageType::JP);
}

TEST_F(UpgradeScenarioTest, PanelTextsFollowTheStoredLanguage) {
  struct Case {
    int language;
    const char* title;
    const char* name;
    const char* gain;
    const char* max;
  };
  const Case cases[] = {
      {3, "ビ ジ ネ ス ", "財布", "$20/タップ", "最 大 "},
      {4, "ธุรกิจ", "กระเป๋าสตางค์", "$20/แตะ", "สูงสุด"},
      {8, "الأعمال", "محفظة", "$20/نقرة", "أقصى"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    StartWith({"set pref AmendInitLanguageType int " + std::to_string(c.language),
               "set pref LocalBusinessDataKey string 0?3!1?1!"});
    ASSERT_TRUE(Open("//BusinessEntrance"));
    EXPECT_EQ(game.TextOf("//BusinessPanel/View/Frame/Header/Title-Business"), c.title);
    EXPECT_EQ(game.TextOf("//Wallet/BG/Name"), c.name);
    EXPECT_EQ(game.TextOf("//Wallet/BG/GainBG/Text"), c.gain);
    EXPECT_EQ(game.TextOf("//Money under the pillow/BG/PriceButton/Price"), c.max);
  }
}

TEST_F(UpgradeScenarioTest, RowsOfAnOpenPanelFollowALanguageChangeWithoutAReload) {
  ASSERT_TRUE(Open("//FinantialEntrance"));
  EXPECT_EQ(game.TextOf("//Gangsters/BG/Name"), "Gangsters");
  LanguageManager::Instance()->SetLanguage(LanguageType::Ru);
  game.AdvanceSeconds(0.3);
  EXPECT_EQ(game.TextOf("//Gangsters/BG/Name"), "Гангстеры");
  EXPECT_EQ(game.TextOf("//Gangsters/BG/GainBG/Text"), "$0.40/сек");
  EXPECT_EQ(game.TextOf("//FinantialPanel/View/Frame/Header/Title-Financial"), "Финансы");
}

}  // namespace
}  // namespace bs::scenario
