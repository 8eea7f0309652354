/*
 * Drives the email form through its own fields and redeem button, and reads the outcome from the
 * form, the preferences and the order data. Each test opens the form through Show, keeps the
 * pointer in `form`, and lets the mark helpers read it from there. Between them the tests follow
 * an address from typing, through the check that both fields agree, to the stored preference and
 * the start of the order the form was opened for.
 */
#include <gtest/gtest.h>

#include <string>

#include "OrdersTestSupport.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/CashOutEmailView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

struct CashOutEmailViewTest : OrdersTest {
  CashOutEmailView* Show(std::string currency, int index) {
    Open(WindowNames::CashOutEmailView, LayerNames::InfoLayer, {std::move(currency), index});
    return Window<CashOutEmailView>(WindowNames::CashOutEmailView);
  }
  // Both helpers dereference `form`, so a test has to assign it from Show first. They read the
  // mark's own active flag, which stays true or false whatever its parents do.
  bool Mark1() { return form->errorImage1->node()->activeSelf(); }
  bool Mark2() { return form->errorImage2->node()->activeSelf(); }
  CashOutEmailView* form = nullptr;
};

TEST_F(CashOutEmailViewTest, MarksTheFieldThatIsWrongAndStoresAMatchingAddress) {
  const struct {
    const char* first;
    const char* second;
    bool mark1, mark2, stillOpen;
  } cases[] = {
      {"", "", true, false, true},
      {"", "me@example.com", true, false, true},
      {"a", "A", false, true, true},
      {"me@example.com", "me@example.org", false, true, true},
      {"me@example.com", "me@example.com", false, false, false},
  };
  for (const auto& c : cases) {
    form = Show("Amazon", 0);
    ASSERT_NE(form, nullptr) << Resources::LastError();
    form->accountEmail1->SetText(c.first);
    form->accountEmail2->SetText(c.second);
    ASSERT_EQ(form->redeemBtn->node()->name(), "RedeemButton");
    form->redeemBtn->onClick.Invoke();
    EXPECT_EQ(Mark1(), c.mark1) << c.first << " / " << c.second;
    EXPECT_EQ(Mark2(), c.mark2) << c.first << " / " << c.second;
    EXPECT_EQ(ui->ViewIsActive(WindowNames::CashOutEmailView), c.stillOpen) << c.first;
    EXPECT_EQ(Prefs().GetString("AmazonData_CashOutEmail"), c.stillOpen ? "" : c.first);
    ui->CloseWindow(WindowNames::CashOutEmailView);
  }
}

TEST_F(CashOutEmailViewTest, OpensWithTheStoredAddressTheCurrencysLabelsAndNoMarks) {
  Prefs().SetString("PayPalData_CashOutEmail", "pay@example.com");
  Data().UpdateCashOutEmailInfo("PayPal", false);
  const struct {
    const char* currency;
    const char* email;
    const char* label;
    const char* logo;
  } cases[] = {
      {"PayPal", "pay@example.com", "PayPal account", "Imgs/En/P1/Email_Icon"},
      {"Amazon", "", "Amazon account", "Imgs/En/P2/Email_Icon"},
  };
  for (const auto& c : cases) {
    // The first round takes a different path per currency: PayPal has two equal stored addresses,
    // so the press accepts them, while Amazon has two empty fields and gets the first mark. Only
    // the second opening is checked.
    form = Show(c.currency, 2);
    form->redeemBtn->onClick.Invoke();  // leaves a mark for the next open to clear, or closes
    ui->CloseWindow(WindowNames::CashOutEmailView);
    form = Show(c.currency, 2);
    EXPECT_EQ(form->index, 2);
    EXPECT_EQ(form->accountEmail1->text(), c.email) << c.currency;
    EXPECT_EQ(form->accountEmail2->text(), c.email) << c.currency;
    EXPECT_EQ(form->enterText1->text, c.label);
    EXPECT_EQ(form->enterText2->text, c.label);
    EXPECT_EQ(form->logo->sprite, Resources::LoadSprite(c.logo));
    EXPECT_EQ(form->logo->node()->size(), (Vec2{104, 78})) << "native size";
    EXPECT_FALSE(Mark1());
    EXPECT_FALSE(Mark2());
    ui->CloseWindow(WindowNames::CashOutEmailView);
  }
}

TEST_F(CashOutEmailViewTest, AnAcceptedAddressRequestsTheOrderItWasOpenedFor) {
  // 12 covers the first Amazon order, which is for $10, so accepting the address can move that
  // order from stage 0 to stage 1.
  Give("Amazon", 12);
  form = Show("Amazon", 0);
  form->accountEmail1->SetText("me@example.com");
  form->accountEmail2->SetText("me@example.com");
  form->redeemBtn->onClick.Invoke();
  EXPECT_EQ(Data().GetCashOutItemInfoByCurrencyNameIndex("Amazon", 0).currentStage, 1);
  EXPECT_FALSE(ui->ViewIsActive(WindowNames::CashOutEmailView));
}

TEST_F(CashOutEmailViewTest, TheFieldsTakeAddressesOfAtMost254Characters) {
  form = Show("PayPal", -1);
  for (InputField* field : {form->accountEmail1, form->accountEmail2}) {
    EXPECT_EQ(field->contentType, InputField::ContentType::Email);
    EXPECT_EQ(field->characterLimit, 254);
  }
  // Checking names as well as pointers catches a template whose two field references are swapped.
  EXPECT_EQ(form->accountEmail1->node()->name(), "AccountEmail1");
  EXPECT_EQ(form->accountEmail2->node()->name(), "AccountEmail2");
}

}  // namespace
}  // namespace bs::screenstest
