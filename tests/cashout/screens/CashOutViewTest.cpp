/*
 * Opens the order list for one currency and checks its rows against the order records as ads are
 * counted, time passes and money arrives. Tests put the records into a state first, open the list
 * through Show, and then act through the manager, the clock or a row's button. They look rows up
 * by position in the container, which differs from the order of currencyBtns once the special
 * order is on top. Two plain tests at the end cover the text formatting, which needs no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrdersTestSupport.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/CashOutView.h"
#include "cashout/screens/CurrencyBtn.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

struct CashOutViewTest : OrdersTest {
  CashOutView* Show(std::string currency) {
    Open(WindowNames::CashOutView, LayerNames::NormalLayer, {std::move(currency)});
    return Window<CashOutView>(WindowNames::CashOutView);
  }
  CashOutView* View() { return Window<CashOutView>(WindowNames::CashOutView); }
  // The row object at position `i` of the container, top to bottom.
  CurrencyBtn* RowAt(size_t i) {
    // Position on screen is not the order's index: with the special order on top, the regular
    // order with index 0 is at position 1.
    return View()->cashOutItemParent->child(i)->GetComponent<CurrencyBtn>();
  }
  // Destroyed rows remain children until a frame has passed, so those being destroyed are skipped.
  // The names can then be read right after a change, without stepping the world.
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (const auto& row : View()->cashOutItemParent->children())
      if (!row->IsDestroying())
        names.push_back(row->GetComponent<CurrencyBtn>()->cashOutItemInfo.itemName);
    return names;
  }
};

TEST_F(CashOutViewTest, ShowsAtMostFourRegularOrdersAndTheSpecialOrderOnTop) {
  // The special case has to be last, because the order it makes stays for the rest of the test and
  // would put an extra row into any later PayPal case.
  const struct {
    const char* currency;
    bool special;
    std::vector<std::string> rows;
  } cases[] = {
      {"Amazon", false, {"Amazon_10", "Amazon_25", "Amazon_50", "Amazon_100"}},
      {"PayPal", false, {"PayPal_50", "PayPal_100", "PayPal_200", "PayPal_300"}},
      {"PayPal", true, {"Special", "PayPal_50", "PayPal_100", "PayPal_200", "PayPal_300"}},
  };
  for (const auto& c : cases) {
    if (c.special) MakeSpecialOrder(12.5f, 1);
    // The PayPal list always ends with the special order's record, shown or not.
    ASSERT_EQ(Data().GetCashOutItemInfosByCurrencyName(c.currency).size(),
              c.currency == std::string("PayPal") ? 7u : 6u);
    CashOutView* view = Show(c.currency);
    ASSERT_NE(view, nullptr) << Resources::LastError();
    EXPECT_EQ(RowNames(), c.rows) << c.currency;
    ASSERT_EQ(view->currencyBtns.size(), c.rows.size());
    if (c.special) {
      EXPECT_EQ(view->currencyBtns.back(), RowAt(0)) << "appended last, shown first";
      // The special order was made in stage 1, so its amount is in that stage's label. The regular
      // rows are in stage 0 and show theirs in the other one.
      EXPECT_EQ(RowAt(0)->one_stageRdmItemValueText->text, "$12.50");
    } else {
      EXPECT_EQ(RowAt(0)->zero_stageRdmItemValueText->text,
                c.currency == std::string("Amazon") ? "$10.00" : "$50.00");
    }
    ui->CloseWindow(WindowNames::CashOutView);
    // The step lets the destroyed rows actually leave the container. `view` is still read after
    // it, so closing the window must hide it and not destroy it.
    world.Step(kFrame);
    EXPECT_EQ(view->cashOutItemParent->childCount(), 0u) << "rows go when the list hides";
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(CashOutViewTest, TheExpiredSpecialOrderLeavesTheTopAndNoRegularRowFollowsIt) {
  MakeSpecialOrder(12.5f, 1);
  Show("PayPal");
  ASSERT_EQ(RowNames().front(), "Special");
  Later(86400);  // the special order's stage One runs out; its row's own check expires it
  EXPECT_EQ(RowNames(),
            (std::vector<std::string>{"PayPal_50", "PayPal_100", "PayPal_200", "PayPal_300"}));
  // Expiry also clears the stored amount of the special order, not just its row.
  EXPECT_EQ(Prefs().GetFloat(DataNames::Data_FirstCashOutPayPalAmount), 0.0f);
  // The expired order keeps its stage, so every later check repeats the message: the regular
  // rows stay.
  for (int ad = 0; ad < 3; ++ad) manager->AddAdCount();
  world.Step(kFrame);
  EXPECT_EQ(RowNames(),
            (std::vector<std::string>{"PayPal_50", "PayPal_100", "PayPal_200", "PayPal_300"}));
  // The row list has to shrink along with the container, from five entries to four.
  EXPECT_EQ(View()->currencyBtns.size(), 4u);
}

TEST_F(CashOutViewTest, ARowAtTwoOfThreeAdsMovesToStageTwoOnTheThird) {
  // The order at index 0 is in stage 1, 100 s old, with two ads watched. Of the 86400 s, 86300 are
  // left, which is the 23h58m20s expected below.
  PutInStage("PayPal", 0, 1, 100, 2);
  Show("PayPal");
  CurrencyBtn* row = RowAt(0);
  EXPECT_EQ(row->videosProgressBarText->text, "2/3");
  EXPECT_FLOAT_EQ(row->stageProgressBar->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(row->videosProgressBar->fillAmount(), 2.0f / 3);
  EXPECT_EQ(row->videoTipsText->text,
            "Watch <color=#FF8013>3</color> more videos to activate the order");
  EXPECT_EQ(row->one_stageCountdownText->text,
            "Order delivery time: <color=#B2842F>23h58m20s</color>");
  EXPECT_TRUE(row->one_stageCountdownText->node()->activeSelf());
  EXPECT_FALSE(row->two_stageCountdownText->node()->activeSelf());

  // The third ad completes 3/3. The row moves to stage 2, where the ad count starts again at 0/4
  // and the countdown at a full 24 hours.
  manager->AddAdCount();
  world.Step(kFrame);
  // Comparing pointers shows that the list was not rebuilt, so the row pointer held since before
  // the ad is still good for the checks that follow.
  EXPECT_EQ(RowAt(0), row) << "the same row is refreshed";
  EXPECT_EQ(row->cashOutItemInfo.currentStage, 2);
  EXPECT_EQ(row->videosProgressBarText->text, "0/4");
  EXPECT_FLOAT_EQ(row->stageProgressBar->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(row->videosProgressBar->fillAmount(), 0.0f);
  EXPECT_EQ(row->videoTipsText->text,
            "Watch <color=#FF8013>4</color> videos to apply directly without waiting");
  EXPECT_EQ(row->two_stageCountdownText->text, "<color=#B2842F>24h00m00s</color>");
  EXPECT_TRUE(row->two_stageCountdownText->node()->activeSelf());
  EXPECT_FALSE(row->one_stageCountdownText->node()->activeSelf());
  EXPECT_TRUE(row->twoStagePanel->activeSelf());
  EXPECT_FALSE(row->oneStagePanel->activeSelf());
}

TEST_F(CashOutViewTest, TheSpecialRowFollowsItsOrderThoughItsIndexIsBeyondTheRows) {
  MakeSpecialOrder(12.5f, 1);
  // An index of -1 selects the special order here, whose record carries index 6, the last of the
  // seven PayPal records. Only five rows exist, so the index cannot serve as a row position.
  PutInStage("PayPal", -1, 1, 0, 2);
  Show("PayPal");
  CurrencyBtn* special = RowAt(0);
  ASSERT_EQ(special->cashOutItemInfo.itemName, "Special");
  ASSERT_EQ(special->cashOutItemInfo.index, 6);
  EXPECT_EQ(special->videosProgressBarText->text, "2/3");
  manager->AddAdCount();
  world.Step(kFrame);
  EXPECT_EQ(special->cashOutItemInfo.currentStage, 2);
  EXPECT_EQ(special->videosProgressBarText->text, "0/4");
  // No other row took the special order's record.
  for (size_t i = 1; i < 5; ++i)
    EXPECT_EQ(RowAt(i)->cashOutItemInfo.index, static_cast<int>(i - 1));
}

TEST_F(CashOutViewTest, EachStageShowsItsOwnBlocksAndHeight) {
  // The bar shows the stage divided by four, from 0.25 in stage 1 to 1.0 in stage 4. Stage 0
  // leaves it alone, so -1 skips that check.
  const struct {
    int stage;
    float height;
    bool zero, one, four, oneTop, threeTop, threePanel;
    float progress;  // -1: not set by the stage
  } cases[] = {
      {0, 400, true, false, false, false, false, false, -1},
      {1, 865, false, true, false, true, false, false, 0.25f},
      {2, 865, false, true, false, true, false, false, 0.5f},
      {3, 865, false, true, false, false, true, true, 0.75f},
      {4, 865, false, true, true, true, false, false, 1.0f},
  };
  for (const auto& c : cases) {
    // The record is changed before the list opens, and the list is closed at the end of each
    // round, so each stage is seen on freshly made rows.
    PutInStage("Amazon", 1, c.stage, 0, 0);
    Show("Amazon");
    CurrencyBtn* row = RowAt(1);
    ASSERT_EQ(row->cashOutItemInfo.currentStage, c.stage);
    EXPECT_EQ(row->node()->size().y, c.height) << "stage " << c.stage;
    EXPECT_EQ(row->zero_stageObject->activeSelf(), c.zero) << "stage " << c.stage;
    EXPECT_EQ(row->one_stageObject->activeSelf(), c.one) << "stage " << c.stage;
    EXPECT_EQ(row->four_stageObject->activeSelf(), c.four) << "stage " << c.stage;
    EXPECT_EQ(row->oneAndTwoStageTopPanel->activeSelf(), c.oneTop) << "stage " << c.stage;
    EXPECT_EQ(row->threeStageTopPanel->activeSelf(), c.threeTop) << "stage " << c.stage;
    EXPECT_EQ(row->threeStagePanel->activeSelf(), c.threePanel) << "stage " << c.stage;
    EXPECT_FALSE(row->three_stageObject->activeSelf()) << "speed-up stays hidden";
    if (c.progress >= 0) {
      EXPECT_FLOAT_EQ(row->stageProgressBar->fillAmount(), c.progress);
    }
    // Stage 3 has an amount label of its own; index 1 of the Amazon list is the $25 order.
    if (c.stage == 3) {
      EXPECT_EQ(row->threeStageRdmItemValueText->text, "$25.00");
    }
    // Stage 4 hides the ad bar and its tip, although one_stageObject stays active as it does in
    // stages 1 to 3.
    if (c.stage == 4) {
      EXPECT_FALSE(row->videosProgressBar->node()->parent()->activeSelf());
      EXPECT_FALSE(row->videoTipsText->node()->activeSelf());
    }
    EXPECT_EQ(RowAt(0)->node()->size().y, 400) << "the other rows stay collapsed";
    ui->CloseWindow(WindowNames::CashOutView);
    world.Step(kFrame);
  }
}

TEST_F(CashOutViewTest, AnOrderRunsOutWhileTheListIsOpenAndCollapsesItsRow) {
  PutInStage("Amazon", 0, 1, 0, 0);
  Show("Amazon");
  CurrencyBtn* row = RowAt(0);
  // One second short of 24 hours the order still runs. The next second brings it to exactly 86400
  // s, which already counts as run out, and a regular order then returns to stage 0.
  Later(86399);
  EXPECT_EQ(row->one_stageCountdownText->text,
            "Order delivery time: <color=#B2842F>00h00m01s</color>");
  Later(1);
  EXPECT_EQ(row->cashOutItemInfo.currentStage, 0);
  EXPECT_EQ(row->node()->size().y, 400);
  EXPECT_TRUE(row->zero_stageObject->activeSelf());
}

TEST_F(CashOutViewTest, TheRequestButtonStartsTheOrderWhenTheBalanceCoversIt) {
  // With an address stored beforehand, the press further down starts the order without the email
  // form being filled in.
  Prefs().SetString("AmazonData_CashOutEmail", "me@example.com");
  Data().UpdateCashOutEmailInfo("Amazon", false);
  Show("Amazon");
  CurrencyBtn* row = RowAt(1);
  ASSERT_EQ(row->zero_stageBtn->node()->name(), "RequestButton");
  row->zero_stageBtn->onClick.Invoke();  // $25 order, empty wallet: nothing happens
  world.Step(kFrame);
  EXPECT_EQ(row->cashOutItemInfo.currentStage, 0);

  Give("Amazon", 30);
  // The amount is read without a step, so the open list has to follow the change of balance at
  // once.
  EXPECT_EQ(View()->cashAmountText->text, "$30.00");
  row->zero_stageBtn->onClick.Invoke();
  world.Step(kFrame);
  EXPECT_EQ(row->cashOutItemInfo.currentStage, 1);
  EXPECT_EQ(row->node()->size().y, 865);
  // The number of ads needed differs between orders: one here, against three for the first PayPal
  // order in the same stage.
  EXPECT_EQ(row->videosProgressBarText->text, "0/1");
}

TEST_F(CashOutViewTest, TheBalanceFollowsOnlyItsOwnCurrency) {
  Give("PayPal", 7.5);
  Show("PayPal");
  EXPECT_EQ(View()->cashAmountText->text, "$7.50");
  Give("Amazon", 3);
  EXPECT_EQ(View()->cashAmountText->text, "$7.50");
  // From a million upwards the amount is shortened to two decimals and an M; the 7.50 given
  // earlier is too small to change the result.
  Give("PayPal", 1234567);
  EXPECT_EQ(View()->cashAmountText->text, "$1.23M");
}

TEST_F(CashOutViewTest, ABitcoinRowShowsEightDecimalsAndTheThirdHeaderSet) {
  // The row is built straight from its template and filled by Init, so no window is needed for
  // this currency.
  Node* built = Resources::Instantiate(CurrencyBtn::kTemplate, world.root());
  ASSERT_NE(built, nullptr) << Resources::LastError();
  CurrencyBtn* row = built->GetComponent<CurrencyBtn>();
  row->Init(Data().GetCashOutItemInfoByCurrencyNameIndex("BTC", 0));
  EXPECT_EQ(row->zero_stageRdmItemValueText->text, "0.00012345");
  // Without this check, a sprite missing on both sides of the next comparison would pass as equal.
  ASSERT_NE(row->languageImage1->sprite, nullptr);
  EXPECT_EQ(row->languageImage1->sprite, Resources::LoadSprite("Imgs/En/P3/PaypalTop2"));
  EXPECT_EQ(row->languageImage2->sprite, Resources::LoadSprite("Imgs/En/P3/PaypalTop4"));
}

TEST(CurrencyBtnText, AmountsOfEachCurrency) {
  // Dollar amounts have two decimals and are shortened in the millions, while BTC has eight fixed
  // decimals and no sign, so 2 becomes "2.00000000".
  const struct {
    const char* currency;
    double amount;
    const char* text;
  } cases[] = {
      {"PayPal", 50, "$50.00"},          {"Amazon", 0.5, "$0.50"}, {"PayPal", 1234567, "$1.23M"},
      {"BTC", 0.00012345, "0.00012345"}, {"BTC", 2, "2.00000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CurrencyBtn::AmountText(c.currency, c.amount), c.text) << c.currency << c.amount;
}

TEST(CurrencyBtnText, TimeHasTwoDigitFieldsAndNeverGoesBelowZero) {
  // Hours are the largest unit and may outgrow two digits: 360000 s is 100 times 3600 and gives
  // "100h00m00s". A negative time is shown as zero.
  const struct {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00h00m00s"},     {59, "00h00m59s"},      {61, "00h01m01s"}, {3600, "01h00m00s"},
      {86399, "23h59m59s"}, {360000, "100h00m00s"}, {-5, "00h00m00s"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyBtn::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace bs::screenstest
