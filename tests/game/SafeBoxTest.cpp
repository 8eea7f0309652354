/*
 * Plays the safe box inside the loaded game scene on a clock the tests advance by hand. Store
 * seeds the preferences, Start or Launch brings the game up on them, and taps and elapsed time
 * then move money between the box, the balance and the store. Purchases in the treasure list raise
 * either the rate or the capacity, the content grows by the rate once a second up to the capacity,
 * and the panel buttons pay it out. Seeding must come before the launch, and the game's global
 * services have to be bound again after each restart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "framework/GameContext.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageType.h"
#include "framework/MessageCenter.h"
#include "game/BigNumAddition.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/PlayerSafeBoxData.h"
#include "game/RewardAdHook.h"
#include "game/SafeBoxView.h"
#include "game/ScoreControl.h"
#include "game/ShovelAnimator.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestGame.h"

namespace bs {
namespace {

using gametest::Ad;

// The reward layer as open: records its popups.
class RewardLayer : public CashOutExternalManager {
 public:
  // Ignores both callbacks, so the popup is recorded but never answered.
  void OpenReceiveView(std::string_view currencyName, std::string_view eventName, Callback,
                       Callback) override {
    popups.push_back(std::string(currencyName) + "/" + std::string(eventName));
  }
  std::vector<std::string> popups;
};

// The game scene with the rewarded video answered by `ad`; no income, so the balance moves only
// with what the safe box pays.
class SafeBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bind();
    // The hook works on the members themselves: a test can change ad after the launch and count
    // the videos asked for in requests.
    gametest::AnswerRewardAds(ad, requests);
  }
  void TearDown() override {
    // The hook, the flag and the layer pointer are globals that outlive the fixture. Left set,
    // they would leak into the next test, and the hook and pointer would refer to a destroyed
    // object.
    RewardAdHook::Set(nullptr);
    DataManager::Instance().CashOutBool = false;
    if (CashOutExternalManager::instance == &layer) CashOutExternalManager::instance = nullptr;
  }
  // A stored box: capacity, content and rate, and the balance.
  void Store(const char* total, const char* current, const char* second,
             const char* balance = "0") {
    // Writes only the preferences. A running game is not told, so the values count from the next
    // launch on. The balance defaults to 0, which also wipes what an earlier case paid out.
    game.prefs().SetString("LocalSafeBoxTotal", total);
    game.prefs().SetString("LocalSafeBoxCurrent", current);
    game.prefs().SetString("LocalSafeBoxSecond", second);
    game.prefs().SetString("LocalScoreNum", balance);
  }
  void Start() {
    // If the scene does not load, the assertion leaves here and launched stays false.
    ASSERT_NE(game.Load("Prefabs/Game"), nullptr);
    game.AdvanceFrames(1);
    launched = true;
  }
  // The first launch, or a restart on the same store.
  void Launch() {
    if (!launched) return Start();
    // The scope holds pointers to the running game's world and clock, so it is dropped before the
    // restart and built anew by Bind.
    scope.reset();
    game.Restart();
    Bind();
    game.AdvanceFrames(1);
  }
  void OpenRewardLayer() {
    // Both parts are needed for an open layer: the flag that says so and the instance that takes
    // the calls.
    DataManager::Instance().CashOutBool = true;
    CashOutExternalManager::instance = &layer;
  }
  // Taps the widget and waits until it has flown in and its buttons have slid in.
  void OpenPanel() {
    ASSERT_TRUE(game.Tap("//SafeBoxWidget"));
    // The buttons only start to slide once the flight is over, so the two durations add up; 0.05 s
    // is slack.
    game.AdvanceSeconds(SafeBoxView::kFlySeconds + SafeBoxView::kButtonSeconds + 0.05);
  }
  void OpenList() {
    ASSERT_TRUE(game.Tap("//SafeBoxEntrance"));
    game.AdvanceSeconds(0.55);
  }
  std::vector<std::string> Toasts() {
    // Collects only the active toasts, in child order. Without a tips view the list is empty,
    // which is what a test expecting no toast compares with.
    std::vector<std::string> texts;
    if (Node* tips = game.world().root()->FindDeep("bs::TipsView"))
      for (auto& toast : tips->children())
        if (toast->activeSelf())
          if (auto* text = toast->GetComponentInChildren<Text>(true)) texts.push_back(text->text);
    return texts;
  }

  SafeBoxView& Box() { return *GameManager::instance->SafeBoxView(); }
  PlayerSafeBoxData& List() { return *GameManager::instance->PlayerSafeBoxData(); }
  const std::string& Balance() { return GameManager::instance->ScoreControl()->ScoreNum(); }
  // The marker tells a key that was never written apart from one that holds an empty text.
  std::string Stored(const char* key) { return game.prefs().GetString(key, "<none>"); }

  // The game's singletons (toasts, audio) live in the bound world.
  void Bind() {
    scope.reset();
    scope.emplace(GameContext::Services{&game.world(), &game.clock(), &game.host().random(),
                                        &game.host().mapping()});
  }

  // Declared before scope, so the scope, which points into the game, is destroyed first.
  TestGame game;
  std::optional<GameContext::Scope> scope;
  RewardLayer layer;
  Ad ad = Ad::Success;
  int requests = 0;
  bool launched = false;
};

TEST_F(SafeBoxTest, FreshInstallStartsEmptyWithTheFirstTreasureOpen) {
  Start();
  EXPECT_EQ(Box().Total(), "0");
  EXPECT_EQ(Box().Current(), "0");
  EXPECT_EQ(Box().IncreasePerSecond(), "0");
  EXPECT_EQ(Box().ShowText(), "$0/$0");
  EXPECT_EQ(Box().ShownPieces(), 0);
  EXPECT_FALSE(Box().IsFilling());
  const std::string levels = Stored("LocalSafeBoxDataKey");
  // Levels are stored as index?level! for each treasure, so twelve characters cover the first
  // three. The 27 treasures run from 0 to 26, hence the ending 26?0!.
  EXPECT_EQ(levels.substr(0, 12), "0?0!1?0!2?0!");
  EXPECT_EQ(levels.substr(levels.size() - 5), "26?0!");
  ASSERT_EQ(List().SafeBoxObjDic().size(), 27u);
  // Only treasure 0 starts without its lock; buying one opens the next.
  EXPECT_FALSE(List().SafeBoxObjDic().at(0).lock.Get()->activeSelf());
  EXPECT_TRUE(List().SafeBoxObjDic().at(1).lock.Get()->activeSelf());
  EXPECT_EQ(game.TextOf("//Diamond/BG/PriceButton/Price"), "$288");
  EXPECT_EQ(game.TextOf("//Diamond/BG/GainBG/Text"), "+$300/hour");
  EXPECT_EQ(game.TextOf("//Doubloons/BG/GainBG/Text"), "+$2.25K to capacity");
}

TEST_F(SafeBoxTest, DiamondRaisesTheRateButTheBoxWaitsForDoubloons) {
  // The 10000 covers three Diamond levels (1149.12 together) and still leaves enough for
  // Doubloons.
  Store("0", "0", "0", "10000");
  Start();
  OpenList();
  // Each level of "Diamond" costs 1.3 times the one before, exactly.
  const struct {
    const char* price;
    const char* balanceAfter;
    const char* rate;
  } diamond[] = {{"288", "9712", "0.0833333333"},
                 {"374.4", "9337.6", "0.1666666666"},
                 {"486.72", "8850.88", "0.2499999999"}};
  for (const auto& step : diamond) {
    SCOPED_TRACE(step.price);
    // The price is read before the tap because buying raises the level and with it the price.
    EXPECT_EQ(List().Price(0, List().SafeBoxLevelData().at(0)), step.price);
    ASSERT_TRUE(game.Tap("//Diamond/BG/PriceButton"));
    EXPECT_EQ(Balance(), step.balanceAfter);
    EXPECT_EQ(Box().IncreasePerSecond(), step.rate);
  }
  EXPECT_EQ(game.TextOf("//Diamond/BG/Level/Text"), "3");
  EXPECT_EQ(game.TextOf("//Diamond/BG/PriceButton/Price"), "$632.736");
  // Without a capacity nothing goes in.
  game.AdvanceSeconds(5);
  EXPECT_EQ(Box().Current(), "0");
  EXPECT_FALSE(Box().IsFilling());

  // The first purchase of Diamond opened Doubloons; Doubloons sets the capacity.
  ASSERT_FALSE(List().SafeBoxObjDic().at(1).lock.Get()->activeSelf());
  ASSERT_TRUE(game.Tap("//Doubloons/BG/PriceButton"));
  // 8850.88 - 8160.88 makes the first Doubloons level cost 690.
  EXPECT_EQ(Balance(), "8160.88");
  EXPECT_EQ(Box().Total(), "2250");
  EXPECT_EQ(Stored("LocalSafeBoxTotal"), "2250");
  EXPECT_EQ(Stored("LocalSafeBoxSecond"), "0.2499999999");
  EXPECT_TRUE(Box().IsFilling());
  EXPECT_FALSE(List().SafeBoxObjDic().at(2).lock.Get()->activeSelf());
  // Diamond at level 3, Doubloons at level 1, and the third treasure unlocked but not bought.
  EXPECT_EQ(Stored("LocalSafeBoxDataKey").substr(0, 12), "0?3!1?1!2?0!");
  game.AdvanceSeconds(1.0);
  EXPECT_EQ(Box().Current(), "0.2499999999");
  // The label drops the small fraction and shows $0, while the content itself keeps all ten
  // decimals.
  EXPECT_EQ(Box().ShowText(), "$0/$2.25K");
  game.AdvanceSeconds(3.0);
  // Four seconds of exact decimal addition: 4 x 0.2499999999 = 0.9999999996.
  EXPECT_EQ(Box().Current(), "0.9999999996");
  EXPECT_EQ(Stored("LocalSafeBoxCurrent"), "0.9999999996");
}

TEST_F(SafeBoxTest, ATreasureTooExpensiveChangesNothing) {
  // One cent short of the 288 that the first Diamond level costs.
  Store("0", "0", "0", "287.99");
  Start();
  OpenList();
  ASSERT_TRUE(game.Tap("//Diamond/BG/PriceButton"));
  EXPECT_EQ(Balance(), "287.99");
  EXPECT_EQ(List().SafeBoxLevelData().at(0), 0);
  EXPECT_EQ(Box().IncreasePerSecond(), "0");
  EXPECT_TRUE(List().SafeBoxObjDic().at(1).lock.Get()->activeSelf());
  // A refused purchase must not count towards the upgrade reward either.
  EXPECT_EQ(GameManager::instance->UpGradeCashout(), 0);
}

TEST_F(SafeBoxTest, TheContentStopsExactlyAtTheCapacity) {
  // A full step would give 2249.99 + 0.0833333333 = 2250.0733333333, so the last one has to be cut
  // to the capacity.
  Store("2250", "2249.99", "0.0833333333");
  Start();
  ASSERT_TRUE(Box().IsFilling());
  game.AdvanceSeconds(1.0);
  EXPECT_EQ(Box().Current(), "2250");
  EXPECT_FALSE(Box().IsFilling());
  EXPECT_EQ(Stored("LocalSafeBoxCurrent"), "2250");
  EXPECT_EQ(Box().ShownPieces(), 12);
  EXPECT_EQ(Box().ShowText(), "$2.25K/$2.25K");
  // Three more seconds at the same rate must add nothing to a full box.
  game.AdvanceSeconds(3.0);
  EXPECT_EQ(Box().Current(), "2250");
}

TEST_F(SafeBoxTest, ShieldAddsFiveBillionPerSecond) {
  // 18000000000000 / 3600 is 5000000000, which is already beyond a 32-bit integer.
  EXPECT_EQ(
      BigNumAddition::AdditionString("0", BigNumAddition::Division("18000000000000", "3600"), 1),
      "5000000000");
  // The balance equals the price of treasure 14 exactly, so nothing is left after it. The capacity
  // is seeded large enough for the filling to be seen.
  Store("100000000000000", "0", "0", "92000000000000");
  Start();
  // Calls the purchase directly instead of tapping through the list.
  List().AddLevel(14);
  EXPECT_EQ(Balance(), "0");
  EXPECT_EQ(Box().IncreasePerSecond(), "5000000000");
  game.AdvanceSeconds(1.0);
  EXPECT_EQ(Box().Current(), "5000000000");
  game.AdvanceSeconds(1.0);
  EXPECT_EQ(Box().Current(), "10000000000");
}

TEST_F(SafeBoxTest, BigCapacitiesFillAndShowThePileLikeSmallOnesAlsoAfterARestart) {
  // Capacities from "Quantum Cube" on have more than ten digits.
  const struct {
    const char* total;
    const char* current;
    // Pieces are the filled share of twelve, rounded down: a half gives 6, a quarter gives 3, and
    // a box one short of full still shows 11.
    int pieces;
  } cases[] = {{"60000002250", "30000001125", 6},
               {"60000002250", "60000002249", 11},
               {"3660000002250", "915000000562.5", 3},
               {"3660000002250", "0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.total) + " " + c.current);
    // The new values are stored while the previous case's game is still up; Launch then restarts
    // it on them.
    Store(c.total, c.current, "0.0833333333");
    Launch();
    EXPECT_EQ(Box().ShownPieces(), c.pieces);
    EXPECT_TRUE(Box().IsFilling());
    game.AdvanceSeconds(1.0);
    EXPECT_EQ(Box().Current(), BigNumAddition::AdditionString(c.current, "0.0833333333", 1));
    // Restarts without seeding, so what is read back is what the box saved by itself.
    scope.reset();
    game.Restart();
    Bind();
    game.AdvanceFrames(1);
    EXPECT_EQ(Box().ShownPieces(), c.pieces);
    // Still just one second's worth: loading the box does not credit a further second.
    EXPECT_EQ(Box().Current(), BigNumAddition::AdditionString(c.current, "0.0833333333", 1));
  }
}

TEST_F(SafeBoxTest, TheButtonsEmptyOrDoubleTheBox) {
  const struct {
    const char* button;
    const char* current;
    Ad ad;
    const char* balance;
    const char* left;
    const char* toast;
  } cases[] = {
      {"//SafeBoxButtons/GetBtn", "1500", Ad::Success, "1500", "0", nullptr},
      {"//ADGetDouble", "1500", Ad::Success, "2250", "0", nullptr},
      {"//ADGetDouble", "1000", Ad::Success, "2000", "0", nullptr},
      {"//ADGetDouble", "1500", Ad::Skip, "0", "1500", "Skip ads, lose rewards."},
      {"//ADGetDouble", "1500", Ad::NoAd, "0", "1500", "Ad is not ready, please try again later."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.current);
    // With a rate of 0 the content can change only through the buttons.
    Store("2250", c.current, "0");
    Launch();
    ad = c.ad;
    // Reset for each case, so that the count covers this tap alone.
    requests = 0;
    OpenPanel();
    ASSERT_TRUE(game.Tap(c.button));
    EXPECT_EQ(requests, std::string(c.button) == "//ADGetDouble" ? 1 : 0);
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(Box().Current(), c.left);
    // 1500 of 2250 is two thirds of the twelve pieces, just under eight.
    EXPECT_EQ(Box().ShownPieces(), std::string(c.left) == "0" ? 0 : 7);
    // Filling is on even at rate 0, because there is room below the capacity in every case.
    EXPECT_TRUE(Box().IsFilling());
    EXPECT_EQ(Toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_TRUE(Box().IsShow());
  }
}

TEST_F(SafeBoxTest, EmptyingRestartsTheFillAndDoublingOffersTheRewardOnlyWithTheLayerOpen) {
  Store("2250", "1500", "1");
  Start();
  OpenPanel();
  ASSERT_TRUE(game.Tap("//ADGetDouble"));
  EXPECT_TRUE(Box().IsFilling());
  game.AdvanceSeconds(1.0);
  // One second at rate 1 gives exactly 1, so the count began again from an empty box.
  EXPECT_EQ(Box().Current(), "1");

  OpenRewardLayer();
  ASSERT_TRUE(game.Tap("//ADGetDouble"));
  // The popup carries the currency and the event name joined by a slash, as RewardLayer records
  // them.
  EXPECT_EQ(layer.popups, std::vector<std::string>{"PayPal/IncreasePP"});
  ASSERT_TRUE(game.Tap("//SafeBoxButtons/GetBtn"));
  // Taking the content without the video adds no popup, even with the layer open.
  EXPECT_EQ(layer.popups.size(), 1u);
}

TEST_F(SafeBoxTest, TheWidgetFliesIntoThePanelAndBack) {
  Store("2250", "1500", "0");
  Start();
  Node* widget = Box().Widget();
  // Parent and position are noted before the tap, since the tap moves the widget under the panel
  // at once.
  Node* home = widget->parent();
  const Vec3 homePos = widget->localPosition();
  EXPECT_FLOAT_EQ(widget->localScale().x, SafeBoxView::kHomeScale);
  ASSERT_TRUE(game.Tap("//SafeBoxWidget"));
  EXPECT_TRUE(Box().IsShow());
  Node* panel = game.Find("//SafeBoxPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(widget->parent(), panel);
  // The widget becomes the panel's first child, ahead of the buttons and the rest.
  EXPECT_EQ(widget->GetSiblingIndex(), 0);
  // The amount stays hidden during the flight and appears on arrival.
  EXPECT_EQ(game.ActiveOf("//SafeBoxWidget/AmountText"), false);
  game.AdvanceSeconds(SafeBoxView::kFlySeconds);
  EXPECT_NEAR(widget->localPosition().x, 0, 0.01);
  EXPECT_NEAR(widget->localPosition().y, 0, 0.01);
  EXPECT_FLOAT_EQ(widget->localScale().x, 1.0f);
  EXPECT_EQ(game.ActiveOf("//SafeBoxWidget/AmountText"), true);
  EXPECT_EQ(game.TextOf("//SafeBoxWidget/AmountText"), "$1.5K/$2.25K");
  auto* shovel = game.Find("//SafeBoxWidget/Shovel")->GetComponent<ShovelAnimator>();
  EXPECT_TRUE(shovel->GetBool("isPlay"));
  game.AdvanceSeconds(SafeBoxView::kButtonSeconds);
  EXPECT_NEAR(game.Find("//SafeBoxButtons")->localPosition().y, SafeBoxView::kButtonsShownY, 0.01);
  EXPECT_NEAR(game.Find("//SafeBoxClose")->localPosition().x, SafeBoxView::kCloseShownX, 0.01);
  // A second tap while open is ignored.
  ASSERT_TRUE(game.Tap("//SafeBoxWidget"));
  EXPECT_EQ(widget->parent(), panel);

  ASSERT_TRUE(game.Tap("//SafeBoxClose"));
  EXPECT_FALSE(Box().IsShow());
  EXPECT_FALSE(shovel->GetBool("isPlay"));
  // The widget is back under its old parent before the return flight begins, this time as the last
  // child.
  EXPECT_EQ(widget->parent(), home);
  EXPECT_EQ(widget->GetSiblingIndex(), static_cast<int>(home->childCount()) - 1);
  game.AdvanceSeconds(SafeBoxView::kFlySeconds - 0.1);
  // The panel must stay active until the flight has ended: it is still on 0.1 s before the end and
  // off 0.05 s after it.
  EXPECT_TRUE(panel->activeSelf());
  game.AdvanceSeconds(0.15);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(widget->localPosition().x, homePos.x, 0.01);
  EXPECT_NEAR(widget->localPosition().y, homePos.y, 0.01);
  EXPECT_FLOAT_EQ(widget->localScale().x, SafeBoxView::kHomeScale);
  EXPECT_NEAR(game.Find("//SafeBoxButtons")->localPosition().y, SafeBoxView::kButtonsFrom.y, 0.01);
}

TEST_F(SafeBoxTest, UpgradeClosesThePanelAndThenOpensTheTreasureList) {
  Start();
  OpenPanel();
  ASSERT_TRUE(game.Tap("//ADDCoefficient"));
  // The list waits for the panel: its toggle turns on only after the widget has flown home.
  EXPECT_FALSE(List().Entrance()->isOn());
  game.AdvanceSeconds(SafeBoxView::kFlySeconds + 0.05);
  EXPECT_FALSE(game.Find("//SafeBoxPanel")->activeSelf());
  EXPECT_TRUE(List().Entrance()->isOn());
  EXPECT_TRUE(List().View()->activeSelf());
  // The view is active from the start of its slide, so its position is checked once the slide is
  // over.
  game.AdvanceSeconds(0.55);
  EXPECT_NEAR(List().View()->localPosition().y, 0, 0.01);
  ASSERT_TRUE(game.Tap("//SafeBoxDataClose"));
  game.AdvanceSeconds(0.55);
  EXPECT_FALSE(List().View()->activeSelf());
}

TEST_F(SafeBoxTest, ALanguageChangeTitlesTheTreasureListAsTreasuresNotAsFinancial) {
  struct Case {
    LanguageType language;
    const char* treasures;
    const char* financial;
  };
  // English comes last, so it too is reached by a change from another language.
  const Case cases[] = {
      {LanguageType::Ru, "Сокровища", "Финансы"},
      {LanguageType::Ar, "الكنوز", "المالية"},
      {LanguageType::Thai, "สมบัติ", "การเงิน"},
      {LanguageType::En, "Treasures", "Financial"},
  };
  Start();
  for (const Case& c : cases) {
    LanguageManager::Instance()->SetLanguage(c.language);
    game.AdvanceFrames(1);
    // Both panels are read after each change, so a title that took the other panel's text would
    // fail here.
    EXPECT_EQ(game.TextOf("//SafeBoxDataPanel/View/Frame/Header/Title-Treasures"), c.treasures)
        << static_cast<int>(c.language);
    EXPECT_EQ(game.TextOf("//FinantialPanel/View/Frame/Header/Title-Financial"), c.financial)
        << static_cast<int>(c.language);
  }
}

TEST_F(SafeBoxTest, ThePayPalMarkFollowsTheRewardLayer) {
  Start();
  EXPECT_EQ(game.ActiveOf("//SafeBoxWidget/PPIcon"), false);
  OpenRewardLayer();
  // The message carries no state; the icon's new state comes from the flag set just before it.
  MessageCenter::DispatchMessage(SafeBoxView::kCashOutMessage);
  EXPECT_EQ(game.ActiveOf("//SafeBoxWidget/PPIcon"), true);
  DataManager::Instance().CashOutBool = false;
  MessageCenter::DispatchMessage(SafeBoxView::kCashOutMessage);
  EXPECT_EQ(game.ActiveOf("//SafeBoxWidget/PPIcon"), false);
}

}  // namespace
}  // namespace bs
