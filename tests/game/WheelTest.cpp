/*
 * Plays the prize wheel through a whole game on simulated time, from the press that arms its
 * countdown to the character who pays the player or demands money. A spin picks one of eight
 * segments, the wheel turns to it and slides away, and the reward view then shows the character of
 * that segment. The fixture replaces ads, sound and the reward layer with recorders, so the tests
 * can compare balance, wallet, toasts and played clips. Start has to come before anything that
 * reaches the panels, since they exist only once the game prefab is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "framework/GameContext.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/RewardAdHook.h"
#include "game/ScoreControl.h"
#include "game/WheelPanel.h"
#include "game/WheelRewardView.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestGame.h"

namespace bs {
namespace {

using gametest::Ad;

// The reward layer as open, with a PayPal wallet.
class WalletLayer : public CashOutExternalManager {
 public:
  // Only notes the popup as currency/event, such as "Amazon/WheelAM". Neither callback is called,
  // so the game never hears that a popup was taken or declined.
  void OpenReceiveView(std::string_view currencyName, std::string_view eventName, Callback,
                       Callback) override {
    popups.push_back(std::string(currencyName) + "/" + std::string(eventName));
  }
  double GetCashAmount(std::string_view currency) override {
    return currency == "PayPal" ? paypal : 0;
  }
  bool SubCash(std::string_view currency, double value) override {
    // Noted before the check, so a refused charge is listed too, and an empty list proves that
    // none was even tried.
    charges.push_back(value);
    if (currency != "PayPal" || value > paypal) return false;
    paypal -= value;
    return true;
  }
  // Zero or less gives a bare "0" whatever the decimals, which is how an empty wallet comes to
  // read "-$0".
  std::string ShowCashText(double cash, int decimals, int) override {
    if (cash <= 0) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, cash);
    return text;
  }

  double paypal = 0;
  std::vector<double> charges;
  std::vector<std::string> popups;
};

class WheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bind();
    // Tests change ad and reset requests after this call, so the hook has to work on the members
    // themselves and not on copies.
    gametest::AnswerRewardAds(ad, requests);
  }
  // The hook, the flag, the instance pointer and the audio device are shared by the whole process
  // and would leak into the next test. The instance pointer matters most, since layer dies with
  // this fixture.
  void TearDown() override {
    RewardAdHook::Set(nullptr);
    DataManager::Instance().CashOutBool = false;
    if (CashOutExternalManager::instance == &layer) CashOutExternalManager::instance = nullptr;
    SetAudio(std::move(previousAudio));
  }
  void Start(const char* balance = "1000") {
    // The balance is stored before the prefab is loaded, because the score is read from the
    // preferences.
    game.prefs().SetString("LocalScoreNum", balance);
    ASSERT_NE(game.Load("Prefabs/Game"), nullptr);
    game.AdvanceFrames(1);
  }
  // The layer counts as open only with both the flag and the instance set; the instance alone is
  // not enough.
  void OpenRewardLayer(double paypal) {
    DataManager::Instance().CashOutBool = true;
    CashOutExternalManager::instance = &layer;
    layer.paypal = paypal;
  }
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    if (Node* tips = game.world().root()->FindDeep("bs::TipsView"))
      for (auto& toast : tips->children())
        if (toast->activeSelf())
          if (auto* text = toast->GetComponentInChildren<Text>(true)) texts.push_back(text->text);
    return texts;
  }
  // Counts over the whole life of the fixture, so a test that plays a clip more than once compares
  // with an earlier count.
  int Played(const std::string& clip) const {
    int n = 0;
    for (const auto& e : audio->effectsPlayed()) n += e == clip;
    return n;
  }
  // The wheel's angle, in 0 .. 360.
  float WheelAngle() {
    const float z = std::fmod(Wheel().SpinRoll()->localEulerAngles().z, 360.0f);
    // fmod keeps the sign, so a negative rest is moved up by one turn: -90 becomes 270, while 765
    // gives 45.
    return z < 0 ? z + 360 : z;
  }

  WheelPanel& Wheel() { return *GameManager::instance->WheelPanel(); }
  WheelRewardView& View() { return *GameManager::instance->WheelRewardView(); }
  const std::string& Balance() { return GameManager::instance->ScoreControl()->ScoreNum(); }

  // Members are built in this order, and that matters: the silent device goes in first, so that
  // the cast below finds it and the game created further down already plays into it.
  std::unique_ptr<AudioDevice> previousAudio = SetAudio(std::make_unique<SilentAudioDevice>());
  SilentAudioDevice* audio = static_cast<SilentAudioDevice*>(&Audio());
  // The game's singletons (toasts, audio) live in the bound world.
  void Bind() {
    scope.reset();
    scope.emplace(GameContext::Services{&game.world(), &game.clock(), &game.host().random(),
                                        &game.host().mapping()});
  }

  TestGame game;
  // Stands after game so that it is destroyed first; it holds pointers to the world, clock, random
  // source and mapping of that game.
  std::optional<GameContext::Scope> scope;
  WalletLayer layer;
  Ad ad = Ad::Success;
  int requests = 0;
};

TEST_F(WheelTest, OpensOnceTwentySecondsAfterAPressAndNeverWithoutOne) {
  Start();
  // Far longer than the 20 s countdown, so a countdown started by loading alone would show the
  // wheel here.
  game.AdvanceSeconds(45);
  EXPECT_FALSE(Wheel().IsShown());

  ASSERT_TRUE(game.Swipe());
  game.AdvanceSeconds(19.8);
  EXPECT_FALSE(Wheel().IsShown());
  game.AdvanceSeconds(0.3);
  EXPECT_TRUE(Wheel().IsShown());
  // Slides in from two screen widths off the right edge while it turns once.
  EXPECT_GT(Wheel().All()->localPosition().x, 0);
  game.AdvanceSeconds(WheelPanel::kSlideSeconds);
  EXPECT_NEAR(Wheel().All()->localPosition().x, 0, 0.01);
  // The wheel starts at segment 0 and makes one turn. The angle is read as written, 360, and is
  // not wrapped back to 0.
  EXPECT_NEAR(Wheel().SpinRoll()->localEulerAngles().z, 360, 0.01);

  // Put away without a spin, it stays away: the countdown is armed again only by a press.
  game.Find("//WheelPanel/Wheel")->SetActive(false);
  game.AdvanceSeconds(60);
  EXPECT_FALSE(Wheel().IsShown());
}

TEST_F(WheelTest, TheSlideStartsTwoScreenWidthsToTheRight) {
  Start();
  game.AdvanceSeconds(0.2);  // the swipe control has measured the screen
  // Stands for a wheel that came to rest on segment 3 earlier.
  Wheel().currIndex = 3;
  Wheel().ShowView();
  game.AdvanceFrames(1);
  const float x = Wheel().All()->localPosition().x;
  EXPECT_GT(x, 2000);
  // Two widths of 1080 are 2160. One frame of the slide has already run, so the position may be a
  // little less, but must still be above 2000.
  EXPECT_LE(x, 2 * 1080 + 1);
  game.AdvanceSeconds(WheelPanel::kSlideSeconds);
  // The turn starts from the resting angle: 3 x 45 = 135, plus 360, gives 495.
  EXPECT_NEAR(Wheel().SpinRoll()->localEulerAngles().z, 3 * 45 + 360, 0.01);
}

TEST_F(WheelTest, ASpinLandsOnItsTargetAndCannotBeRepeatedWhileTurning) {
  Start();
  Wheel().ShowView();
  game.AdvanceSeconds(WheelPanel::kSlideSeconds + 0.05);
  ASSERT_TRUE(game.Tap("//SpinButton"));
  EXPECT_TRUE(Wheel().IsRolling());
  const int target = Wheel().TargetIndex;
  ASSERT_GE(target, 0);
  ASSERT_LT(target, 8);
  EXPECT_EQ(Played("click"), 1);
  EXPECT_EQ(Played("wheel"), 1);

  game.AdvanceSeconds(1.0);
  const float turning = Wheel().SpinRoll()->localEulerAngles().z;
  // A press during the spin must change nothing: no second click or wheel sound, and the same
  // target. The angle check below shows that the first spin simply goes on.
  ASSERT_TRUE(game.Tap("//SpinButton"));
  EXPECT_EQ(Played("click"), 1);
  EXPECT_EQ(Played("wheel"), 1);
  EXPECT_EQ(Wheel().TargetIndex, target);
  EXPECT_GT(Wheel().SpinRoll()->localEulerAngles().z, turning);

  // One second of the spin has passed already, so this reaches exactly its end.
  game.AdvanceSeconds(WheelPanel::kSpinSeconds - 1.0);
  EXPECT_EQ(Wheel().currIndex, target);
  // Each of the eight segments covers 45 degrees, so target 3 stops at 135. Full turns made on the
  // way are dropped by WheelAngle.
  EXPECT_NEAR(WheelAngle(), 45.0f * static_cast<float>(target), 0.05);
  EXPECT_TRUE(Wheel().IsShown());
  EXPECT_FALSE(View().IsShown());
  // It waits a second, slides out to the left in two, and hands over to the character.
  game.AdvanceSeconds(WheelPanel::kCloseDelay + WheelPanel::kSlideSeconds + 0.05);
  EXPECT_FALSE(Wheel().IsShown());
  EXPECT_LT(Wheel().All()->localPosition().x, -2000);
  EXPECT_TRUE(View().IsShown());
  const std::string name(WheelPanel::_reward[static_cast<size_t>(target)]);
  // A character who is not rewarding leaves a wallet charge pending, to be settled when the view
  // closes. The flag is set even though the reward layer is closed in this test.
  EXPECT_EQ(View().NeedDeductPP(), !WheelRewardView::IsRewarding(name));
}

// Closing the wheel unspun is a no: it slides away and no character comes, so nothing is won,
// paid or charged to the wallet. Once a spin runs there is no close button to press.
TEST_F(WheelTest, TheCloseButtonPutsTheWheelAwayUnspunAndASpinHidesIt) {
  Start();
  OpenRewardLayer(250);
  ASSERT_TRUE(game.Swipe());
  // Read after the swipe, which itself adds to the balance.
  const std::string balance = Balance();
  game.AdvanceSeconds(20.1 + WheelPanel::kSlideSeconds);
  ASSERT_TRUE(Wheel().IsShown());
  ASSERT_TRUE(game.Tap("//WheelClose"));
  game.AdvanceSeconds(WheelPanel::kDeclineSeconds + 0.05);
  EXPECT_FALSE(Wheel().IsShown());
  // As long as a spun wheel takes to hand over, so a character who came by mistake would be
  // showing by now.
  game.AdvanceSeconds(WheelPanel::kCloseDelay + WheelPanel::kSlideSeconds);
  EXPECT_FALSE(View().IsShown());
  EXPECT_EQ(Balance(), balance);
  EXPECT_TRUE(layer.charges.empty());
  // The open layer may offer other rewards after a swipe, so only popups named after the wheel are
  // ruled out.
  for (const std::string& popup : layer.popups) EXPECT_EQ(popup.find("Wheel"), std::string::npos);

  // Back after the next press and 20 s; a spin takes the close button away.
  ASSERT_TRUE(game.Swipe());
  game.AdvanceSeconds(20.1 + WheelPanel::kSlideSeconds);
  ASSERT_TRUE(Wheel().IsShown());
  EXPECT_EQ(game.ActiveOf("//WheelClose"), true);
  ASSERT_TRUE(game.Tap("//SpinButton"));
  EXPECT_EQ(game.ActiveOf("//WheelClose"), false);
  // Called directly because the button is hidden. During a spin it must have no effect, and the
  // character still comes at the end.
  Wheel().Decline();
  EXPECT_TRUE(Wheel().IsRolling());
  game.AdvanceSeconds(WheelPanel::kSpinSeconds + WheelPanel::kCloseDelay +
                      WheelPanel::kSlideSeconds + 0.05);
  EXPECT_TRUE(View().IsShown());
}

TEST_F(WheelTest, TheWheelComesUpOverAnOpenSafeBox) {
  Start();
  ASSERT_TRUE(game.Swipe());
  ASSERT_TRUE(game.Tap("//SafeBoxWidget"));
  game.AdvanceSeconds(20.5 + WheelPanel::kSlideSeconds);
  ASSERT_TRUE(Wheel().IsShown());
  // The box is still open underneath. The tap below reaches the spin button only if the wheel lies
  // above the box.
  EXPECT_EQ(game.ActiveOf("//SafeBoxPanel"), true);
  EXPECT_TRUE(game.Tap("//SpinButton"));
  EXPECT_TRUE(Wheel().IsRolling());
}

TEST_F(WheelTest, EverySegmentIsOneEighthOfTheDraws) {
  Start();
  int counts[8] = {};
  for (int i = 0; i < 8000; ++i) {
    Wheel().SetTargetIndex();
    ASSERT_GE(Wheel().TargetIndex, 0);
    ASSERT_LT(Wheel().TargetIndex, 8);
    ++counts[Wheel().TargetIndex];
  }
  // 8000 draws give 1000 for each segment on average, with a standard deviation of about 30. The
  // margin of 150 is five times that, so a fair draw practically never fails.
  for (int n : counts) EXPECT_NEAR(n, 1000, 150);
}

TEST_F(WheelTest, WithABalanceOfAThousandTheCharactersOfferAHundred) {
  // From 1000, taking gives 1100 and the doubled reward 1200, paying leaves 900, and a threat
  // answered with the video leaves 1000.
  const struct {
    const char* name;
    const char* press;
    const char* label;  // of the shown take or pay button
    const char* adLabel;
    const char* balance;
    const char* sound;  // besides "click"
  } cases[] = {
      {"secretary", "//WheelGet", "+$100", "DOUBLE REWARD", "1100", nullptr},
      {"secretary", "//WheelAd", "+$100", "DOUBLE REWARD", "1200", nullptr},
      {"grandfather", "//WheelAd", "+$100", "DOUBLE REWARD", "1200", nullptr},
      {"robber", "//WheelDeduct", "-$100", "WATCH VIDEO", "900", "bandit"},
      {"judge", "//WheelDeduct", "-$100", "WATCH VIDEO", "900", "judge"},
      {"blackmail", "//WheelDeduct", "-$100", "WATCH VIDEO", "900", nullptr},
      {"robber", "//WheelAd", "-$100", "WATCH VIDEO", "1000", "bandit"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.press);
    // Every row changes the balance, and the offer is expected to be 100 only for a balance of
    // 1000.
    GameManager::instance->ScoreControl()->ScoreNum("1000");
    requests = 0;
    // Counted before ShowView, because that call already plays the sound of the robber or the
    // judge.
    const int clicks = Played("click");
    const int bandit = Played("bandit"), judge = Played("judge");
    View().ShowView(c.name);
    const std::string sound = c.sound ? c.sound : "";
    EXPECT_EQ(Played("bandit") - bandit, sound == "bandit" ? 1 : 0);
    EXPECT_EQ(Played("judge") - judge, sound == "judge" ? 1 : 0);
    EXPECT_TRUE(View().IsShown());
    const bool rewarding = WheelRewardView::IsRewarding(c.name);
    EXPECT_EQ(game.ActiveOf("//WheelGet"), rewarding);
    EXPECT_EQ(game.ActiveOf("//WheelDeduct"), !rewarding);
    EXPECT_EQ(game.TextOf(rewarding ? "//WheelGet/Text" : "//WheelDeduct/Text"), c.label);
    EXPECT_EQ(game.TextOf("//WheelAd/Text"), c.adLabel);
    ASSERT_TRUE(game.Tap(c.press));
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(Played("click"), clicks + 1);
    // Only the threat's video goes through an ad.
    EXPECT_EQ(requests, !rewarding && std::string(c.press) == "//WheelAd" ? 1 : 0);
  }
}

TEST_F(WheelTest, TheSpeechAndPictureFollowTheCharacter) {
  Start();
  const struct {
    const char* name;
    const char* speech;
  } cases[] = {
      {"robber", "THIS IS A ROBBERY!\nYOUR MONEY OR YOUR LIFE!"},
      {"grandfather", "I HAVEN\u2019T BROUGHT\nANY GIFTS, GRANDSON.\nHAVE SOME CASH!"},
      {"judge", "PAY UP OR\nYOU\u2019RE GOING DOWN!"},
      {"blackmail", "PAY UP OR\nYOU\u2019RE GOING DOWN!"},
      {"secretary", "YOU CALLED, BOSS?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    View().ShowView(c.name);
    EXPECT_EQ(View().Dialogue(), c.speech);
    ASSERT_NE(View().Npc()->sprite, nullptr);
    // Only the folder separator, the name and the underscore are matched, since each character has
    // two pictures and either may be showing.
    EXPECT_NE(View().Npc()->sprite->name.find(std::string("/") + c.name + "_"), std::string::npos);
    ASSERT_EQ(View().NPCIconDic().count(c.name), 1u);
    EXPECT_EQ(View().NPCIconDic().at(c.name).size(), 2u);
    View().CloseView();
  }
}

TEST_F(WheelTest, AThreatsVideoThatDoesNotPayLeavesTheBubbleOpen) {
  const struct {
    Ad ad;
    const char* toast;
  } cases[] = {{Ad::Skip, "Skip ads, lose rewards."},
               {Ad::NoAd, "Ad is not ready, please try again later."}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    // The hook installed in SetUp reads this member when the ad is asked for, so the change works
    // without installing it again.
    ad = c.ad;
    View().ShowView("judge");
    ASSERT_TRUE(game.Tap("//WheelAd"));
    EXPECT_TRUE(View().IsShown());
    EXPECT_EQ(Balance(), "1000");
    EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
    game.AdvanceSeconds(2.5);  // the toast is gone
    // The failed video left the view open, so it is closed by hand before the next case.
    View().CloseView();
  }
}

TEST_F(WheelTest, ClosingAThreatChargesThePayPalWalletOnceWhileTheLayerIsOpen) {
  const struct {
    double wallet;
    double left;
    const char* toast;
    const char* floating;
  } cases[] = {{250, 150, "PayPal: $100 deducted", "-$100"},
               {100, 0, "PayPal: $100 deducted", "-$100"},
               {40, 0, "PayPal: $40 deducted", "-$40"},
               {0, 0, "PayPal: $0 deducted", "-$0"}};
  Start();
  // The charge is 100 or whatever the wallet holds, if that is less: 250 leaves 150, while 40
  // leaves 0 and the texts name $40. A second charge would show in the first case, as 50 left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wallet);
    OpenRewardLayer(c.wallet);
    View().ShowView("robber");
    ASSERT_TRUE(game.Tap("//WheelAd"));  // the video spares the balance, not the wallet
    EXPECT_EQ(Balance(), "1000");
    EXPECT_DOUBLE_EQ(layer.paypal, c.left);
    EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
    EXPECT_EQ(game.ActiveOf("//DeductWallet/DeductText"), true);
    EXPECT_EQ(game.TextOf("//DeductWallet/DeductText"), c.floating);
    // Gives the floating text and the toast time to go, so that the next case again finds exactly
    // one toast.
    game.AdvanceSeconds(WheelRewardView::kDeductSeconds + 0.05);
    EXPECT_EQ(game.ActiveOf("//DeductWallet/DeductText"), false);
    // Cleared once the charge is made; this is what keeps a later closing from charging again.
    EXPECT_FALSE(View().NeedDeductPP());
  }

  // A rewarding character after a threat charges nothing.
  layer.charges.clear();
  layer.paypal = 500;
  View().ShowView("secretary");
  // The popup of a rewarding character comes with ShowView, before any button is pressed.
  EXPECT_EQ(layer.popups.back(), "Amazon/WheelAM");
  ASSERT_TRUE(game.Tap("//WheelGet"));
  EXPECT_TRUE(layer.charges.empty());
  EXPECT_DOUBLE_EQ(layer.paypal, 500);
}

TEST_F(WheelTest, WithTheLayerClosedAThreatChargesNothingAndShowsNothing) {
  Start();
  CashOutExternalManager::instance = &layer;  // there, but the service never opened
  layer.paypal = 500;
  View().ShowView("blackmail");
  ASSERT_TRUE(game.Tap("//WheelDeduct"));
  // The threat still takes its 100 from the game balance; only the wallet part depends on the
  // layer.
  EXPECT_EQ(Balance(), "900");
  EXPECT_TRUE(layer.charges.empty());
  for (const std::string& popup : layer.popups) EXPECT_EQ(popup.find("Wheel"), std::string::npos);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(game.ActiveOf("//DeductWallet"), false);
  View().ShowView("grandfather");
  EXPECT_TRUE(layer.popups.empty());  // no "WheelAM" without the layer
}

}  // namespace
}  // namespace bs
