/*
 * Opens the prize cash-out screen through the controller and checks the cards, rows, countdowns
 * and stage changes it shows. A test first fills the wallet with Give or puts an order into a
 * stage with PutInStage, then calls Show and reads the texts, fills and active flags of the
 * widgets. Show has to come before RowAt and CardAt, which find the screen by its window name.
 * Later moves the time on while the screen stays open, so countdown texts can be compared to the
 * second.
 */
#include <gtest/gtest.h>

#include <string>

#include "PrizeCashOutTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/prizes/BubbleOfPuzzles.h"
#include "cashout/prizes/MyPrizesItem.h"
#include "cashout/prizes/PrizeCashOutView.h"
#include "cashout/prizes/RealPrizesItem.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Text.h"

namespace bs::prizestest {
namespace {

// RowAt and CardAt look the screen up afresh on each call, because hiding it drops its cards and
// rows: a pointer taken before a hide must not be used after it. Neither checks the window for
// null, so call Show first and assert its result.
struct PrizeCashOutViewTest : PrizeTest {
  PrizeCashOutView* Show() {
    manager->OpenCashOutView(kPrize);
    Step();
    return Window<PrizeCashOutView>(WindowNames::PrizeCashOutView);
  }
  RealPrizesItem* RowAt(size_t i) {
    return Window<PrizeCashOutView>(WindowNames::PrizeCashOutView)->Row(i);
  }
  MyPrizesItem* CardAt(size_t i) {
    return Window<PrizeCashOutView>(WindowNames::PrizeCashOutView)->StripItem(i);
  }
};

TEST_F(PrizeCashOutViewTest, EveryOrderHasACardAndARowWithItsDeviceAndTheWalletAgainstItsPrice) {
  // The wallet stays far below the prices checked here, so each fill is a small fraction, such as
  // 12.5 / 800 = 0.015625 for order 2.
  Give(12.5);
  PrizeCashOutView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  const auto& orders = Data().GetCashOutItemInfosByCurrencyName(kPrize);
  ASSERT_EQ(orders.size(), 8u);
  ASSERT_EQ(view->myPrizesItems.size(), 8u);
  ASSERT_EQ(view->realPrizesItems.size(), 8u);
  // The strip's cards and the rows are the children of their lists, in order-list order.
  EXPECT_EQ(view->myPrizesItemParent->node()->childCount(), 8u);
  EXPECT_EQ(view->realPrizesItemParent->node()->name(), "PrizeItems");
  // The bubble area of the screen's own template.
  ASSERT_NE(view->bubbleOfPuzzles, nullptr);
  EXPECT_EQ(view->bubbleOfPuzzles->node()->parent()->name(), "PrizeBubbleArea");
  const struct {
    size_t index;
    const char* name;
    const char* text;
    float fill;
  } cases[] = {
      {0, "Smartphone", "12.50/3000", 12.5f / 3000},
      {2, "Wireless Earbuds", "12.50/800", 12.5f / 800},
      {7, "VR Headset", "12.50/1000", 12.5f / 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyPrizesItem* card = CardAt(c.index);
    RealPrizesItem* row = RowAt(c.index);
    ASSERT_TRUE(card && row);
    EXPECT_EQ(card->itemName->text, c.name);
    EXPECT_EQ(card->progressbarText->text, c.text);
    EXPECT_NEAR(card->progressbar->fillAmount(), c.fill, 1e-6);
    EXPECT_EQ(row->zero_stageItemName->text, c.name);
    EXPECT_EQ(row->zero_stageProgressbarText->text, c.text);
    EXPECT_NEAR(row->zero_stageProgressbar->fillAmount(), c.fill, 1e-6);
    // The order's own picture, at its native size.
    EXPECT_EQ(card->itemImage->sprite, Data().PrizesImgs().at(c.index));
    // The width is read through this pointer next, so a missing picture has to end the test here.
    ASSERT_NE(row->zero_stageItemImage->sprite, nullptr);
    EXPECT_EQ(row->zero_stageItemImage->node()->size().x,
              static_cast<float>(row->zero_stageItemImage->sprite->width));
  }
  // The same fill against a plain number: 12.5 / 3000 = 0.004167, which is within 0.0002 of 0.004.
  EXPECT_NEAR(CardAt(0)->progressbar->fillAmount(), 0.004f, 0.0002f);
  // Hiding the screen drops every card and row.
  view->node()->SetActive(false);
  EXPECT_TRUE(view->myPrizesItems.empty());
  EXPECT_TRUE(view->realPrizesItems.empty());
}

TEST_F(PrizeCashOutViewTest, EachStageShowsItsBlocksAtItsHeight) {
  // Each flag is the expected active state of one block, and a progress of -1 means that the bar
  // is not checked. Stage Zero is a low row of 166 units; the four later stages share a height of
  // 500.
  const struct {
    int stage;
    float height;
    bool zero, one, videos, oneCountdown, twoCountdown, three, four;
    float progress;
  } cases[] = {
      {0, 166, true, false, false, false, false, false, false, -1},
      {1, 500, false, true, true, true, false, false, false, 0.25f},
      {2, 500, false, true, true, false, true, false, false, 0.7f},
      {3, 500, false, true, false, false, false, true, false, 1.0f},
      {4, 500, false, true, false, false, false, false, true, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    PutInStage(1, c.stage, 10);
    ASSERT_NE(Show(), nullptr);
    // The rows have to be built after PutInStage. The stage Zero case leaves the loop body early
    // with the screen still open, so each case opens, hides and opens again to get fresh rows
    // whatever the case before it left behind.
    Window<PrizeCashOutView>(WindowNames::PrizeCashOutView)->node()->SetActive(false);
    ASSERT_NE(Show(), nullptr);
    RealPrizesItem* row = RowAt(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->node()->size().y, c.height);
    EXPECT_EQ(row->zero_stageObject->activeSelf(), c.zero);
    EXPECT_EQ(row->one_stageObject->activeSelf(), c.one);
    if (!c.one) continue;  // the stage block's own parts matter only while it shows
    EXPECT_EQ(row->videosProgressBar->node()->parent()->activeSelf(), c.videos);
    EXPECT_EQ(row->videoTipsText->node()->activeSelf(), c.videos);
    EXPECT_EQ(row->one_stageCountdownText->node()->activeSelf(), c.oneCountdown);
    EXPECT_EQ(row->two_stageCountdownText->node()->activeSelf(), c.twoCountdown);
    EXPECT_EQ(row->three_stageObject->activeSelf(), c.three);
    EXPECT_EQ(row->four_stageObject->activeSelf(), c.four);
    if (c.progress >= 0) {
      EXPECT_FLOAT_EQ(row->stageProgressBar->fillAmount(), c.progress);
      EXPECT_EQ(row->one_stageItemName->text, "Tablet");
    }
    Window<PrizeCashOutView>(WindowNames::PrizeCashOutView)->node()->SetActive(false);
  }
}

TEST_F(PrizeCashOutViewTest, StageOneCountsDownTheDeliveryTimeAndAsksForTheOrdersAds) {
  // 86400 - 3661 leaves 82739 s, which is 22 h (79200 s), 58 min (3480 s) and 59 s.
  PutInStage(0, 1, 3600 + 61);
  ASSERT_NE(Show(), nullptr);
  RealPrizesItem* row = RowAt(0);
  // 86400 s of stage One, 3661 s gone; the shipped order asks for 40 ads.
  EXPECT_EQ(row->one_stageCountdownText->text,
            "Order delivery time: <color=#B2842F>22h58m59s</color>");
  // No ad has been watched yet, so the total on the bar and the number still to watch in the tip
  // are both 40.
  EXPECT_EQ(row->videosProgressBarText->text, "0/40");
  EXPECT_EQ(row->videoTipsText->text,
            "Watch <color=#FF8013>40</color> more videos to activate the order");
}

TEST_F(PrizeCashOutViewTest, StageThreeCountsDownTheValidTimeLessTheSpeedUp) {
  // The shipped stage Three lasts 259200 s; the order began 100 s ago.
  const struct {
    int speedUp;
    const char* text;
  } cases[] = {{0, "71:58:20"}, {300, "71:53:20"}};
  // 259200 - 100 = 259100 s reads 71:58:20, and a speed-up of 300 s leaves 258800 s, 71:53:20. The
  // hours run past 24 instead of turning into days.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedUp);
    PutInStage(3, 3, 100, c.speedUp);
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(RowAt(3)->three_stageCountdownText->text, c.text);
    // Hidden so that the next case gets rows built from the order as its own PutInStage leaves it.
    Window<PrizeCashOutView>(WindowNames::PrizeCashOutView)->node()->SetActive(false);
  }
}

TEST_F(PrizeCashOutViewTest, ASpeedUpButtonJustPressedIsCoveredWithItsCooldown) {
  PutInStage(4, 3, 0);
  const std::string name = Data().GetCashOutItemInfoByCurrencyNameIndex(kPrize, 4).itemName;
  // The press is faked by storing its time stamp 90 s in the past under the order's own name. The
  // order's data is then updated before the screen opens, so that the row already finds the button
  // out of standby.
  Prefs().SetInt(Stored(name, DataNames::Data_CashOutItemThree_stageButton_1_EnterStamp),
                 Data().CurrentTimestamp() - 90);
  Data().UpdateCashOutItemInfo(kPrize, 4, false);
  ASSERT_NE(Show(), nullptr);
  RealPrizesItem* row = RowAt(4);
  ASSERT_FALSE(row->cashOutItemInfo.three_stageButton_1_Standby);
  // A cooldown of 600 s, 90 s gone.
  EXPECT_TRUE(row->three_stageButton_1_CDText->node()->parent()->activeSelf());
  // 600 - 90 = 510 s, shown as 08:30. After 30 s more, 480 s are left and the open screen has to
  // show 08:00 without being opened again.
  EXPECT_EQ(row->three_stageButton_1_CDText->text, "08:30");
  EXPECT_EQ(row->three_stageButton_2_VideoText->text, "(0/3)");
  Later(30);
  EXPECT_EQ(row->three_stageButton_1_CDText->text, "08:00");
}

TEST_F(PrizeCashOutViewTest, AnOrderLeavesStageOneAtOnceWithNoAdsToWatchOrWhenItsTimeRunsOut) {
  ASSERT_NE(Show(), nullptr);
  // The shipped orders ask for ads, which prize orders never count: back to Zero after a day.
  PutInStage(5, 1, 0);
  // One second short of 86400 the order must still be in stage One, and the next second ends it.
  // Checking both sides pins the limit to the exact second.
  Later(86399);
  EXPECT_EQ(RowAt(5)->cashOutItemInfo.currentStage, 1);
  Later(1);
  EXPECT_EQ(RowAt(5)->cashOutItemInfo.currentStage, 0);
  EXPECT_EQ(RowAt(5)->node()->size().y, 166);

  // With no ads asked, the first check of the row moves the order on to stage Two.
  PutInStage(6, 1, 0);
  // The target is cleared on the row itself, since the shipped order asks for ads. Almost no time
  // has passed, so only the missing ads can move the order on.
  RowAt(6)->cashOutItemInfo.one_stageTarget = 0;
  Step();
  EXPECT_EQ(RowAt(6)->cashOutItemInfo.currentStage, 2);
  EXPECT_EQ(RowAt(6)->two_stageCountdownText->node()->activeSelf(), true);
}

TEST_F(PrizeCashOutViewTest, MessagesOfOtherCurrenciesChangeNothing) {
  Give(100);
  ASSERT_NE(Show(), nullptr);
  // The service now holds 150 while the screen still shows 100, so any refill set off by a message
  // for another currency would give itself away as 150.00.
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, kPrize, 50));
  // Another wallet's change, and a Diamond update (group 0, item 1), leave the screen as it was.
  Data().UpdateCurrencyCash("PayPal");
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_CashChange,
                                 MessageEntity::Of(std::string("Diamond")));
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                 MessageEntity::Of(std::string("Diamond"), 0, 1));
  EXPECT_EQ(CardAt(0)->progressbarText->text, "100.00/3000");
  // Row 1 is the item that the Diamond update named. A screen that matched the index but not the
  // currency would have refilled it.
  EXPECT_EQ(RowAt(1)->zero_stageProgressbarText->text, "100.00/2500");
  // Its own wallet's change refills every card and row.
  Data().UpdateCurrencyCash(kPrize);
  EXPECT_EQ(CardAt(0)->progressbarText->text, "150.00/3000");
  EXPECT_EQ(RowAt(7)->zero_stageProgressbarText->text, "150.00/1000");
}

TEST_F(PrizeCashOutViewTest, TheWheelCoversTheScreenWhileItSpins) {
  PrizeCashOutView* view = Show();
  ASSERT_NE(view, nullptr);
  // The panel has to start hidden and go away again after the spin; left active, it would keep
  // covering the screen.
  EXPECT_FALSE(view->stopPanel->activeSelf());
  view->SwitchSlide(true);
  EXPECT_TRUE(view->stopPanel->activeSelf());
  view->SwitchSlide(false);
  EXPECT_FALSE(view->stopPanel->activeSelf());
  // The areas the wheel and the bubbles fill; the content is laid out for 720 units.
  EXPECT_NE(view->node()->Find("ViewContent/Scroll/Content/WheelSlot/PrizeSpin"), nullptr);
  EXPECT_NE(view->node()->Find("ViewContent/Scroll/Content/BubbleSlot/PrizeBubbleArea"), nullptr);
  // 1080 / 720 = 1.5, so the content is enlarged by half.
  EXPECT_FLOAT_EQ(view->viewContent->localScale().x, 1080.0f / 720);
}

}  // namespace
}  // namespace bs::prizestest
