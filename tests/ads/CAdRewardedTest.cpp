/*
 * Checks that a rewarded-video request leads to the right callback, toast and analytics events,
 * and that callbacks run only once the screen is clear. A request goes in through ShowRewardAd,
 * the simulated SDK plays or refuses the video as scripted, and stepping the AdGame frame by frame
 * brings the answer. Answers notes each callback together with whether an overlay was still up.
 * The facade holds one set of callbacks, so a later request replaces those of an earlier one. When
 * no video is ready, the facade looks once more after 5 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "ads/CAdBase.h"

namespace bs {
namespace {

using testing::AdGame;
using testing::Answers;
using Strings = std::vector<std::string>;

// One request to the end, scripted in the simulator: which callback, which toast, which events.
TEST(CAdRewardedTest, EachRequestEndsWithExactlyOneAnswerAfterTheOverlayIsGone) {
  struct Case {
    const char* name;
    RewardedOutcome outcome;
    bool withCallbacks;
    Strings calls;
    Strings toasts;
    Strings events;
  };
  const Strings start{"C_Ad_Rewarded_WillDidShow"};
  // A missing ad and a play failure give the player the same answer and toast and differ only in
  // their last event. A skip still logs Show_Succed, because the video did start.
  const Case cases[] = {
      {"reward",
       RewardedOutcome::Reward,
       true,
       {"success"},
       {},
       {"C_Ad_Rewarded_WillDidShow", "C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Reward",
        "fly_rv_show_0001", "fly_rv_show_0001_in24hours", "fly_rv_show_0001_day"}},
      {"skip",
       RewardedOutcome::Skip,
       true,
       {"skip"},
       {"Skip ads, lose rewards."},
       {"C_Ad_Rewarded_WillDidShow", "C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Skip"}},
      {"no ad",
       RewardedOutcome::NoAd,
       true,
       {"noAd"},
       {"Ad is not ready yet, please try again later."},
       {"C_Ad_Rewarded_WillDidShow", "C_Ad_Rewarded_Show_NoAd"}},
      {"play failure",
       RewardedOutcome::Fail,
       true,
       {"noAd"},
       {"Ad is not ready yet, please try again later."},
       {"C_Ad_Rewarded_WillDidShow", "C_Ad_Rewarded_Show_Error"}},
      {"skip, no callbacks",
       RewardedOutcome::Skip,
       false,
       {},
       {"Skip ads, lose rewards."},
       {"C_Ad_Rewarded_WillDidShow", "C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Skip"}},
      {"no ad, no callbacks",
       RewardedOutcome::NoAd,
       false,
       {},
       {"Ad is not ready yet, please try again later."},
       {"C_Ad_Rewarded_WillDidShow", "C_Ad_Rewarded_Show_NoAd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame game;
    // Discards the events of the start-up, so the list compared below holds this request's alone.
    game.TakeEvents();
    Answers answers(game);
    game.sdk->ScriptRewarded(c.outcome, 1);
    if (c.withCallbacks) {
      game.ad().ShowRewardAd("Scene", "Spot", answers.Record("success"), answers.Record("skip"),
                             answers.Record("noAd"));
    } else {
      // The success callback is still recorded, so a wrong payout would show up in `calls`.
      game.ad().ShowRewardAd("Scene", "Spot", answers.Record("success"), nullptr, nullptr);
    }
    EXPECT_TRUE(game.LoadingShown()) << "the overlay turns while the request is open";
    Strings seen;  // every toast text that showed, once each
    // Toasts vanish after 2 s, so they are polled on every frame. The 12 s leave room for the 5 s
    // retry and for the toast to go.
    for (double t = 0; t < 12; t += AdGame::kFrame) {
      game.Step();
      for (const std::string& text : game.Toasts())
        if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
    }
    EXPECT_EQ(answers.calls, c.calls);
    // One false per callback: neither overlay was up when it ran. The rows without callbacks
    // compare two empty lists.
    EXPECT_EQ(answers.overlayUpAtCall, std::vector<bool>(c.calls.size(), false));
    EXPECT_FALSE(game.LoadingShown());
    EXPECT_FALSE(game.AdOverlayShown());
    EXPECT_EQ(seen, c.toasts);
    EXPECT_TRUE(game.Toasts().empty()) << "a toast is gone after 2 s";
    EXPECT_EQ(game.TakeEvents(), c.events);
  }
}

TEST(CAdRewardedTest, AdEventsCarryTheScenesAndPositionOfTheRequest) {
  AdGame game;
  game.TakeEvents();
  game.ad().ShowRewardAd("ReceiveView", "FlashTwiceGet", nullptr, nullptr, nullptr);
  // The event is logged within the call, so it is already the last one before any frame is
  // stepped.
  const AnalyticsEvent& first = game.cloud->events().back();
  EXPECT_EQ(first.name, "C_Ad_Rewarded_WillDidShow");
  EXPECT_EQ(first.parameters,
            (std::vector<AnalyticsParameter>{{"ad_scenes", std::string("ReceiveView")},
                                             {"ad_position", std::string("FlashTwiceGet")}}));
}

TEST(CAdRewardedTest, ToastsAppearWhileTheirTextIsStillFresh) {
  AdGame game;
  game.sdk->ScriptRewarded(RewardedOutcome::Skip, 1);
  game.ad().ShowRewardAd("", "", nullptr, nullptr, nullptr);
  // The skip has to come by half of the default video length. The check is 0.1 s later, early in
  // the toast's 2 s.
  game.Run(SimulatedAdSettings{}.videoSeconds / 2 + 0.1);
  EXPECT_EQ(game.Toasts(), Strings{"Skip ads, lose rewards."});
}

// Readiness scripted by hand: not there at the request, there at the retry.
class LateVideoSdk : public SimulatedAdSdk {
 public:
  using SimulatedAdSdk::SimulatedAdSdk;
  // Counts every look, including those answered with false. While `ready` is false the simulator
  // is not asked; once it is true, the simulator's own state decides.
  bool IsRewardedVideoReady() override {
    ++looks;
    return ready && SimulatedAdSdk::IsRewardedVideoReady();
  }
  bool ready = false;
  int looks = 0;
};

// Puts a LateVideoSdk in place of the fixture's simulator and starts the facade over it.
LateVideoSdk* UseLateVideoSdk(AdGame& game, std::unique_ptr<AdSdk>& previous) {
  auto late = std::make_unique<LateVideoSdk>(game.world, SimulatedAdSettings{}, 5);
  // SetAdSdk takes the ownership below, so a plain pointer is kept for the test.
  LateVideoSdk* sdk = late.get();
  // The fixture's overlay check reads this pointer and must look at the SDK in use.
  game.sdk = sdk;
  // Keeps the fixture's simulator alive; the test hands it back at its end.
  previous = SetAdSdk(std::move(late));
  CAd::instance().Init();
  return sdk;
}

TEST(CAdRewardedTest, ASecondRequestTakesOverTheCallbacks) {
  AdGame game({}, false);
  std::unique_ptr<AdSdk> previous;
  LateVideoSdk* sdk = UseLateVideoSdk(game, previous);
  Answers answers(game);
  // The first request finds no video and waits for its retry; the second, meanwhile, finds one.
  game.ad().ShowRewardAd("", "first", answers.Record("first success"), answers.Record("first skip"),
                         answers.Record("first noAd"));
  game.Run(2);
  sdk->ready = true;
  game.ad().ShowRewardAd("", "second", answers.Record("second success"),
                         answers.Record("second skip"), answers.Record("second noAd"));
  // Now 5.5 s after the first request, so its 5 s retry is past, while the second request's video
  // has been running for 3.5 s.
  game.Run(3.5);
  EXPECT_TRUE(game.AdOverlayShown()) << "the first request's retry leaves the video alone";
  game.Run(10);
  EXPECT_EQ(answers.calls, Strings{"second success"});
  EXPECT_EQ(answers.overlayUpAtCall, std::vector<bool>{false});
  // Singletons go first, while the SDK they were started over still exists. The next line destroys
  // the LateVideoSdk, after which game.sdk must not be used.
  SingletonRegistry::TearDownAll();
  SetAdSdk(std::move(previous));
}

TEST(CAdRewardedTest, RequestsInARowAnswerOnlyTheLatestCaller) {
  AdGame game;
  Answers answers(game);
  game.ad().ShowRewardAd("", "a", answers.Record("a success"), nullptr, nullptr);
  // Asked before any frame has passed, so both requests share one video. A single payout after 20
  // s shows that no second video was queued for the first caller.
  game.ad().ShowRewardAd("", "b", answers.Record("b success"), nullptr, nullptr);
  game.Run(20);
  EXPECT_EQ(answers.calls, Strings{"b success"}) << "the video playing pays the second caller";
}

TEST(CAdRewardedTest, NoVideoAtTheRequestNorFiveSecondsLaterIsANoAd) {
  AdGame game;
  Answers answers(game);
  game.sdk->ScriptRewarded(RewardedOutcome::NoAd, 1);
  game.ad().ShowRewardAd("", "Spot", answers.Record("success"), nullptr, answers.Record("noAd"));
  // The checks stand on both sides of the 5 s retry: at 4.9 s nothing is answered, at 5.1 s the
  // refusal is final.
  game.Run(4.9);
  EXPECT_TRUE(answers.calls.empty()) << "no answer before the retry";
  EXPECT_TRUE(game.LoadingShown());
  game.Run(0.2);
  EXPECT_EQ(answers.calls, Strings{"noAd"});
  EXPECT_EQ(answers.overlayUpAtCall, std::vector<bool>{false});
}

TEST(CAdRewardedTest, AVideoReadyAtTheRetryIsShown) {
  AdGame game({}, false);
  std::unique_ptr<AdSdk> previous;
  LateVideoSdk* sdk = UseLateVideoSdk(game, previous);
  Answers answers(game);
  game.ad().ShowRewardAd("", "Spot", answers.Record("success"), nullptr, answers.Record("noAd"));
  // The first look happens inside the request itself; the second comes only with the retry.
  EXPECT_EQ(sdk->looks, 1);
  game.Run(4.9);
  EXPECT_EQ(sdk->looks, 1);
  EXPECT_TRUE(game.LoadingShown()) << "the overlay stays up during the wait";
  sdk->ready = true;
  game.Run(0.2);
  EXPECT_EQ(sdk->looks, 2);
  EXPECT_TRUE(game.AdOverlayShown());
  EXPECT_FALSE(game.LoadingShown()) << "closed once the video started";
  // Long enough for the video that started at the retry to play out and pay.
  game.Run(6);
  EXPECT_EQ(answers.calls, Strings{"success"});
  EXPECT_EQ(answers.overlayUpAtCall, std::vector<bool>{false});
  SingletonRegistry::TearDownAll();
  SetAdSdk(std::move(previous));
}

// The SDK's notifications by hand: a close pays only after onReward came first.
TEST(CAdRewardedTest, RewardOnlyAfterTheSdkReportedIt) {
  AdGame game;
  Answers answers(game);
  CAdVandle& ad = game.ad();
  ad.ShowRewardAd("", "P", answers.Record("success"), answers.Record("skip"), nullptr);
  // No frame is stepped in this test, so the simulator's video does not advance and only these
  // direct calls drive the facade.
  ad.onRewardedVideoAdPlayStart("P");
  ad.onReward("P");
  ad.onRewardedVideoAdPlayClosed("P");
  ad.ShowRewardAd("", "P", answers.Record("success"), answers.Record("skip"), nullptr);
  ad.onRewardedVideoAdPlayStart("P");
  // Closed without onReward: the reward of the first video must not carry over to this one.
  ad.onRewardedVideoAdPlayClosed("P");
  EXPECT_EQ(answers.calls, (Strings{"success", "skip"}));
  EXPECT_FALSE(ad.isRewardOK);
}

TEST(CAdRewardedTest, PaidVideosAreCountedByTheCashRewardService) {
  AdGame game;
  Strings counted;
  // These hooks are shared state outside the fixture and capture the local `counted`, so they are
  // reset at the end; left in place, they would refer to a dead variable.
  CAdVandle::cashReward().incrementAdCount = [&] { counted.push_back("service"); };
  CAdVandle::cashReward().addAdCount = [&] { counted.push_back("orders"); };
  // Scripts one request only; the second is left to the simulator's default, which is expected to
  // pay.
  game.sdk->ScriptRewarded(RewardedOutcome::Skip, 1);
  game.ad().ShowRewardAd("", "", nullptr, nullptr, nullptr);
  game.Run(6);
  EXPECT_TRUE(counted.empty()) << "a skip counts nothing";
  game.ad().ShowRewardAd("", "", nullptr, nullptr, nullptr);
  game.Run(6);
  // The order matters too: the service is counted before the orders.
  EXPECT_EQ(counted, (Strings{"service", "orders"}));
  CAdVandle::cashReward() = {};
}

}  // namespace
}  // namespace bs
