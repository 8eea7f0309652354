/*
 * Fills in the nine-field address form for a prize order and checks what a save stores, which
 * field it marks and when the order moves to stage One. Most tests open the form directly with
 * Show, type with Fill and then save by the button's handler or by Enter; the last one reaches it
 * from the cash-out screen's request button. The wallet is given 900 because order 2 costs 800, so
 * a save that fails there fails because of the form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrizeCashOutTestSupport.h"
#include "cashout/prizes/PrizeCashOutView.h"
#include "cashout/prizes/PrizeEmailView.h"
#include "cashout/prizes/RealPrizesItem.h"
#include "platform/engine/Button.h"
#include "platform/engine/InputField.h"

namespace bs::prizestest {
namespace {

// One answer for each field, in the order of the form's inputFields; index 2 is the e-mail and
// index 8 the post code.
const std::vector<std::string> kAnswers = {
    "Ann Lee", "+1 555 0100", "ann@example.com", "12 Elm Street", "Flat 3", "Springfield", "IL",
    "US",      "62701"};

struct PrizeEmailViewTest : PrizeTest {
  PrizeEmailView* Show(int index) {
    Open(WindowNames::PrizeEmailView, LayerNames::InfoLayer, {index});
    return Window<PrizeEmailView>(WindowNames::PrizeEmailView);
  }
  // Writes only as many fields as there are answers, so the list must not be longer than the form.
  // An empty answer clears its field.
  void Fill(PrizeEmailView* form, const std::vector<std::string>& answers) {
    for (size_t k = 0; k < answers.size(); ++k) form->inputFields[k]->SetText(answers[k]);
  }
  std::vector<bool> Marks(PrizeEmailView* form) {
    std::vector<bool> marks;
    for (InputField* field : form->inputFields)
      marks.push_back(field->node()->child(PrizeEmailView::kMarkChild)->activeSelf());
    return marks;
  }
  int Stage(int index) {
    return Data().GetCashOutItemInfoByCurrencyNameIndex(kPrize, index).currentStage;
  }
};

TEST_F(PrizeEmailViewTest, ASaveWithAFieldLeftEmptyMarksTheFirstEmptyFieldAndSubmitsNothing) {
  Give(900);
  PrizeEmailView* form = Show(2);
  ASSERT_NE(form, nullptr) << Resources::LastError();
  ASSERT_EQ(form->inputFields.size(), 9u);
  EXPECT_EQ(form->inputFields[0]->node()->name(), "PrizeField0");
  // With fields 5 and 1 both empty the mark belongs to field 1: the lowest index wins, not the
  // order of the list.
  const struct {
    std::vector<size_t> empty;
    int marked;
  } cases[] = {{{2}, 2}, {{8}, 8}, {{5, 1}, 1}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    std::vector<std::string> answers = kAnswers;
    for (size_t k : c.empty) answers[k].clear();
    Fill(form, answers);
    form->SaveBtnEvent();
    // Exactly one mark is expected. The form stays open between cases, so this also shows that the
    // mark of the case before has gone.
    std::vector<bool> expected(9, false);
    expected[static_cast<size_t>(c.marked)] = true;
    EXPECT_EQ(Marks(form), expected);
    EXPECT_TRUE(Showing(WindowNames::PrizeEmailView));
    EXPECT_EQ(Stage(2), 0);
    EXPECT_EQ(Prefs().GetString("iPhone12Name"), "");
    EXPECT_EQ(Data().GetCashByCurrencyName(kPrize), 900);
  }
}

TEST_F(PrizeEmailViewTest, AFullFormStoresTheAnswersRequestsTheOrderAndShowsThemAgainNextTime) {
  Give(900);
  PrizeEmailView* form = Show(2);
  ASSERT_NE(form, nullptr);
  Fill(form, kAnswers);
  form->SaveBtnEvent();
  EXPECT_FALSE(Showing(WindowNames::PrizeEmailView));
  EXPECT_EQ(Prefs().GetString("iPhone12Email Address"), "ann@example.com");
  // The e-mail is stored twice, under its field's name and under the key for the cash-out address.
  EXPECT_EQ(Prefs().GetString("iPhone12Data_CashOutEmail"), "ann@example.com");
  EXPECT_EQ(Prefs().GetString("iPhone12Post Code"), "62701");
  EXPECT_EQ(Stage(2), 1);
  EXPECT_EQ(Data().GetCashOutItemInfoByCurrencyNameIndex(kPrize, 2).enterStageStamp,
            Data().CurrentTimestamp());
  // The review goes to the service, which takes the price from the wallet.
  service->Pump();
  Step();
  // 900 - 800 = 100, seen only after the service has been pumped and a frame has run.
  EXPECT_EQ(Data().GetCashByCurrencyName(kPrize), 100);

  // A different order is opened on purpose: the answers are kept for the currency, not for the
  // order they were typed for.
  form = Show(5);
  for (size_t k = 0; k < kAnswers.size(); ++k) EXPECT_EQ(form->inputFields[k]->text(), kAnswers[k]);
  EXPECT_EQ(Marks(form), std::vector<bool>(9, false));
}

TEST_F(PrizeEmailViewTest, TheCheckNamesTheFirstAnswerMissingOrEmpty) {
  // The result is an index into the answers. Two answers give 2, the first one missing; an empty
  // second answer gives 1 even though later ones are missing too.
  const struct {
    std::vector<std::string> answers;
    int result;
  } cases[] = {
      {{}, 0},
      {{"Ann Lee", "+1 555 0100"}, 2},
      {{"Ann Lee", "", "ann@example.com"}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(manager->CheckPrizeEmail(c.answers, 0), c.result);
  EXPECT_EQ(Prefs().GetString("iPhone12Name"), "");
  EXPECT_EQ(Stage(0), 0);
  // A request for an order the service does not have stores no stage anywhere.
  manager->PrizeItemEnterOne_stage(99);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Stage(i), 0);
}

TEST_F(PrizeEmailViewTest, EnterGoesDownTheFormAndSavesFromTheLastField) {
  Give(900);
  PrizeEmailView* form = Show(2);
  ASSERT_NE(form, nullptr);
  Fill(form, kAnswers);
  form->inputFields[0]->ActivateInputField();
  form->inputFields[0]->onSubmit.Invoke(kAnswers[0]);
  EXPECT_TRUE(form->inputFields[1]->isFocused());
  // Enter in the last field saves the whole form, which passes because Fill has already answered
  // the fields in between.
  form->inputFields[8]->onSubmit.Invoke(kAnswers[8]);
  EXPECT_FALSE(Showing(WindowNames::PrizeEmailView));
  EXPECT_EQ(Stage(2), 1);
}

TEST_F(PrizeEmailViewTest,
       TheScreensRequestButtonOpensTheAddressFormOnlyWhenTheWalletCoversThePrice) {
  Give(900);
  manager->OpenCashOutView(kPrize);
  Step();
  auto* view = Window<PrizeCashOutView>(WindowNames::PrizeCashOutView);
  ASSERT_NE(view, nullptr);
  // The row's handler is called directly here, and through the button's click below, so the
  // button's wiring is covered too.
  view->Row(0)->Zero_stageBtnEvent();  // 3000: too dear
  Step();
  EXPECT_FALSE(Showing(WindowNames::PrizeEmailView));
  view->Row(2)->zero_stageBtn->onClick.Invoke();  // 800
  Step();
  EXPECT_TRUE(Showing(WindowNames::PrizeEmailView));
  // The row waits for the form: still stage Zero.
  EXPECT_EQ(view->Row(2)->cashOutItemInfo.currentStage, 0);
}

}  // namespace
}  // namespace bs::prizestest
