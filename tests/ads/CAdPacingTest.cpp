/*
 * Checks when the ad facade allows the next ad and how often it asks for a rating, along with the
 * player record, interstitials, the banner and the start-up object. The AdGame fixture supplies a
 * memory store and a clock that moves only when the test advances it, so expected times can be
 * exact. Tests that need stored data or their own start-up pass false as its second argument and
 * start the facade later or not at all. Results are read back from the preferences and the cloud
 * service's event list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "ads/BannerView.h"
#include "ads/BrimtelSDK.h"
#include "ads/GamePlayer.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Clock.h"

namespace bs {
namespace {

using testing::AdGame;
using testing::Answers;
using Strings = std::vector<std::string>;

// Gives the text form in which the next-ad time is stored. It reads the clock when called, so call
// it at the instant the stored time is counted from.
std::string LocalText(const ManualClock& clock, int plusSeconds) {
  return FormatDateTime(clock.ToLocal(clock.UnixSeconds() + plusSeconds));
}

TEST(CAdPacingTest, NextAdTimeIsWrittenOneSecondAfterThePayoutToTheSecond) {
  AdGame game;
  // Half a second into a second: the stored time is that second plus one, not rounded up.
  game.clock.AddSeconds(0.5);
  std::string expected;
  // The expected time is taken inside the success callback because the clock runs on for the rest
  // of the 6 s. A payout at 12:00:05.6 would give 12:00:06.
  game.ad().ShowRewardAd(
      "", "", [&] { expected = LocalText(game.clock, 1); }, nullptr, nullptr);
  game.Run(6);
  ASSERT_FALSE(expected.empty()) << "paid out";
  EXPECT_EQ(Prefs().GetString("BRIMTEL_AD_LAST_TIME_KEY"), expected);
  EXPECT_EQ(game.ad().AD_Last_time, expected);
  // Puts the clock exactly on the stored time: half a second earlier is still too soon, and the
  // exact moment already counts as timed out.
  game.clock.SetLocal(*ParseDateTime(expected));
  game.clock.AddSeconds(-0.5);
  EXPECT_FALSE(game.ad().checkAdTimeOut()) << "half a second before the next-ad time";
  game.clock.AddSeconds(0.5);
  EXPECT_TRUE(game.ad().checkAdTimeOut());
}

TEST(CAdPacingTest, FirstNextAdTimeWaitsTwiceAsLongInTheFirstDay) {
  struct Case {
    const char* firstStart;  // stored player record, or "" for a first run
    int expectedAhead;
  };
  const Case cases[] = {
      {"", 2},
      {"2024-03-14 12:00:01", 2},  // 23 h 59 min 59 s ago
      {"2024-03-14 11:59:58", 1},  // 24 h 0 min 2 s ago
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstStart);
    // The facade must stay unstarted until the player record is stored, since Init works out the
    // wait from it. The clock stands at 2024-03-15 12:00:00, so the 24 hours reach back to
    // 2024-03-14 12:00:00.
    AdGame game({}, false);
    if (*c.firstStart)
      Prefs().SetString(
          "Pomrik_CashGamePlayer",
          std::string(R"({"uuid":"0123456789abcdef0123456789abcdef","newTimeStr":")") +
              c.firstStart + "\"}");
    CAd::instance().Init();
    // No time passes during start-up, so the cases expect 12:00:02 or 12:00:01.
    EXPECT_EQ(Prefs().GetString("BRIMTEL_AD_LAST_TIME_KEY"),
              LocalText(game.clock, c.expectedAhead));
  }
}

TEST(CAdPacingTest, PlayerRecordKeepsItsFirstIdAndTimeAcrossRestarts) {
  AdGame game({}, false);
  // A copy, not a reference, because Des() below discards the instance it came from.
  const GamePlayerBean first = GamePlayer::Instance()->player;
  EXPECT_EQ(first.uuid.size(), 32u);
  EXPECT_EQ(first.uuid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(first.newTimeStr, "2024-03-15 12:00:00");
  // The whole text is compared, so the order of the keys counts here as well.
  EXPECT_EQ(Prefs().GetString("Pomrik_CashGamePlayer"),
            R"({"newTimeStr":"2024-03-15 12:00:00","uuid":")" + first.uuid + "\"}");
  GamePlayer::Des();
  // Three days put the first start outside both the 24 hours and the calendar day.
  game.clock.AddSeconds(3 * 86400);
  const GamePlayerBean again = GamePlayer::Instance()->player;
  EXPECT_EQ(again.uuid, first.uuid);
  EXPECT_EQ(again.newTimeStr, first.newTimeStr);
  EXPECT_FALSE(GamePlayer::Instance()->is24NewPlayer());
  EXPECT_FALSE(GamePlayer::Instance()->isTodayNewPlayer());

  Prefs().SetString("Pomrik_CashGamePlayer", "{broken");
  GamePlayer::Des();
  EXPECT_NE(GamePlayer::Instance()->player.uuid, first.uuid) << "an unreadable record starts over";
  EXPECT_TRUE(GamePlayer::Instance()->isTodayNewPlayer());
}

// Stands for the rating view's opener; `opens` says whether the view shows.
struct PromptCounter {
  bool opens = true;
  int count = 0;
  Lifetime life;
  LifetimeRef Life() const { return life.Ref(); }
  // Confirms the prompt from within the message, as an opened view would. Without that
  // confirmation the stored count stays as it was.
  void On(const MessageEntity*) {
    ++count;
    if (opens) CAd::instance().ReviewViewOpened();
  }
};

TEST(CAdPacingTest, RatingPromptAtMostOncePerRunAndThreeTimesPerInstallation) {
  struct Case {
    int storedBefore;  // -1: absent
    bool opens;        // the rating view shows for the message
    int prompts;       // over three calls in one run
    int storedAfter;   // -1: absent
  };
  // With 2 stored, the first call prompts and raises the count to 3, and the other two calls are
  // silent because this run has already asked. The rows without a view also expect one prompt: an
  // unanswered message uses up the run's only try, but not one of the installation's three.
  const Case cases[] = {{-1, true, 1, 1}, {0, true, 1, 1},   {2, true, 1, 3},  {3, true, 0, 3},
                        {7, true, 0, 7},  {-1, false, 1, -1}, {2, false, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.storedBefore << (c.opens ? " opens" : " no view"));
    AdGame game;
    if (c.storedBefore >= 0) Prefs().SetInt("BrimtelAskForReviewNowNum", c.storedBefore);
    PromptCounter listener;
    listener.opens = c.opens;
    MessageCenter::AddMsgListener("OpenEvaluationView", {listener, &PromptCounter::On});
    for (int i = 0; i < 3; ++i) CAd::instance().AskForReviewNow();
    // The listener is local to this pass, so its registration goes before it does.
    MessageCenter::ClearMsgListener();
    EXPECT_EQ(listener.count, c.prompts);
    EXPECT_EQ(Prefs().GetInt("BrimtelAskForReviewNowNum", -1), c.storedAfter);
  }
}

TEST(CAdPacingTest, InterstitialWithoutAnAdClosesAtOnceAndWithOneAfterItsClose) {
  AdGame game;
  game.TakeEvents();
  int closed = 0;
  game.sdk->ScriptInterstitial(false);
  // The callback has to run within this call: no frame is stepped before the check.
  game.ad().ShowAdAnyway("ReceiveView", "noThanksButton", [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(game.TakeEvents(), (Strings{"C_Ad_showAdAnyway", "C_Ad_Interstitial_WillDidShow",
                                        "C_Ad_Interstitial_Show_NoAd"}));

  game.sdk->ScriptInterstitial(true);
  game.ad().ShowAdAnyway("ReceiveView", "noThanksButton", [&] { ++closed; });
  game.Step();
  EXPECT_EQ(closed, 1) << "not before the player closes it";
  EXPECT_FALSE(game.LoadingShown()) << "interstitials have no loading overlay";
  // Separates the opening from the close. About 2.1 s have passed by then, so a time counted from
  // the close is 12:00:03, while one counted from the opening would be 12:00:01.
  game.Run(2.1);
  game.sdk->CloseInterstitial();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(Prefs().GetString("BRIMTEL_AD_LAST_TIME_KEY"), LocalText(game.clock, 1));
  EXPECT_EQ(game.TakeEvents(),
            (Strings{"C_Ad_showAdAnyway", "C_Ad_Interstitial_WillDidShow",
                     "C_Ad_Interstitial_Show_Succed", "fly_int_show_0001_in24hours",
                     "fly_int_show_0001", "fly_int_show_0001_day", "C_Ad_Interstitial_Close"}));
}

TEST(CAdPacingTest, BannerViewShowsTheStripWhileEnabled) {
  AdGame game;
  game.TakeEvents();
  Node* screen = game.world.CreateNode("Screen");
  screen->AddComponent<BannerView>();
  game.Step();
  ASSERT_NE(game.sdk->bannerStrip(), nullptr);
  // Hiding takes effect at once, without another frame.
  screen->SetActive(false);
  EXPECT_EQ(game.sdk->bannerStrip(), nullptr);
  EXPECT_EQ(game.TakeEvents(),
            (Strings{"C_Ad_Banner_Load_Succed", "C_Ad_Banner_Show_Succed", "C_Ad_Banner_DidHide"}));
  EXPECT_EQ(game.cloud->events().back().parameters,
            (std::vector<AnalyticsParameter>{{"ad_scenes", std::string("Game")},
                                             {"ad_position", std::string("Bottom")}}));
}

TEST(CAdPacingTest, FacadeAnswersUsAsCountry) { EXPECT_EQ(CAd::instance().getCountry(), "US"); }

TEST(CAdPacingTest, SecondStartUpObjectIsDestroyedWhenCreated) {
  // The facade is left unstarted so that isOK below can only come from the BrimtelSDK component.
  AdGame game({}, false);
  Node* first = game.world.CreateNode("BrimtelSDK");
  first->AddComponent<BrimtelSDK>();
  Node* second = game.world.CreateNode("BrimtelSDK copy");
  second->AddComponent<BrimtelSDK>();
  game.Step();
  game.Step();
  // Looked up by name because `second` may no longer point to a living node.
  EXPECT_EQ(game.world.Find("BrimtelSDK copy"), nullptr);
  ASSERT_NE(game.world.Find("BrimtelSDK"), nullptr);
  EXPECT_TRUE(GameContext::IsPersistent(first));
  EXPECT_TRUE(CAd::instance().isOK) << "the first one started the ad facade";
  EXPECT_TRUE(game.world.Find("BrimtelSDK")->GetComponent<BrimtelSDK>()->isDefaultsSet);
}

}  // namespace
}  // namespace bs
