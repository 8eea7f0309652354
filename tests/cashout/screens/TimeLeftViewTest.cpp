/*
 * Checks the waiting-period window and the hint over the wallet. The countdown test moves time
 * forward in steps and reads the text after each one; the others follow a click to the window it
 * opens, or compare a stored wallet position with where the hint is placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "OrdersTestSupport.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/CashOutEmailView.h"
#include "cashout/screens/CashOutNewbieView.h"
#include "cashout/screens/TimeLeftView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

struct TimeLeftViewTest : OrdersTest {
  TimeLeftView* Show() {
    Open(WindowNames::TimeLeftView, LayerNames::NormalLayer);
    return Window<TimeLeftView>(WindowNames::TimeLeftView);
  }
};

// Each step is relative to the one before, so the totals are 0, 1, 540, 600, 601 and 87001 s. At
// 540 s one of the ten minutes is left; from 600 s on the text must stay at zero and not turn
// negative, even a day later.
TEST_F(TimeLeftViewTest, CountsTheWaitingPeriodDownToZeroAndStaysThere) {
  Give("PayPal", 3.2);
  TimeLeftView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  EXPECT_EQ(view->cashAmountText->text, "$3.20");
  const struct {
    double later;
    const char* text;
  } steps[] = {
      {0, "00h10m00s"},  {1, "00h09m59s"}, {539, "00h01m00s"},
      {60, "00h00m00s"}, {1, "00h00m00s"}, {86400, "00h00m00s"},
  };
  double passed = 0;
  for (const auto& s : steps) {
    Later(s.later);
    passed += s.later;
    EXPECT_EQ(view->timeLeftText->text, s.text) << passed << " s later";
  }
  EXPECT_EQ(view->timeLeftText->node()->name(), "TimeLeftText");
}

TEST_F(TimeLeftViewTest, TheAccountButtonOpensThePayPalAddressFormForNoOrder) {
  TimeLeftView* view = Show();
  ASSERT_EQ(view->fillInAccountButton->node()->name(), "FillInAccountButton");
  view->fillInAccountButton->onClick.Invoke();
  world.Step(kFrame);
  auto* form = Window<CashOutEmailView>(WindowNames::CashOutEmailView);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(ui->ViewIsActive(WindowNames::CashOutEmailView));
  EXPECT_EQ(form->currencyName, "PayPal");
  // An index of -1 means that the form belongs to no order.
  EXPECT_EQ(form->index, -1);
  view->closeButton->onClick.Invoke();
  EXPECT_FALSE(ui->ViewIsActive(WindowNames::TimeLeftView));
}

TEST_F(TimeLeftViewTest, TheWalletHintSitsOverThePayPalWallet) {
  // The position is stored before the hint opens, so it is already there when the hint places its
  // button.
  Data().SetWalletPos("PayPal", {-320, 760, 0});
  Open(WindowNames::CashOutNewbieView, LayerNames::TipLayer);
  auto* hint = Window<CashOutNewbieView>(WindowNames::CashOutNewbieView);
  ASSERT_NE(hint, nullptr) << Resources::LastError();
  EXPECT_EQ(hint->btn->localPosition(), (Vec3{-320, 760, 0}));
}

}  // namespace
}  // namespace bs::screenstest
