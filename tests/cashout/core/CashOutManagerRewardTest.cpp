/*
 * Runs the cash-out controller through its reward, wallet, ad and start-up flows and checks the
 * windows, balances, stored preferences and callbacks that result. A test asks the controller for
 * something, then plays the player's part by taking the outcome delegate from the recorded window
 * arguments and invoking it, or by running a callback it has held back. Money is often read twice,
 * from the service that keeps the balance and from the data layer's cached copy, so that a missed
 * refresh shows up. The windows are probes that do not close themselves, so the tests hide a popup
 * before they use its window again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout/core/CashOutManagerTestSupport.h"
#include "cashout/core/DataNames.h"
#include "game/CashOutExternalManager.h"

namespace bs::cashouttest {
namespace {

using RewardTest = FlowTest;

// What a receive popup does with its decision when the player takes the reward:
// the flying effect first, then the decision collected `count` times, then the
// outcome true.
void TakeReward(CashOutManager &manager, const WindowDelegate &outcome,
                const CollectDecision &decision, int count) {
  // The callback can run long after this function has returned, when the flight ends, so outcome,
  // decision and count are captured by copy. The manager is held by reference and must outlive the
  // flight.
  manager.OpenFlyRewardView(decision.currency, Vec3{}, nullptr,
                            [&manager, outcome, decision, count] {
                              // The credit comes before the outcome, so whoever hears true finds
                              // the balance already raised. With a decision worth 1.50 and a count
                              // of 2 the wallet gains 3.00.
                              for (int i = 0; i < count; ++i)
                                manager.CollectCash(decision);
                              outcome.Invoke(true);
                            });
}

// The event name is passed through unchanged, even though AdPP belongs to PayPal and is used here
// for other currencies too. Dollar is not among the service's currencies and must open nothing.
TEST_F(RewardTest, EachCurrencyOpensItsPopupWithTheEventAndAnOutcome) {
  struct Case {
    const char *currency;
    const char *window; // nullptr: nothing opens
  };
  const std::vector<Case> cases = {{"PayPal", "PP_AM/ReceiveView"},
                                   {"Amazon", "PP_AM/ReceiveView"},
                                   {"BTC", "PP_AM/ReceiveView"},
                                   {"Diamond", "Diamond/DiamondReceiveView"},
                                   {"iPhone12", "iPhone12/PrizeReceiveView"},
                                   {"Dollar", nullptr}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.currency);
    // A window gets an entry in this map when it is first opened, so an unchanged size means that
    // no new window was created.
    const size_t windowsBefore = ui->windows.size();
    std::vector<std::string> heard;
    manager->OpenReceiveView(
        c.currency, "AdPP", [&] { heard.push_back("success"); },
        [&] { heard.push_back("fail"); });
    if (!c.window) {
      EXPECT_EQ(ui->windows.size(), windowsBefore);
      for (std::string_view w : kFlowWindows)
        EXPECT_FALSE(Showing(w)) << w;
      continue;
    }
    ASSERT_TRUE(Showing(c.window));
    // This refers to the last recorded show inside the probe. It stays good only until the same
    // window is shown again, because the list of shows may then move.
    const WindowArgs &args = LastArgs(c.window);
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(std::any_cast<std::string>(args[0]), c.currency);
    EXPECT_EQ(std::any_cast<std::string>(args[1]), "AdPP");
    // The third argument is the popup's answer. False stands for the player declining, so only the
    // fail callback may be heard.
    Delegate(c.window, 2).Invoke(false);
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
    // PayPal, Amazon and BTC share one window. If it stayed up, the next currency's request would
    // be declined at once instead of being shown.
    Hide(c.window);
  }
}

// A reward asked for while its popup still shows another one is not shown: its
// opener hears "not taken" at once, and the popup on screen keeps its own
// reward and its own answer.
TEST_F(RewardTest, ARewardAskedForWhileItsPopupShowsAnotherIsAnsweredNotTaken) {
  // The BTC and PayPal row shows that the clash is about the window, not the currency: the two
  // differ, but both need the same popup.
  const struct {
    const char *showing, *shownEvent, *asked, *askedEvent, *window;
  } cases[] = {
      {"Amazon", "OnlineAM", "Amazon", "BuffAM", "PP_AM/ReceiveView"},
      {"BTC", "DigBT", "PayPal", "SignPP", "PP_AM/ReceiveView"},
      {"Diamond", "DailyDA", "Diamond", "ChestDA",
       "Diamond/DiamondReceiveView"},
      {"iPhone12", "PuzzleiP1", "iPhone12", "MasterCardiP",
       "iPhone12/PrizeReceiveView"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.askedEvent);
    std::vector<std::string> heard;
    manager->OpenReceiveView(
        c.showing, c.shownEvent, [&] { heard.push_back("shown taken"); },
        [&] { heard.push_back("shown declined"); });
    ASSERT_TRUE(Showing(c.window));
    // Remembered so that the second request can be proved not to have shown the window again with
    // new arguments.
    const int shows = Shows(c.window);
    manager->OpenReceiveView(
        c.asked, c.askedEvent, [&] { heard.push_back("asked taken"); },
        [&] { heard.push_back("asked declined"); });
    EXPECT_EQ(heard, std::vector<std::string>{"asked declined"});
    EXPECT_EQ(Shows(c.window), shows);
    EXPECT_EQ(std::any_cast<std::string>(LastArgs(c.window)[1]), c.shownEvent);
    // As the second request added no show, the last recorded delegate still belongs to the first
    // reward, and answering it must reach the first opener alone.
    Delegate(c.window, 2).Invoke(true);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"asked declined", "shown taken"}));
    Hide(c.window);
    // Taking the diamond reward brings up the diamond hint, which would otherwise stay on screen
    // into the next round.
    Hide("Diamond/DiamondNewbieView");
  }
  // Once the popup is gone the next request shows as usual.
  bool declined = false;
  manager->OpenReceiveView("Amazon", "BuffAM", nullptr,
                           [&] { declined = true; });
  EXPECT_TRUE(Showing("PP_AM/ReceiveView"));
  EXPECT_FALSE(declined);
}

// Two rounds are played because the hint belongs to the first reward only. Round 0 must log
// "caller" and then "hint", round 1 just "caller".
TEST_F(RewardTest, TheFirstPayPalRewardShowsTheWalletHintAfterTheCallerOnce) {
  std::vector<std::string> order;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    manager->OpenReceiveView("PayPal", "DirectPP", [&] {
      // The label depends on whether the hint is already up when the callback runs, so a hint
      // opened too early would change the log and fail the comparison below.
      order.push_back(Showing("PP_AM/CashOutNewbieView") ? "caller after hint"
                                                         : "caller");
    });
    Delegate("PP_AM/ReceiveView", 2).Invoke(true);
    Hide("PP_AM/ReceiveView");
    if (Showing("PP_AM/CashOutNewbieView"))
      order.push_back("hint");
    // Without this the hint of round 0 would still be showing in round 1 and be logged a second
    // time.
    Hide("PP_AM/CashOutNewbieView");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"caller", "hint", "caller"}));
  EXPECT_EQ(Shows("PP_AM/CashOutNewbieView"), 1);
  // The fact that the hint was shown is kept in the preferences and also in the data layer's own
  // flag; both must agree.
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_PassCashOutNewbie), 1);
  EXPECT_TRUE(Data().IsPassCashOutNewbie());

  // Without a caller callback the hint is all there is; declining shows none.
  Prefs().SetInt(DataNames::Data_PassDiamondNewbie, 0);
  // The line above changed only the stored value. The data layer answers from its own flag, which
  // has to be brought up to date before the diamond part starts.
  Data().UpdateIsPassDiamondNewbie();
  manager->OpenReceiveView("Diamond", "DailyDA");
  // Declining must not use up the hint: the same reward is asked for again below, and only taking
  // it shows the hint and sets the flag.
  Delegate("Diamond/DiamondReceiveView", 2).Invoke(false);
  EXPECT_EQ(Shows("Diamond/DiamondNewbieView"), 0);
  Hide("Diamond/DiamondReceiveView");
  manager->OpenReceiveView("Diamond", "DailyDA");
  Delegate("Diamond/DiamondReceiveView", 2).Invoke(true);
  EXPECT_EQ(Shows("Diamond/DiamondNewbieView"), 1);
  EXPECT_TRUE(Data().IsPassDiamondNewbie());
}

TEST_F(RewardTest,
       TakingARewardCreditsTheDecisionOnceOrTwiceAfterTheFlyingEffect) {
  struct Case {
    const char *event;
    PickCondition pick;
    int count; // how often the popup collects
    double credited;
  };
  // The credited sum is the event's amount times the count: DoublePP offers 1.50 and is collected
  // twice, giving 3.0, while NopopPP offers 0.25 once.
  const std::vector<Case> cases = {
      {"AdPP", PickCondition::ad, 1, 1.0},
      {"DirectPP", PickCondition::direct, 1, 2.0},
      {"DoublePP", PickCondition::doubleRule, 2, 3.0},
      {"NopopPP", PickCondition::nopop, 1, 0.25},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.event);
    // The wallet is not reset between the cases, so each one is judged by the difference and not
    // by the total.
    const double before = service->GetBalance("PayPal");
    int successes = 0;
    manager->OpenReceiveView("PayPal", c.event, [&] { ++successes; });
    // The same question a popup would ask: may this event be shown now, and under which pick
    // condition. The answer is what gets collected after the flight.
    const CollectDecision decision =
        Data().GetCanShowResultOfCollect("PayPal", c.event);
    ASSERT_TRUE(decision.canShow);
    EXPECT_EQ(decision.pickCondition, c.pick);
    TakeReward(*manager, Delegate("PP_AM/ReceiveView", 2), decision, c.count);
    Hide("PP_AM/ReceiveView");
    EXPECT_EQ(successes, 0); // nothing before the icons have landed
    const WindowArgs &fly = LastArgs("FlyAwardView");
    ASSERT_EQ(fly.size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(fly[0]), "PayPal");
    // The flying window's fourth argument is its end-of-flight callback. Invoking it stands for
    // the icons landing and sets off the credit and then the success callback.
    std::any_cast<WindowDelegate>(fly[3]).Invoke(true);
    // If the flying window stayed up, the next case would be credited at once and the check for no
    // early success would fail.
    Hide("FlyAwardView");
    EXPECT_EQ(successes, 1);
    EXPECT_DOUBLE_EQ(service->GetBalance("PayPal") - before, c.credited);
    EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("PayPal"),
                     service->GetBalance("PayPal"));
  }
}

// Two rewards taken while the first flight is still on screen (two nopop
// rewards within a second): both are credited and both report, once each.
TEST_F(RewardTest, ASecondFlightWhileOneShowsIsCreditedAtOnce) {
  const CollectDecision decision =
      Data().GetCanShowResultOfCollect("PayPal", "NopopPP");
  ASSERT_TRUE(decision.canShow);
  const double before = service->GetBalance("PayPal");
  int reported = 0;
  const WindowDelegate outcome{[&](bool) { ++reported; }};
  TakeReward(*manager, outcome, decision, 1);
  ASSERT_TRUE(Showing("FlyAwardView"));
  // The flying window is busy, so no second flight is shown and the callback runs inside this
  // call. Dropping it instead would lose the player's money.
  TakeReward(*manager, outcome, decision, 1);
  EXPECT_EQ(Shows("FlyAwardView"), 1);
  EXPECT_EQ(reported, 1); // the second, at once
  // The landing callback still belongs to the first reward, since the second added no show. It
  // brings the reports to 2 and the credit to 2 times 0.25, or 0.5.
  std::any_cast<WindowDelegate>(LastArgs("FlyAwardView")[3]).Invoke(true);
  Hide("FlyAwardView");
  EXPECT_EQ(reported, 2);
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal") - before, 2 * decision.value);
}

TEST_F(RewardTest,
       CollectingWithACoverCreditsTheCoverWhateverTheServiceOffers) {
  // The third argument replaces the event's own amount: OnlineAM offers 3.00, yet 0.5 is credited
  // and returned.
  EXPECT_DOUBLE_EQ(manager->CollectCash("Amazon", "OnlineAM", 0.5), 0.5);
  EXPECT_DOUBLE_EQ(service->GetBalance("Amazon"), 0.5);
  EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("Amazon"), 0.5);
  // Even an event that may not show right now.
  EXPECT_DOUBLE_EQ(manager->CollectCash("PayPal", "OffPP", 1.25), 1.25);
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal"), 1.25);
}

TEST_F(RewardTest, TheGameReachesTheFlowsThroughItsDoor) {
  // A reference to the shared routes, not a copy, so the checks at the end see them emptied when
  // the controller goes.
  const CashOutRoutes &routes = CashOutExternalManager::routes;
  ASSERT_TRUE(routes.OpenReceiveView && routes.CollectCash && routes.SubCash &&
              routes.OpenSmallRewards && routes.ShowRewardAd &&
              routes.AddDayMissionProgress);
  routes.CollectCash("PayPal", 2);
  EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("PayPal"), 2);
  // The wallet holds 2, so taking 3 is refused and must change nothing. Taking 1.5 then leaves
  // exactly 0.5.
  EXPECT_FALSE(routes.SubCash("PayPal", 3));
  EXPECT_TRUE(routes.SubCash("PayPal", 1.5));
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal"), 0.5);
  routes.OpenReceiveView("Amazon", "FixAM", nullptr, nullptr);
  EXPECT_TRUE(Showing("PP_AM/ReceiveView"));

  // A controller that is gone answers nothing, and its routes go with it.
  manager->node()->Destroy();
  // Destroy only marks the node; the controller is really gone after this flush, so the checks on
  // the instance and the routes must come later.
  world.FlushDestroys();
  EXPECT_EQ(CashOutManager::Instance(), nullptr);
  EXPECT_FALSE(routes.OpenReceiveView);
  EXPECT_FALSE(CAdVandle::cashReward().addAdCount);
}

TEST_F(RewardTest, CoinBurstsCreditWhenTheirLastCoinLandsAndNeverShowAPopup) {
  struct Burst {
    Vec3 start, end;
    std::function<void()> landed;
  };
  std::vector<Burst> bursts;
  // The game's coin animation is replaced by one that merely keeps the landing callback. The hook
  // is static and captures a local by reference, so the fixture clears it on teardown.
  CashOutManager::showSmallRewards = [&](Vec3 start, Vec3 end, SpritePtr,
                                         std::function<void()> cb) {
    bursts.push_back({start, end, std::move(cb)});
  };
  // Gives PayPal a known target. Amazon gets none, so its burst is expected to fall back to the
  // default point P2Pos.
  Data().SetWalletPos("PayPal", Vec3{-300, 800, 0});
  manager->OpenSmallRewards("PayPal", "FixPP", Vec3{10, 20, 0});
  manager->OpenSmallRewards("PayPal", "FixPP", Vec3{30, 40, 0});
  manager->OpenSmallRewards("Amazon", "FixAM", Vec3{});
  manager->OpenSmallRewards("PayPal", "OffPP",
                            Vec3{}); // may not show: no burst
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_EQ(bursts[0].end.x, -300);
  EXPECT_EQ(bursts[1].start.y, 40);
  EXPECT_EQ(bursts[2].end.x, Data().P2Pos().x);
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal"), 0); // nothing before landing
  for (Burst &b : bursts)
    b.landed();
  // Two landings of 0.10 make 0.2 for PayPal; Amazon's single landing brings its own 0.20.
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal"), 0.2);
  EXPECT_DOUBLE_EQ(service->GetBalance("Amazon"), 0.2);
  EXPECT_EQ(Shows("PP_AM/ReceiveView"), 0);
  EXPECT_EQ(Shows("PP_AM/CashOutNewbieView"), 1); // the first PayPal reward
}

// The currency asked for is BTC, but the event FixPP pays PayPal. The mismatch still shows coins,
// which fly to the default point P1Pos.
TEST_F(RewardTest, ABurstOfAnotherCurrencyFliesToPayPalAndCreditsNothing) {
  std::vector<std::function<void()>> landed;
  CashOutManager::showSmallRewards = [&](Vec3, Vec3 end, SpritePtr,
                                         std::function<void()> cb) {
    EXPECT_EQ(end.x, Data().P1Pos().x);
    landed.push_back(std::move(cb));
  };
  manager->OpenSmallRewards("BTC", "FixPP", Vec3{});
  ASSERT_EQ(landed.size(), 1u);
  // The callback is empty, so there is nothing to credit. Code that draws a burst has to test it
  // before calling, since calling an empty std::function throws.
  EXPECT_FALSE(landed[0]);
}

TEST_F(RewardTest, ThePayPalWalletOpensOnlyPastItsGateAndStaysOpen) {
  struct Step {
    const char *what;
    std::function<void()> before;
    const char *opens;
    bool gateAfter;
  };
  // The steps build on each other and must stay in this order. The balance goes 9.99, then 10.00,
  // which meets the first order's value of 10, then 1.00, where the gate stays open because it was
  // passed once.
  const std::vector<Step> steps = {
      {"no e-mail", [] {}, "PP_AM/TimeLeftView", false},
      {"waiting, balance below the first order",
       [&] {
         SetEmail("PayPal", "p@x.org");
         Give("PayPal", 9.99);
       },
       "PP_AM/TimeLeftView", false},
      {"waiting, balance at the first order", [&] { Give("PayPal", 0.01); },
       "PP_AM/CashOutView", true},
      {"the balance dropped again",
       [&] { ASSERT_TRUE(Data().SubCash("PayPal", 9)); }, "PP_AM/CashOutView",
       true},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    // Both screens are closed first, so whichever one the request opens is a new show and moves
    // its counter.
    Hide("PP_AM/TimeLeftView");
    Hide("PP_AM/CashOutView");
    const int timeLeft = Shows("PP_AM/TimeLeftView");
    const int list = Shows("PP_AM/CashOutView");
    manager->OpenCashOutView("PayPal");
    // Exactly one of the two screens may open in a step: its counter rises by one and the other's
    // stays as it was.
    const bool list_opened = std::string_view(s.opens) == "PP_AM/CashOutView";
    EXPECT_EQ(Shows("PP_AM/CashOutView"), list + (list_opened ? 1 : 0));
    EXPECT_EQ(Shows("PP_AM/TimeLeftView"), timeLeft + (list_opened ? 0 : 1));
    EXPECT_EQ(Data().IsEnterPayPalCashOutView(), s.gateAfter);
    EXPECT_EQ(Prefs().GetInt(DataNames::Data_IsEnterPayPalCashOutView),
              s.gateAfter ? 1 : 0);
  }
  EXPECT_EQ(std::any_cast<std::string>(LastArgs("PP_AM/CashOutView")[0]),
            "PayPal");
  EXPECT_FALSE(Data().IsSpecialPayPalItem());
}

TEST_F(RewardTest, OpeningThePayPalWalletClosesItsHintAndTheWaitingScreen) {
  // An e-mail and a balance of 10 satisfy the gate. Otherwise the request would end at the waiting
  // screen and not at the wallet.
  SetEmail("PayPal", "p@x.org");
  Give("PayPal", 10);
  manager->TestNewbieView();
  manager->OpenTimeLeftView();
  manager->OpenCashOutView("PayPal");
  EXPECT_FALSE(Showing("PP_AM/CashOutNewbieView"));
  EXPECT_FALSE(Showing("PP_AM/TimeLeftView"));
  EXPECT_TRUE(Showing("PP_AM/CashOutView"));
}

TEST_F(RewardTest, OtherWalletsOpenTheirOwnScreens) {
  manager->OpenCashOutView("Amazon");
  EXPECT_EQ(std::any_cast<std::string>(LastArgs("PP_AM/CashOutView")[0]),
            "Amazon");
  manager->OpenCashOutView("BTC");
  EXPECT_EQ(std::any_cast<std::string>(LastArgs("BTC/BTCCashOutView")[0]),
            "BTC");
  manager->OpenCashOutView("iPhone12");
  EXPECT_EQ(Shows("iPhone12/PrizeCashOutView"), 1);
  // The diamond screen hears whether its hint was up, and the hint goes.
  ui->OpenWindow("Diamond/DiamondNewbieView", "TipLayer");
  manager->OpenCashOutView("Diamond");
  // The second argument must be read from before the hint was closed: true here, although the hint
  // is gone by the time the call returns.
  EXPECT_TRUE(std::any_cast<bool>(LastArgs("Diamond/DiamondCashOutView")[1]));
  EXPECT_FALSE(Showing("Diamond/DiamondNewbieView"));
  manager->OpenCashOutView("Dollar");
  // Amazon, BTC, iPhone12 and Diamond opened four screens and the hint is the fifth. Closed
  // windows stay in the map, and Dollar adds nothing.
  EXPECT_EQ(ui->windows.size(), 5u);
}

TEST_F(RewardTest, TheSkipSwitchGrantsEveryRewardedAdAtOnceAndCountsNoOrder) {
  // Puts an order into stage 1 with no ads counted, so that a wrongly counted ad would be visible
  // in it at the end.
  PutInStage("PayPal", 0, 1, 100, 0);
  struct Answer {
    int success = 0, fail = 0, noAd = 0;
  };
  // The callbacks keep a reference to the answer, which must therefore live until the held ad has
  // been finished.
  const auto ask = [&](Answer &a) {
    manager->ShowRewardAd(
        "ReceiveView", "getAdButton", [&a] { ++a.success; }, [&a] { ++a.fail; },
        [&a] { ++a.noAd; });
  };
  Answer off;
  ask(off);
  ASSERT_EQ(ad->rewarded.size(), 1u);
  EXPECT_EQ(ad->rewarded[0].scenes + "/" + ad->rewarded[0].position,
            "ReceiveView/getAdButton");
  // With the switch off the request waits at the ad adapter, and nothing is answered until the ad
  // ends. Skipping it then counts as a fail.
  EXPECT_EQ(off.success + off.fail + off.noAd, 0);
  ad->Skip();
  EXPECT_EQ(off.fail, 1);

  // The call flips the switch, so the second call at the end turns it off again.
  manager->SwitchIsSkipAd();
  ASSERT_TRUE(Data().IsSkipAd());
  Answer on;
  ask(on);
  EXPECT_EQ(on.success, 1);
  EXPECT_TRUE(ad->rewarded.empty()); // the ad SDK never heard of it
  EXPECT_EQ(Order("PayPal", 0).taskStageVideosCount, 0);
  manager->SwitchIsSkipAd();
  EXPECT_FALSE(Data().IsSkipAd());
}

TEST_F(RewardTest, NoThanksShowsAnInterstitialAtThePopupsPlacement) {
  manager->NoThanksBtnEvent("ReceiveView", "noThanksButton", nullptr);
  EXPECT_EQ(ad->interstitials,
            std::vector<std::string>{"ReceiveView/noThanksButton"});
}

TEST_F(RewardTest, StartUpCountsOnlineTimeEverySecond) {
  const CAdVandle::CashReward &hooks = CAdVandle::cashReward();
  ASSERT_TRUE(hooks.isInitCashOut && hooks.openSmallRewardView);
  hooks.openSmallRewardView();
  EXPECT_TRUE(Showing("SmallRewardView"));
  hooks.isInitCashOut();
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInOnlineTimeHasPassed),
            1); // at once
  // 150 frames at 60 per second are 2.5 seconds. That adds two ticks to the one counted at once,
  // giving 3, and the spare half second keeps rounding from deciding the result.
  for (int frame = 0; frame < 150; ++frame)
    world.Step(1.0 / 60.0);
  EXPECT_EQ(Prefs().GetInt(DataNames::Data_SignInOnlineTimeHasPassed), 3);
  EXPECT_EQ(Data().SignInOnlineTimeHasPassed(), 3);
}

TEST_F(RewardTest, TheRatingMessageOpensTheRatingWindow) {
  MessageCenter::DispatchMessage(CashOutManager::kOpenEvaluationView);
  EXPECT_TRUE(Showing("EvaluationView"));
}

} // namespace
} // namespace bs::cashouttest
