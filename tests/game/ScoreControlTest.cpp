/*
 * Drives the score logic in a loaded scene: income, swipes, payments, the background pulse, the
 * stand-by countdown and the upgrade reward. Tests seed the preferences, load the scene, let
 * simulated time run and then compare the amounts with the labels and the store. Loading already
 * credits one second of income, so expected balances include it whenever a rate is set. The last
 * test needs no scene and checks the random order helper with its own generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "GameSceneFixture.h"
#include "game/BigNumAddition.h"
#include "game/PlayerInfo.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

using gametest::GameScene;
using gametest::GameSceneTest;

std::string LabelText(const GameScene& scene, std::string_view path) {
  Node* node = scene.Find(path);
  Text* text = node ? node->GetComponent<Text>() : nullptr;
  // A missing node or label gives a text with its path, so the comparison fails with a readable
  // message instead of a null access.
  return text ? text->text : "<missing " + std::string(path) + ">";
}

float MaskAlpha(const GameScene& scene) {
  return scene.Find("BgMask")->GetComponent<Image>()->color.a;
}

using ScoreControlTest = GameSceneTest;

TEST_F(ScoreControlTest, FreshInstallStartsWithTheDefaultsAndLabels) {
  auto scene = Load();
  EXPECT_EQ(scene->score().ScoreNum(), "0");
  EXPECT_EQ(scene->score().TapMoney(), "1");
  EXPECT_EQ(scene->score().IncreasePerSecond(), "0");
  EXPECT_EQ(LabelText(*scene, "Score/TapMoney/Text"), "$1");
  EXPECT_EQ(LabelText(*scene, "Score/IncreasePerSecond/Text"), "$0/sec");
  for (const char* key :
       {"LocalTapMoney", "LocalIncreasePerSecond", "LocalScoreNum", "LocalSafeBoxTotal",
        "LocalSafeBoxSecond", "LocalSafeBoxCurrent", "LocalCurrentSchedule"})
    EXPECT_TRUE(Prefs().HasKey(key)) << key;
  EXPECT_EQ(Prefs().GetString("LocalTapMoney"), "1");
  // The streamed part is evaluated only when the check fails, and then there is a line for front()
  // to return.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ScoreControlTest, IncomeIsCreditedEverySecondStartingAtOnce) {
  Prefs().SetString("LocalIncreasePerSecond", "1.5");
  Prefs().SetString("LocalScoreNum", "10");
  auto scene = Load();
  EXPECT_EQ(scene->score().ScoreNum(), "11.5");  // the first second is credited at start-up
  EXPECT_EQ(LabelText(*scene, "Score/IncreasePerSecond/Text"), "$1.5/sec");
  // 11.5 plus two seconds at 1.5 gives 14.5.
  scene->Run(2.0);
  EXPECT_EQ(scene->score().ScoreNum(), "14.5");
  EXPECT_EQ(Prefs().GetString("LocalScoreNum"), "14.5");

  // The double boost doubles swipes, not income.
  scene->score().OpenFlashTwice();
  EXPECT_EQ(LabelText(*scene, "Score/TapMoney/Text"), "$2");
  scene->Run(1.0);
  // Income is still 1.5 during the boost: 14.5 becomes 16. The swipe then adds 2 instead of 1.
  EXPECT_EQ(scene->score().ScoreNum(), "16");
  scene->score().AddScoreTap();
  EXPECT_EQ(scene->score().ScoreNum(), "18");
  scene->score().CloseFlashTwice();
  scene->score().AddScoreTap();
  EXPECT_EQ(scene->score().ScoreNum(), "19");
  EXPECT_EQ(LabelText(*scene, "Score/TapMoney/Text"), "$1");
}

TEST_F(ScoreControlTest, DeductMoneyPaysOnlyWhatTheBalanceCovers) {
  struct Case {
    const char* balance;
    const char* price;
    bool cleanAll;
    bool paid;
    const char* after;
  };
  // A price is paid only if the whole balance, fraction included, covers it; an equal balance is
  // enough and leaves 0. With cleanAll a failed payment still returns false but takes what is
  // there. The 22-digit case leaves 0.5, which floating point would lose.
  const Case cases[] = {
      {"99.5", "99.9", false, false, "99.5"},  // the fraction counts
      {"100", "99.9", false, true, "0.1"},
      {"125", "125", false, true, "0"},
      {"124.99", "125", true, false, "0"},  // cleanAll empties the balance
      {"0.75", "0.5", false, true, "0.25"},
      {"1000000000000000000000", "999999999999999999999.5", false, true, "0.5"},
      {"7", "38", false, false, "7"},
  };
  auto scene = Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.balance) + " - " + c.price);
    // The balance is set again for each case, as the scene is shared by all of them.
    scene->score().ScoreNum(c.balance);
    EXPECT_EQ(scene->score().DeductMoney(c.price, c.cleanAll), c.paid);
    EXPECT_EQ(scene->score().ScoreNum(), c.after);
    EXPECT_EQ(Prefs().GetString("LocalScoreNum"), c.after);
  }
}

TEST_F(ScoreControlTest, SwipeRateIncomeIsShownButNeverCredited) {
  Prefs().SetString("LocalIncreasePerSecond", "2");
  auto scene = Load();
  scene->score().AddTemporaryIncreasePerSecond("4");
  EXPECT_EQ(LabelText(*scene, "Score/IncreasePerSecond/Text"), "$6/sec");
  EXPECT_EQ(scene->score().IncreasePerSecond(), "2");
  // Taken after loading, so the second credited at start-up is not counted. One more second must
  // add the permanent 2 and not the 6 on the label.
  const std::string before = scene->score().ScoreNum();
  scene->Run(1.0);
  EXPECT_EQ(scene->score().ScoreNum(), BigNumAddition::AdditionString(before, "2", 1));
}

TEST_F(ScoreControlTest, BackgroundPulseFadesOutAndIsHeldDuringTheDoubleLook) {
  auto scene = Load();
  scene->score().SetBGColor(0.4f);
  const Color red = scene->Find("BgMask")->GetComponent<Image>()->color;
  EXPECT_EQ(red.r, 1.0f);
  EXPECT_EQ(red.g, 0.0f);
  EXPECT_FLOAT_EQ(red.a, 0.4f);
  // Half of the roughly two-second fade. A linear fade from 0.4 would be at 0.2 here.
  scene->Run(1.0);
  const float halfway = MaskAlpha(*scene);
  EXPECT_GT(halfway, 0.3f);  // an exponential ease-in fades late
  EXPECT_LT(halfway, 0.4f);
  scene->Run(1.05);
  EXPECT_FLOAT_EQ(MaskAlpha(*scene), 0.0f);

  // A burst of pulses leaves one fade running, not one per pulse.
  const size_t tweens = scene->world.tweens().Count();
  for (int i = 0; i < 50; ++i) scene->score().SetBGColor(0.2f);
  scene->Step();
  EXPECT_LE(scene->world.tweens().Count(), tweens + 1);

  scene->score().OpenFlashTwice();
  scene->score().SetBGColor(0.1f);  // ignored
  scene->Run(3.0);
  // The double look holds the mask at 0.8 even after three seconds, longer than a normal fade
  // takes. Closing it starts the fade to 0.
  EXPECT_FLOAT_EQ(MaskAlpha(*scene), 0.8f);
  scene->score().CloseFlashTwice();
  scene->Run(2.05);
  EXPECT_FLOAT_EQ(MaskAlpha(*scene), 0.0f);
}

TEST_F(ScoreControlTest, StandByCountdownFiresOnceTwentySecondsAfterTheLastTouch) {
  auto scene = Load();
  int fired = 0;
  scene->score().onStandByTimeUp.AddListener([&] { ++fired; });

  scene->Run(60.0);  // no banknote press: never armed
  EXPECT_EQ(fired, 0);

  scene->Swipe();  // armed by the press
  EXPECT_TRUE(scene->score().IsStandByTime());
  // The touch comes 10 s into the countdown. Without the restart it would fire within the next
  // 19.9 s; with it, the event falls between 19.9 s and 20.1 s after the touch.
  scene->Run(10.0);
  scene->Press({400, 900});  // any touch restarts the 20 s
  scene->Release({400, 900});
  scene->Run(19.9);
  EXPECT_EQ(fired, 0);
  scene->Run(0.2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(scene->score().IsStandByTime());
  scene->Press({400, 900});  // touches without a banknote press do not arm it again
  scene->Release({400, 900});
  scene->Run(60.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(ScoreControlTest, EverySecondPurchaseOffersTheUpgradeRewardWhileTheLayerIsOpen) {
  auto scene = Load();
  OpenRewardLayer();
  for (int purchase = 1; purchase <= 3; ++purchase)
    scene->game().UpGradeCashout(scene->game().UpGradeCashout() + 1);
  // The second purchase triggers the offer and sets the counter back to 0, so the third leaves it
  // at 1.
  EXPECT_EQ(cashOut.Events("OpenReceiveView"), (std::vector<std::string>{"FinPP"}));
  EXPECT_EQ(cashOut.calls.front().currency, "PayPal");
  EXPECT_EQ(scene->game().UpGradeCashout(), 1);

  // The old scene is destroyed before the new one is loaded; assigning directly would have both
  // alive for a moment. The counter stood at 1, so had it been stored, the next purchase would
  // bring an offer.
  scene.reset();  // a restart counts from 0 again
  scene = Load();
  cashOut.calls.clear();
  scene->game().UpGradeCashout(scene->game().UpGradeCashout() + 1);
  EXPECT_TRUE(cashOut.calls.empty());
}

TEST_F(ScoreControlTest, TheRewardLayerIsNeverCalledWhileClosed) {
  auto scene = Load();
  CashOutExternalManager::instance = &cashOut;  // present, but the service never opened
  for (int purchase = 1; purchase <= 4; ++purchase)
    scene->game().UpGradeCashout(scene->game().UpGradeCashout() + 1);
  scene->game().ShowPulgPanel();
  // The counter still goes back to 0 on every second purchase, here the fourth, though no offer is
  // made.
  EXPECT_EQ(scene->game().UpGradeCashout(), 0);
  EXPECT_TRUE(cashOut.calls.empty());
}

TEST_F(ScoreControlTest, ARestartRestoresTheAmounts) {
  {
    // The inner block ends the first scene before the second is loaded from the same preferences.
    auto scene = Load();
    scene->score().ScoreNum("4321.5");
    scene->score().TapMoney("20");
    scene->score().IncreasePerSecond("0.80");
  }
  auto scene = Load();
  EXPECT_EQ(scene->score().TapMoney(), "20");
  EXPECT_EQ(scene->score().IncreasePerSecond(), "0.80");
  // 4321.5 + 0.80 = 4322.3. The sum drops the trailing zero, while the rate keeps the text it was
  // given.
  EXPECT_EQ(scene->score().ScoreNum(), "4322.3");  // plus the second credited at start-up
  EXPECT_EQ(LabelText(*scene, "Score/TapMoney/Text"), "$20");
  EXPECT_EQ(LabelText(*scene, "Score/IncreasePerSecond/Text"), "$0.80/sec");
}

TEST(RandomTheNumTest, IsAPermutationAndEveryOrderOccurs) {
  Random random(3);
  // Only the random source is supplied, as the helper needs no world or clock. The fixed seed
  // makes each run draw the same orders.
  GameContext::Scope scope({nullptr, nullptr, &random, nullptr});
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> order = GameManager::RandomTheNum(3);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    ++seen[order];
  }
  // Three numbers have 3! = 6 orders, so six different keys mean that each order turned up.
  EXPECT_EQ(seen.size(), 6u);
  for (auto& [order, count] : seen) EXPECT_GT(count, 60);  // 100 expected each
  EXPECT_TRUE(GameManager::RandomTheNum(0).empty());
  EXPECT_EQ(GameManager::RandomTheNum(1), (std::vector<int>{0}));
}

}  // namespace
}  // namespace bs
