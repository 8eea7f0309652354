/*
 * Runs the game headless and checks two timed boosts, one that doubles the tap value and one that
 * swipes by itself, from the tap on the entrance to the end of the countdown. A tap opens a popup,
 * its get button asks RewardAdHook for a video, and the answer chosen in `ad` decides whether the
 * boost starts or a toast explains the refusal. With the reward layer open, its popup is answered
 * too, and both answers lead to the boost. The ad hook, CashOutBool and
 * CashOutExternalManager::instance outlive a single test, so the fixture puts them back in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameContext.h"
#include "game/AutoView.h"
#include "game/BigNumAddition.h"
#include "game/BoostView.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/FlashTwiceView.h"
#include "game/GameManager.h"
#include "game/HeatingModeControl.h"
#include "game/RewardAdHook.h"
#include "game/ScoreControl.h"
#include "game/TouchControl.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestGame.h"

namespace bs {
namespace {

// Missing has no branch in the installed hook, where it would be answered like NoAd; the test that
// uses it removes the hook altogether.
enum class Ad { Success, Skip, NoAd, Missing };

// The reward layer as open: records the day missions and answers the reward popup.
class RewardLayer : public CashOutExternalManager {
 public:
  void OpenReceiveView(std::string_view currencyName, std::string_view eventName,
                       Callback successCallback, Callback failCallback) override {
    popups.push_back(std::string(currencyName) + "/" + std::string(eventName));
    // Exactly one of the two callbacks runs, and it runs before this call returns, so a test can
    // check the result without advancing time for the answer.
    Callback& answer = takeReward ? successCallback : failCallback;
    if (answer) answer();
  }
  void OpenSmallRewards(std::string_view, std::string_view, Vec3) override {}
  void AddDayMissionProgress(int i) override { missions.push_back(i); }

  bool takeReward = true;
  // Entries read "currency/event", for example "Amazon/BuffAM", in the order the popups were asked
  // for.
  std::vector<std::string> popups;
  std::vector<int> missions;
};

// The headless game with the framework bound to it, as the composition root binds it.
struct BoundGame {
  TestGame game;
  // The scope holds pointers into `game`, so it has to be declared after it: members are built in
  // this order and destroyed in reverse, which unbinds the framework before the game goes away.
  GameContext::Scope scope{
      {&game.world(), &game.clock(), &game.host().random(), &game.host().mapping()}};
};

// The game scene through the automation commands, with the rewarded video answered by `ad`.
class BoostTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallAd(); }
  void InstallAd() {
    // The hook keeps `this`, which is why TearDown must remove it before the fixture dies. `ad` is
    // read when a request arrives, not when the hook is installed, so a test can change the answer
    // between two purchases.
    RewardAdHook::Set([this](std::string_view scenes, std::string_view position,
                             RewardAdHook::Callback success, RewardAdHook::Callback skip,
                             RewardAdHook::Callback noAd) {
      requests.push_back(std::string(scenes) + "|" + std::string(position));
      RewardAdHook::Callback& answer = ad == Ad::Success ? success : ad == Ad::Skip ? skip : noAd;
      if (answer) answer();
    });
  }
  void TearDown() override {
    RewardAdHook::Set(nullptr);
    DataManager::Instance().CashOutBool = false;
    // Cleared just when it still points at this fixture's layer, which is about to be destroyed; a
    // pointer to something else is left as it is.
    if (CashOutExternalManager::instance == &layer) CashOutExternalManager::instance = nullptr;
  }
  void Start() {
    ASSERT_NE(game.Load("Prefabs/Game"), nullptr);
    game.AdvanceFrames(1);
  }
  void OpenRewardLayer() {
    // The layer counts as open when both are set: the flag and the instance. One test sets the
    // instance alone and expects the layer to stay silent.
    DataManager::Instance().CashOutBool = true;
    CashOutExternalManager::instance = &layer;
  }
  // Opens a boost's popup and takes its get button.
  ::testing::AssertionResult Buy(const std::string& boost) {
    if (auto r = game.Tap("//" + boost + "Entrance"); !r) return r;
    // Comparing with true also fails when the popup node can't be found, so the get button isn't
    // tapped without an open popup.
    if (game.ActiveOf("//" + boost + "Popup") != true)
      return ::testing::AssertionFailure() << boost << " popup did not open";
    return game.Tap("//" + boost + "Get");
  }
  ::testing::AssertionResult Swipe() { return game.Tap("//TouchControl"); }

  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    // Without a TipsView in the tree the result is an empty list. Inactive children are skipped,
    // so a toast that has gone away no longer counts.
    if (Node* tips = game.world().root()->FindDeep("bs::TipsView"))
      for (auto& toast : tips->children())
        if (toast->activeSelf())
          if (auto* text = toast->GetComponentInChildren<Text>(true)) texts.push_back(text->text);
    return texts;
  }

  ScoreControl& Score() { return *GameManager::instance->ScoreControl(); }
  TouchControl& Touch() { return *GameManager::instance->TouchControl(); }
  bool Heating() { return GameManager::instance->HeatingModeControl()->isShow; }
  std::string CountDown(const std::string& boost) {
    // A label that isn't there turns into a readable text, so the comparison in the test fails
    // with a clear message instead of reading an empty optional.
    return game.TextOf("//" + boost + "CountDown/Text").value_or("<missing>");
  }

  BoundGame bound;
  // A shorthand for the game inside `bound`; it follows `bound` so that the object it refers to is
  // built first.
  TestGame& game = bound.game;
  RewardLayer layer;
  Ad ad = Ad::Success;
  std::vector<std::string> requests;
};

TEST(BoostCountDownTest, LabelsAreTheSecondsPaddedToTwoDigits) {
  // The padding fills up to two characters and the minus sign counts as one of them, so -1 gives
  // "-1S" and not "-01S".
  const std::pair<int, const char*> cases[] = {{60, "60S"}, {10, "10S"}, {9, "09S"},
                                               {1, "01S"},  {0, "00S"},  {-1, "-1S"}};
  for (auto [seconds, label] : cases) EXPECT_EQ(BoostView::CountDownLabel(seconds), label);
}

TEST_F(BoostTest, APaidOutAdStartsTheDoubleBoostAtOnceWhileTheLayerIsClosed) {
  // Tap value and income differ, 3 and 5, so the sums further down show which of the two was
  // doubled.
  game.prefs().SetString("LocalTapMoney", "3");
  game.prefs().SetString("LocalIncreasePerSecond", "5");
  Start();
  CashOutExternalManager::instance = &layer;  // there, but the service never opened
  EXPECT_EQ(game.ActiveOf("//FlashTwiceCountDown"), false);

  ASSERT_TRUE(Buy("FlashTwice"));
  EXPECT_EQ(requests, (std::vector<std::string>{"|"}));
  EXPECT_EQ(game.ActiveOf("//FlashTwicePopup"), false);
  EXPECT_EQ(game.ActiveOf("//FlashTwiceCountDown"), true);
  EXPECT_EQ(CountDown("FlashTwice"), "60S");
  EXPECT_TRUE(Score().IsFlashTwice());
  EXPECT_EQ(game.TextOf("//TapMoney/Text"), "$6");
  EXPECT_TRUE(layer.popups.empty());
  EXPECT_TRUE(layer.missions.empty());

  const std::string before = Score().ScoreNum();
  ASSERT_TRUE(Swipe());
  // The score is a decimal string, so the expected value is built with the game's own string
  // addition: the score before plus 6, which is the tap value 3 doubled.
  EXPECT_EQ(Score().ScoreNum(), BigNumAddition::AdditionString(before, "6", 1));
  const std::string afterSwipe = Score().ScoreNum();
  game.AdvanceSeconds(1);  // income stays single
  // One second brings one payout of 5. A doubled income would have added 10.
  EXPECT_EQ(Score().ScoreNum(), BigNumAddition::AdditionString(afterSwipe, "5", 1));

  ASSERT_TRUE(game.Tap("//FlashTwiceEntrance"));  // inert while the boost runs
  EXPECT_EQ(game.ActiveOf("//FlashTwicePopup"), false);

  // About 1.07 s have passed since the start; the label runs down once a second.
  game.AdvanceSeconds(0.5);
  // The label rounds the remaining time up: at about 1.57 s there are 58.43 s left, which reads
  // 59S.
  EXPECT_EQ(CountDown("FlashTwice"), "59S");
  // Six rounds of 9.5 s add 57 s, and the taps use the small rest, which leads to the 58.77 s
  // noted below. With 1.23 s left the label rounds up to 02S.
  for (int i = 0; i < 6; ++i) {
    game.AdvanceSeconds(9.5);
    ASSERT_TRUE(game.Tap("//Board"));  // a touch now and then: no idle wheel over the entrance
  }
  EXPECT_EQ(CountDown("FlashTwice"), "02S");  // 58.77 s
  game.AdvanceSeconds(1);
  EXPECT_EQ(CountDown("FlashTwice"), "01S");
  EXPECT_TRUE(Score().IsFlashTwice());
  game.AdvanceSeconds(1);
  EXPECT_EQ(game.ActiveOf("//FlashTwiceCountDown"), false);  // over 60 s after the start
  EXPECT_FALSE(Score().IsFlashTwice());
  // The label returns to the stored value, so the doubling was applied on top of the 3 and did not
  // overwrite it.
  EXPECT_EQ(game.TextOf("//TapMoney/Text"), "$3");

  ASSERT_TRUE(game.Tap("//FlashTwiceEntrance"));  // the entrance opens the popup again
  EXPECT_EQ(game.ActiveOf("//FlashTwicePopup"), true);
  ASSERT_TRUE(game.Tap("//FlashTwiceClose"));
  EXPECT_EQ(game.ActiveOf("//FlashTwicePopup"), false);
}

TEST_F(BoostTest, WithTheLayerOpenTheBuffAMPopupComesFirstAndEitherAnswerStartsTheBoost) {
  struct Case {
    const char* boost;
    bool take;
    int mission;
  };
  // Taking and declining are both tried for each boost, because the popup decides about the extra
  // reward and not about the boost. The last number is the day mission that must be reported: 1
  // for the double boost, 2 for the automatic one.
  for (const Case c : {Case{"FlashTwice", true, 1}, Case{"FlashTwice", false, 1},
                       Case{"Auto", true, 2}, Case{"Auto", false, 2}}) {
    SCOPED_TRACE(std::string(c.boost) + (c.take ? " taken" : " declined"));
    // Every case gets its own game, so no boost, popup or score carries over from the case before.
    // The fixture's own game stays unloaded here, but its ad hook still answers, with the default
    // Success.
    BoundGame other;
    TestGame& fresh = other.game;
    RewardLayer open;
    open.takeReward = c.take;
    DataManager::Instance().CashOutBool = true;
    ASSERT_NE(fresh.Load("Prefabs/Game"), nullptr);
    fresh.AdvanceFrames(1);
    CashOutExternalManager::instance = &open;
    ASSERT_TRUE(fresh.Tap(std::string("//") + c.boost + "Entrance"));
    ASSERT_TRUE(fresh.Tap(std::string("//") + c.boost + "Get"));
    ASSERT_FALSE(open.missions.empty());  // automatic swipes count their own mission after it
    EXPECT_EQ(open.missions.front(), c.mission);
    EXPECT_EQ(open.popups, std::vector<std::string>{"Amazon/BuffAM"});
    EXPECT_EQ(fresh.ActiveOf(std::string("//") + c.boost + "CountDown"), true);
    EXPECT_EQ(fresh.ActiveOf(std::string("//") + c.boost + "Popup"), false);
    // `open` is destroyed at the end of this pass, so the shared pointer has to let go of it here;
    // TearDown clears it just for the fixture's own layer.
    CashOutExternalManager::instance = nullptr;
  }
}

TEST_F(BoostTest, ASkippedOrMissingAdLeavesThePopupOpenWithTheRightToast) {
  struct Case {
    Ad ad;
    const char* toast;
  };
  // Missing stands last because it removes the hook, and the cases before it need the hook to give
  // their answers.
  const Case cases[] = {{Ad::Skip, "Skip ads, lose rewards."},
                        {Ad::NoAd, "Ad is not ready, please try again later."},
                        {Ad::Missing, "Ad is not ready, please try again later."}};
  Start();
  for (const char* boost : {"FlashTwice", "Auto"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(boost) + " " + c.toast);
      ad = c.ad;
      if (c.ad == Ad::Missing) RewardAdHook::Set(nullptr);  // no ad facade in this run
      ASSERT_TRUE(Buy(boost));
      EXPECT_EQ(game.ActiveOf("//" + std::string(boost) + "Popup"), true);
      EXPECT_EQ(game.ActiveOf("//" + std::string(boost) + "CountDown"), false);
      // The whole list is compared, so a second toast, or one left over from the previous case,
      // fails the check as well.
      EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
      EXPECT_FALSE(Score().IsFlashTwice());
      EXPECT_FALSE(Touch().isAuto);
      EXPECT_FALSE(Heating());
      // Buy starts with a tap on the entrance and expects the popup to open from it, so the popup
      // that stayed open is closed first.
      ASSERT_TRUE(game.Tap("//" + std::string(boost) + "Close"));
      game.AdvanceSeconds(2.1);  // the toast is gone before the next case
    }
    // Puts back the hook that the Missing case removed, so that the next boost starts again with a
    // working ad.
    InstallAd();
  }
}

TEST_F(BoostTest, TheAutoBoostSwipes185TimesInTheHeatingLookAndCountsDown10STo00S) {
  Start();
  ASSERT_TRUE(Buy("Auto"));
  EXPECT_TRUE(Touch().isAuto);
  EXPECT_TRUE(Heating());
  // Two frames come off the first step so that the readings fall 0.5 s, 1.5 s and so on up to 10.5
  // s after the start. In the middle of a second a reading stays clear of the moment when the
  // label changes.
  game.AdvanceSeconds(0.5 - 2 * GameHost::kFrameSeconds);
  std::vector<std::string> labels;
  for (int k = 0; k <= 10; ++k) {
    labels.push_back(CountDown("Auto"));
    if (k == 9) {
      EXPECT_TRUE(Touch().isAuto);  // at 9.5 s it is still swiping
    }
    game.AdvanceSeconds(1);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"10S", "09S", "08S", "07S", "06S", "05S", "04S",
                                              "03S", "02S", "01S", "00S"}));
  EXPECT_FALSE(Touch().isAuto);
  EXPECT_EQ(Touch().currentClicknNum, 185);
  // The fresh game pays 1 per swipe, so 185 swipes make 185. The exact match also shows that no
  // other income was added in these seconds.
  EXPECT_EQ(Score().ScoreNum(), "185");
  EXPECT_EQ(game.ActiveOf("//AutoCountDown"), false);  // 11.5 s: the boost is over
  game.AdvanceSeconds(1);
  EXPECT_FALSE(Heating());  // the fire has faded out
  ASSERT_TRUE(game.Tap("//AutoEntrance"));
  EXPECT_EQ(game.ActiveOf("//AutoPopup"), true);
}

TEST_F(BoostTest, TheAutoBoostCannotBeOpenedDuringAFrenzy) {
  Start();
  // Starts the frenzy directly, without playing up to it. The tap on the entrance below still
  // succeeds as a tap; it is the popup that must not appear.
  Touch().ShowCraze();
  ASSERT_TRUE(game.Tap("//AutoEntrance"));
  EXPECT_EQ(game.ActiveOf("//AutoPopup"), false);
  ASSERT_TRUE(game.Tap("//FlashTwiceEntrance"));  // the double boost is not held back
  EXPECT_EQ(game.ActiveOf("//FlashTwicePopup"), true);
}

TEST_F(BoostTest, EndingTheAutoBoostLeavesARunningDoubleBoostAlone) {
  Start();
  ASSERT_TRUE(Buy("FlashTwice"));
  ASSERT_TRUE(Buy("Auto"));
  // Long enough for the automatic boost to end, as it is over by 11.5 s, and far short of the 60 s
  // of the double boost.
  game.AdvanceSeconds(12);
  EXPECT_FALSE(GameManager::instance->AutoView()->IsRunning());
  EXPECT_TRUE(GameManager::instance->FlashTwiceView()->IsRunning());
  EXPECT_TRUE(Score().IsFlashTwice());
  EXPECT_EQ(game.ActiveOf("//FlashTwiceCountDown"), true);
  const std::string before = Score().ScoreNum();
  ASSERT_TRUE(Swipe());
  // A swipe by hand still pays 2, the fresh tap value 1 doubled, so the end of one boost did not
  // reset the factor of the other.
  EXPECT_EQ(Score().ScoreNum(), BigNumAddition::AdditionString(before, "2", 1));
  // The automatic swipes were paid twice as well: 185 of them at 2.
  EXPECT_EQ(before, "370");
}

}  // namespace
}  // namespace bs
