/*
 * Follows wallet orders through the cash-out manager: the address asked for first, the request
 * that takes the amount off the wallet, the stages driven by paid videos and elapsed time, and the
 * speed-up of the last wait. Most tests put an order straight into a stage with a chosen age and
 * video count, make one manager call and read the order again. Videos come from a fake ad source
 * that the test tells to succeed or skip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout/core/CashOutManagerTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(FlowProbeView)

namespace cashouttest {
namespace {

// One day in seconds, which is also the time limit of stages One and Two in the fixture's data.
constexpr int kDay = 86400;

using OrderTest = FlowTest;

TEST_F(OrderTest, StageCheckMovesOnAtTheTargetAndBackToZeroWhenTheStageRanOut) {
  // PayPal_10 needs 3 ads in One, PayPal_20 none; stage Two needs 2 within a
  // day.
  struct Case {
    const char *what;
    // The age of the stage is in seconds, and the last number is the videos already counted in it.
    int index, stage, ago, videos;
    int stageAfter, videosAfter;
    bool restarted; // the stage start moved to now
  };
  // The limit is exclusive and outweighs the target: with 3 of 3 ads an age of 86399 seconds still
  // moves the order to Two, while 86400 sends it back to Zero.
  const std::vector<Case> cases = {
      {"target 0 moves on at the first check", 1, 1, 0, 0, 2, 0, true},
      {"2 of 3 ads keeps One", 0, 1, 100, 2, 1, 2, false},
      {"3 of 3 ads moves to Two", 0, 1, 100, 3, 2, 0, true},
      {"target reached but the day is over: back to Zero", 0, 1, kDay, 3, 0, 0,
       false},
      {"one second before the end still counts", 0, 1, kDay - 1, 3, 2, 0, true},
      {"Two at its target moves to Three", 0, 2, 10, 2, 3, 0, true},
      {"Two past its time goes back to Zero", 0, 2, kDay, 1, 0, 0, false},
      {"Three has no exit", 0, 3, 10 * kDay, 9, 3, 9, false},
      {"Zero stays", 0, 0, 10 * kDay, 9, 0, 9, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PutInStage("PayPal", c.index, c.stage, c.ago, c.videos);
    // The stamp is read before the check, since the cases that do not restart must keep exactly
    // this value.
    const int before = Order("PayPal", c.index).enterStageStamp;
    manager->CheckCashOutItemStage(Order("PayPal", c.index));
    // The order is read again, so the result is judged by what the data now holds and not by the
    // argument passed to the check.
    const CashOutItemInfo after = Order("PayPal", c.index);
    EXPECT_EQ(after.currentStage, c.stageAfter);
    EXPECT_EQ(after.taskStageVideosCount, c.videosAfter);
    // Moving forward stamps the new stage with the current time; falling back to Zero leaves the
    // old stamp in place.
    EXPECT_EQ(after.enterStageStamp,
              c.restarted ? Data().CurrentTimestamp() : before);
  }
}

TEST_F(OrderTest, EnteringThreeClearsTheSpeedUpGatheredBefore) {
  PutInStage("PayPal", 0, 2, 10, 2);
  // The 999 seconds are planted while the order is still in Two. Left over, they would shorten the
  // wait of Three before any video was watched for it.
  Store("PayPal", "PayPal_10", DataNames::Data_CashOutItemSpeedUpTime, 999);
  manager->CheckCashOutItemStage(Order("PayPal", 0));
  EXPECT_EQ(Order("PayPal", 0).currentStage, 3);
  EXPECT_EQ(Order("PayPal", 0).speedUpTime, 0);
}

TEST_F(OrderTest, RequestingAnOrderNeedsItsAmountAndStartsStageOneAtOnce) {
  // The address is there from the start, so the first refusal can come only from the empty wallet.
  SetEmail("PayPal", "me@example.com");
  EXPECT_FALSE(manager->CashOutItemEnterOne_stage("PayPal", 0));
  EXPECT_EQ(Order("PayPal", 0).currentStage, 0);
  EXPECT_EQ(Order("PayPal", 0).enterStageStamp, 0);

  Give("PayPal", 12);
  // The clock moves on before the request, so a stamp taken earlier than the request would not
  // match.
  Later(30);
  ASSERT_TRUE(manager->CashOutItemEnterOne_stage("PayPal", 0));
  const CashOutItemInfo order = Order("PayPal", 0);
  EXPECT_EQ(order.currentStage, 1);
  EXPECT_EQ(order.enterStageStamp, Data().CurrentTimestamp());
  // The review took the item's amount off the wallet; the cache already shows
  // it.
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal"), 2);
  EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("PayPal"), 2);
  // The balance has to stay at 12 - 10 = 2 after the service is pumped; taking the amount off a
  // second time would show here.
  service->Pump();
  EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("PayPal"), 2);
}

TEST_F(OrderTest, WalletsWithoutAnAddressAskForOneFirst) {
  // The wallets are filled first, so that the missing address is what holds the request back.
  Give("Amazon", 5);
  Give("BTC", 0.001);
  Give("iPhone12", 1000);
  struct Case {
    const char *currency;
    const char *window;
    WindowArgs expected;
  };
  const std::vector<Case> cases = {
      {"Amazon", "PP_AM/CashOutEmailView", {std::string("Amazon"), 0}},
      {"BTC", "BTC/BTCEmailView", {std::string("BTC"), 0}},
      {"iPhone12", "iPhone12/PrizeEmailView", {0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.currency);
    EXPECT_FALSE(manager->CashOutItemEnterOne_stage(c.currency, 0));
    ASSERT_EQ(Shows(c.window), 1);
    const WindowArgs &args = LastArgs(c.window);
    ASSERT_EQ(args.size(), c.expected.size());
    // The values of a std::any cannot be compared directly, so the size is checked and then each
    // argument by its type. The iPhone12 window gets only the order index, the others the currency
    // before it.
    if (args.size() == 2) {
      EXPECT_EQ(std::any_cast<std::string>(args[0]), c.currency);
    }
    // The index comes last in both forms. It tells the address form which order to go on with.
    EXPECT_EQ(std::any_cast<int>(args.back()), 0);
    EXPECT_EQ(Order(c.currency, 0).currentStage, 0);
  }
}

TEST_F(OrderTest, EveryPaidVideoCountsForOrdersInOneAndTwoAndSpeedsUpThree) {
  // Three orders in different stages let one call show each effect: one more video for One and for
  // Two, and 1800 seconds of speed-up for Three.
  PutInStage("PayPal", 0, 1, 100, 1);
  PutInStage("Amazon", 0, 2, 100, 0);
  PutInStage("PayPal", 1, 3, 100, 0);
  manager->AddAdCount();
  EXPECT_EQ(Order("PayPal", 0).taskStageVideosCount, 2);
  EXPECT_EQ(Order("Amazon", 0).taskStageVideosCount, 1);
  EXPECT_EQ(Order("PayPal", 1).speedUpTime, 1800);

  // The third ad reaches the target: the row moves to Two with no ads counted.
  manager->AddAdCount();
  EXPECT_EQ(Order("PayPal", 0).currentStage, 2);
  EXPECT_EQ(Order("PayPal", 0).taskStageVideosCount, 0);
  // The Amazon order started Two with no videos and now has 2, its target. The order in Three has
  // gathered 2 * 1800 = 3600 seconds.
  EXPECT_EQ(Order("Amazon", 0).currentStage, 3);
  EXPECT_EQ(Order("PayPal", 1).speedUpTime, 3600);
}

TEST_F(OrderTest, AnExpiredStageGoesBackBeforeTheVideoCounts) {
  // The stage is exactly a day old, so the check that runs ahead of the counting sends the order
  // to Zero. Videos do not count there, which is why the count ends at 0 and not 1.
  PutInStage("PayPal", 0, 1, kDay, 2);
  manager->AddAdCount();
  EXPECT_EQ(Order("PayPal", 0).currentStage, 0);
  EXPECT_EQ(Order("PayPal", 0).taskStageVideosCount, 0);
}

TEST_F(OrderTest, VideosCountNothingWhileTheLayerIsClosed) {
  PutInStage("PayPal", 0, 1, 100, 1);
  // The layer is closed only after the order is in place; with an open layer the same call would
  // make the count 2.
  Data().CashOutBool = false;
  manager->AddAdCount();
  EXPECT_EQ(Order("PayPal", 0).taskStageVideosCount, 1);
}

TEST_F(OrderTest, ThePaidVideoOfTheAdAdapterReachesTheOrders) {
  PutInStage("Amazon", 0, 1, 100, 0);
  const CAdVandle::CashReward &hooks = CAdVandle::cashReward();
  ASSERT_TRUE(hooks.addAdCount);
  hooks.addAdCount();
  // A single video meets this order's target in One, so the stage alone shows that the hook led to
  // the manager's counting.
  EXPECT_EQ(Order("Amazon", 0).currentStage, 2);
}

TEST_F(OrderTest, ThePrimeDayPanelOpensOnceThroughAdCounting) {
  MessageCount *opened =
      world.CreateNode("Count")->AddComponent<MessageCount>();
  opened->Listen(DataMessageNames::DataMessage_IsCahsOutBool);
  // The value 1 lets the next counted video open the panel, provided an order is in One. Opening
  // it stores 2, which keeps later videos from opening it again.
  Prefs().SetInt(CashOutManager::kIsAmazonPrimeDayPanel, 1);
  PutInStage("PayPal", 0, 1, 100, 0);
  manager->AddAdCount();
  EXPECT_EQ(Prefs().GetInt(CashOutManager::kIsAmazonPrimeDayPanel), 2);
  EXPECT_EQ(Shows("PP_AM/AmazonPrimeDayPanel"), 1);
  EXPECT_EQ(opened->n, 1);
  // The panel is hidden before the next video, so the unchanged count shows that the stored state
  // prevents a second opening, not a window still on screen.
  Hide("PP_AM/AmazonPrimeDayPanel");
  manager->AddAdCount();
  EXPECT_EQ(Shows("PP_AM/AmazonPrimeDayPanel"), 1);
  EXPECT_EQ(opened->n, 1);
  // Both videos count for the order, including the one that opened the panel.
  EXPECT_EQ(Order("PayPal", 0).taskStageVideosCount, 2);
}

TEST_F(OrderTest, NoOrderInStageOneLeavesThePrimeDayStateAlone) {
  Prefs().SetInt(CashOutManager::kIsAmazonPrimeDayPanel, 1);
  // The only order placed is in Two, so the stored 1 stays and the panel can still open later.
  PutInStage("PayPal", 0, 2, 100, 0);
  manager->AddAdCount();
  EXPECT_EQ(Prefs().GetInt(CashOutManager::kIsAmazonPrimeDayPanel), 1);
  EXPECT_EQ(Shows("PP_AM/AmazonPrimeDayPanel"), 0);
}

TEST_F(
    OrderTest,
    ASmallBalanceAfterTheWaitBecomesTheSpecialOrderWhichGoesAwayWhenItExpires) {
  SetEmail("PayPal", "me@example.com");
  Give("PayPal", 4);
  manager->CheckIsNewbieHour(); // still waiting
  EXPECT_FALSE(Data().IsEnterPayPalCashOutView());

  // After 600 seconds the waiting period is over. The balance of 4 is above nothing but below the
  // smallest PayPal order, 10, so the whole of it becomes the special order and the wallet drops
  // to 0.
  Later(600);
  manager->CheckIsNewbieHour();
  EXPECT_TRUE(Data().IsEnterPayPalCashOutView());
  ASSERT_TRUE(Data().IsSpecialPayPalItem());
  const CashOutItemInfo special = Data().SpecialPayPalItemInfo();
  EXPECT_EQ(special.itemName, "Special");
  // The special order starts in One at once, without a request by the player, so its time limit is
  // already running.
  EXPECT_EQ(special.currentStage, 1);
  EXPECT_DOUBLE_EQ(special.amount, 4);
  EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("PayPal"),
                   0); // withdrawn whole

  MessageCount *destroyed =
      world.CreateNode("Count")->AddComponent<MessageCount>();
  destroyed->Listen(DataMessageNames::DataMessage_DestorySpecialCashOutItem);
  Later(kDay);
  manager->AddAdCount();
  // Told by the check before the video counts and again by the one after it.
  EXPECT_EQ(destroyed->n, 2);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(DataNames::Data_FirstCashOutPayPalAmount),
                  0);
  // Its stage keys stay: every later check tells the list again.
  EXPECT_EQ(Prefs().GetInt("PayPalSpecialData_CashOutStageIndex"), 1);
  manager->CheckCashOutItemStage(Data().SpecialPayPalItemInfo());
  EXPECT_EQ(destroyed->n, 3);
}

TEST_F(OrderTest,
       TheGateOpensWithoutASpecialOrderWhenTheBalanceIsEmptyOrLargeEnough) {
  // These are the two sides of the special order's range: 0 leaves nothing to withdraw, and 10
  // already pays for the smallest order.
  for (double balance : {0.0, 10.0}) {
    SCOPED_TRACE(balance);
    // The open gate is a stored flag, so it is closed again for each balance; otherwise the second
    // round would pass on the result of the first.
    Prefs().SetInt(DataNames::Data_IsEnterPayPalCashOutView, 0);
    Data().UpdateSpecialPayPalItemInfo();
    if (balance > 0)
      Give("PayPal", balance);
    Later(600);
    manager->CheckIsNewbieHour();
    EXPECT_TRUE(Data().IsEnterPayPalCashOutView());
    EXPECT_FALSE(Data().IsSpecialPayPalItem());
    EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("PayPal"), balance);
  }
}

TEST_F(OrderTest, SpeedUpButtonsPayOnlyForWatchedVideos) {
  PutInStage("PayPal", 0, 3, 100, 0);
  const auto speedUp = [&] { return Order("PayPal", 0).speedUpTime; };

  // Numbers 1 and 2 start a video; 3 belongs to no button and must not ask for one.
  manager->CashOutItemThree_stageButtonEvent(3, Order("PayPal", 0));
  EXPECT_TRUE(ad->rewarded.empty());

  manager->CashOutItemThree_stageButtonEvent(1, Order("PayPal", 0));
  ASSERT_EQ(ad->rewarded.size(), 1u);
  EXPECT_EQ(ad->rewarded[0].scenes + "/" + ad->rewarded[0].position,
            "CashOutItemSpeedUp/Button1");
  // A skipped video pays nothing, and the button can be pressed again; the finished one then pays
  // 3600 seconds.
  ad->Skip();
  EXPECT_EQ(speedUp(), 0);
  manager->CashOutItemThree_stageButtonEvent(1, Order("PayPal", 0));
  ad->Succeed();
  EXPECT_EQ(speedUp(), 3600);
  EXPECT_EQ(Order("PayPal", 0).three_stageButton_1_EnterStamp,
            Data().CurrentTimestamp());

  // Button 2 pays once per three watched videos and starts counting again.
  const std::vector<int> expected = {3600, 3600, 3600 + 7200};
  // The sum starts at the 3600 seconds from button 1. The first two presses only count, and the
  // third adds 7200, which makes 10800.
  for (int press = 0; press < 3; ++press) {
    manager->CashOutItemThree_stageButtonEvent(2, Order("PayPal", 0));
    ASSERT_EQ(ad->rewarded.back().position, "Button2");
    ad->Succeed();
    EXPECT_EQ(speedUp(), expected[press]) << "press " << press + 1;
  }
  EXPECT_EQ(Order("PayPal", 0).three_stageButton_2_VideoCurrentCount, 0);
  EXPECT_EQ(Order("PayPal", 0).three_stageButton_2_EnterStamp,
            Data().CurrentTimestamp());
  // Speeding up changes the time gathered, never the stage, even after all these presses.
  EXPECT_EQ(Order("PayPal", 0).currentStage, 3);
}

TEST_F(OrderTest,
       TheAddressFormReportsItsErrorsAndContinuesTheFlowWhenAccepted) {
  struct Case {
    const char *email1;
    const char *email2;
    int code;
  };
  // Code 1 answers an empty first entry and code 2 two entries that differ. The comparison is
  // exact, so another letter case or a trailing space is a difference.
  const std::vector<Case> refused = {
      {"", "", 1}, {"", "a@b.c", 1}, {"a", "A", 2}, {"a@b.c", "a@b.c ", 2}};
  for (const Case &c : refused) {
    SCOPED_TRACE(std::string(c.email1) + " / " + c.email2);
    EXPECT_EQ(manager->CashOutEmailViewRedeemBtnEvent("Amazon", c.email1,
                                                      c.email2, 0),
              c.code);
    EXPECT_EQ(Data().GetCashOutEmailInfoByCurrencyName("Amazon").email, "");
  }

  // Accepted with an order index: the address is stored and the order
  // requested.
  Give("Amazon", 5);
  // The form is opened first so that the test can see it close once the address is accepted.
  manager->OpenCashOutEmailView("Amazon", 0);
  ASSERT_TRUE(Showing("PP_AM/CashOutEmailView"));
  EXPECT_EQ(manager->CashOutEmailViewRedeemBtnEvent("Amazon", "me@x.org",
                                                    "me@x.org", 0),
            0);
  EXPECT_EQ(Prefs().GetString("AmazonData_CashOutEmail"), "me@x.org");
  EXPECT_EQ(Data().GetCashOutEmailInfoByCurrencyName("Amazon").email,
            "me@x.org");
  EXPECT_FALSE(Showing("PP_AM/CashOutEmailView"));
  // The index 0 given to the form carried the request on, and the 5 in the wallet covered the
  // order.
  EXPECT_EQ(Order("Amazon", 0).currentStage, 1);

  // From the waiting screen (index -1): the PayPal wallet is opened again.
  EXPECT_EQ(manager->CashOutEmailViewRedeemBtnEvent("PayPal", "p@x.org",
                                                    "p@x.org", -1),
            0);
  EXPECT_EQ(Prefs().GetString("PayPalData_CashOutEmail"), "p@x.org");
  EXPECT_EQ(Shows("PP_AM/TimeLeftView"), 1); // still in its waiting period
}

TEST_F(OrderTest, OutletQueriesReadTheServiceItem) {
  EXPECT_EQ(manager->Get_Show_ad_number("PayPal", 0), 3);
  EXPECT_EQ(manager->Get_Show_ad_number("Diamond", 0),
            0); // no condition: 0 here
  EXPECT_EQ(Order("Diamond", 0).one_stageTarget,
            1); // but 1 for the order record
  EXPECT_FALSE(manager->IsCashOutCurrency("Amazon", 0));
  Give("Amazon", 5);
  SetEmail("Amazon", "me@x.org");
  EXPECT_TRUE(manager->IsCashOutCurrency("Amazon", 0));
  // The review takes the 5 off the wallet but leaves the order's own stage at 0, unlike a request
  // through CashOutItemEnterOne_stage.
  EXPECT_TRUE(manager->CashOut_SendReviewByItem("Amazon", 0));
  EXPECT_EQ(Order("Amazon", 0).currentStage,
            0); // the outlet keeps its own stages
  EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("Amazon"), 0);
}

} // namespace
} // namespace cashouttest
} // namespace bs
