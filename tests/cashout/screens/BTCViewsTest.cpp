/*
 * Runs the bitcoin cash-out screen and its address form against a local reward service with six
 * orders and a price service that gives scripted answers. The fixture installs both services, Show
 * opens the screen through the controller, and Play runs frames in which price answers can arrive.
 * The first tests follow the balance, the dollar line and the order rows; the later ones request
 * an order without a stored address and walk through the form's entry, error and confirm states. A
 * test installs its price script before it shows the screen, since showing it asks for the price.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrdersTestSupport.h"
#include "PriceTestSupport.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/BTCCashOutView.h"
#include "cashout/screens/BTCEmailView.h"
#include "cashout/screens/CurrencyBtn.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageType.h"
#include "platform/engine/Button.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

// Six BTC orders, more than any other wallet shows; each needs 2 ads in stage One.
constexpr std::string_view kBtcServiceData = R"({
  "currencies": [{"name": "PayPal", "decimals": 2}, {"name": "BTC", "decimals": 8}],
  "items": {
    "PayPal": [{"name": "PayPal_50", "value": 50}],
    "BTC": [
      {"name": "BTC_0.0001", "value": "0.0001", "conditions": [{"name": "show_ad_number", "value": 2}]},
      {"name": "BTC_0.0005", "value": "0.0005", "conditions": [{"name": "show_ad_number", "value": 2}]},
      {"name": "BTC_0.001", "value": "0.001", "conditions": [{"name": "show_ad_number", "value": 2}]},
      {"name": "BTC_0.005", "value": "0.005", "conditions": [{"name": "show_ad_number", "value": 2}]},
      {"name": "BTC_0.01", "value": "0.01", "conditions": [{"name": "show_ad_number", "value": 2}]},
      {"name": "BTC_0.05", "value": "0.05", "conditions": [{"name": "show_ad_number", "value": 2}]}
    ]
  },
  "events": {}
})";

// The shipped bitcoin screen and address form over a service with the six orders above, the
// price service scripted.
struct BTCViewsTest : OrdersTest {
  // The order of the steps matters: the data file is written before the service that reads it is
  // opened, and InitData runs last so that the game data is set up from the six orders and not
  // from the service of the base fixture.
  BTCViewsTest() {
    dir.Write("btc.json", kBtcServiceData);
    LocalCashRewardService::Options options;
    options.dataFile = dir.path / "btc.json";
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    // The raw pointer is taken before the move, which leaves local empty; ownership goes to
    // SetCashRewardService.
    service = local.get();
    SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();
    Data().InitData();
  }

  // Frames with the price service pumped before each, as the game loop does.
  void Play(double seconds) {
    // The small margin keeps rounding in the summed time from adding a frame: Play(kFrame) runs
    // exactly one.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      if (PriceService* prices = GetPriceService()) prices->Pump();
      world.Step(kFrame);
    }
  }
  // Steps the world once without pumping the price service, so a price answer is still pending
  // when this returns.
  BTCCashOutView* Show() {
    manager->OpenCashOutView("BTC");
    world.Step(kFrame);
    return Window<BTCCashOutView>(WindowNames::BTCCashOutView);
  }
  std::vector<std::string> RowNames(const BTCCashOutView* view) {
    std::vector<std::string> names;
    // A row being destroyed can still be among the children, and counting it would list orders of
    // an earlier show.
    for (const auto& row : view->cashOutItemParent->children())
      if (!row->IsDestroying())
        names.push_back(row->GetComponent<CurrencyBtn>()->cashOutItemInfo.itemName);
    return names;
  }
  std::string UsdLine() {
    return Window<BTCCashOutView>(WindowNames::BTCCashOutView)->usdAmountText->text;
  }

  // Install returns the scripted service, whose requests counter starts anew with each script.
  // When a script runs out of answers its last one is given again, so a single answer serves any
  // number of requests.
  PriceScope prices;
};

TEST_F(BTCViewsTest, TheBalanceHasEightDecimalsAndTheDollarLineTheLanguagesMoney) {
  const struct {
    LanguageType language;
    const char* usd;
  } cases[] = {
      {LanguageType::En, "≈4.94USD"},
      // The dollar line takes the language's money, its text stays "USD".
      {LanguageType::PT, "≈39.52USD"},
      {LanguageType::Ar, "≈4.94USD"},
  };
  // 0.00012345 x 40000 = 4.938, shown as 4.94. The Portuguese 39.52 is 8 times the rounded 4.94; 8
  // times 4.938 would read 39.50.
  Give("BTC", 0.00012345);
  for (const auto& c : cases) {
    SCOPED_TRACE(LanguageTypeName(c.language));
    // The language is set through the store before the screen opens, so each show has to take it
    // up by itself.
    Prefs().SetInt(LanguageManager::LanguageStoreKey, static_cast<int>(c.language));
    prices.Install({Answer(PriceAnswer::Outcome::Price, 40000)});
    BTCCashOutView* view = Show();
    ASSERT_NE(view, nullptr) << Resources::LastError();
    Play(0.1);
    EXPECT_EQ(view->cashAmountText->text, "0.00012345");
    EXPECT_EQ(view->usdAmountText->text, c.usd);
    view->closeBtn->onClick.Invoke();
    world.Step(kFrame);
  }
}

TEST_F(BTCViewsTest, EachShowPopsThePanelFromHalfToOneAndAHalf) {
  prices.Install({Answer(PriceAnswer::Outcome::Price, 40000)});
  for (int show = 0; show < 2; ++show) {
    BTCCashOutView* view = Show();
    ASSERT_NE(view, nullptr) << Resources::LastError();
    // On the second round this proves that the panel goes back to half its size instead of staying
    // at the 1.5 where the first show left it.
    EXPECT_NEAR(view->bg->localScale().x, 0.5f, 0.01f) << "show " << show;
    // In-out-back: it dips under the start first and swings past the end before it settles at
    // one and a half, not one.
    float lowest = 10, highest = 0;
    // Stepped one frame at a time, because the dip below 0.5 and the swing past 1.5 are gone by
    // the end and a single long Play would miss them.
    for (int frame = 0; frame < 33; ++frame) {
      Play(kFrame);
      lowest = std::min(lowest, view->bg->localScale().x);
      highest = std::max(highest, view->bg->localScale().x);
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_GT(highest, 1.5f);
    EXPECT_FLOAT_EQ(view->bg->localScale().x, 1.5f);
    view->closeBtn->onClick.Invoke();
    world.Step(kFrame);
  }
}

TEST_F(BTCViewsTest, TheDollarLineFollowsThePriceAnswerAndOnlyAnUnreachableServiceIsAskedAgain) {
  const std::string templateText = "≈0.00USD";
  // The checks come 0.1, 3 and 5 seconds after the show. An unreachable service is still at one
  // request after 3 s and at two after 5 s, so the second request falls between those times.
  const struct {
    const char* name;
    std::vector<PriceAnswer> answers;
    std::string shownAtOnce;
    int requestsAfterThreeSeconds;
    std::string shownAfterFiveSeconds;
    int requestsAfterFiveSeconds;
  } cases[] = {
      {"price", {Answer(PriceAnswer::Outcome::Price, 40000)}, "≈4.94USD", 1, "≈4.94USD", 1},
      // A reply that is not an object with a "data" list of objects, or has no price: the line
      // stays as it was and nobody asks again.
      {"missing", {Answer(PriceAnswer::Outcome::Missing)}, templateText, 1, templateText, 1},
      {"unreachable, then back",
       {Answer(PriceAnswer::Outcome::Unreachable), Answer(PriceAnswer::Outcome::Price, 40000)},
       " ≈ 0 USD",
       1,
       "≈4.94USD",
       2},
      {"unreachable for good",
       {Answer(PriceAnswer::Outcome::Unreachable)},
       " ≈ 0 USD",
       1,
       " ≈ 0 USD",
       2},
  };
  Give("BTC", 0.00012345);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrices* scripted = prices.Install(c.answers);
    BTCCashOutView* view = Show();
    ASSERT_NE(view, nullptr) << Resources::LastError();
    // Set while the answer is still pending. A line that nobody rewrites keeps exactly this text,
    // which is how the "missing" case is told from the unreachable one.
    view->usdAmountText->text = templateText;
    Play(0.1);
    EXPECT_EQ(view->usdAmountText->text, c.shownAtOnce);
    Play(2.9);
    EXPECT_EQ(scripted->requests, c.requestsAfterThreeSeconds);
    Play(2);
    EXPECT_EQ(view->usdAmountText->text, c.shownAfterFiveSeconds);
    EXPECT_EQ(scripted->requests, c.requestsAfterFiveSeconds);
    view->closeBtn->onClick.Invoke();
    // A hidden screen asks no more, whatever was pending.
    Play(12);
    EXPECT_EQ(scripted->requests, c.requestsAfterFiveSeconds);
  }
}

TEST_F(BTCViewsTest, ABalanceChangeRewritesTheBalanceAndAsksThePriceOnlyWhileTheScreenShows) {
  ScriptedPrices* scripted = prices.Install({Answer(PriceAnswer::Outcome::Price, 40000)});
  Give("BTC", 0.00012345);
  BTCCashOutView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  Play(0.1);
  ASSERT_EQ(scripted->requests, 1);
  // The amounts add up to 0.0002469, and 0.0002469 x 40000 = 9.876 gives the 9.88 below.
  Give("BTC", 0.00012345);
  Play(0.1);
  EXPECT_EQ(view->cashAmountText->text, "0.00024690");
  EXPECT_EQ(view->usdAmountText->text, "≈9.88USD");
  EXPECT_EQ(scripted->requests, 2);
  // Another wallet's change is not this screen's.
  Give("PayPal", 1);
  Play(0.1);
  EXPECT_EQ(scripted->requests, 2);

  view->closeBtn->onClick.Invoke();
  // The wallet does change here, but the closed screen must not react to it, so the count stays at
  // 2.
  Give("BTC", 0.0001);
  Play(0.1);
  EXPECT_EQ(scripted->requests, 2);
}

TEST_F(BTCViewsTest, EveryOrderHasARowThatFollowsItsOrderAndTheRowsGoWithTheScreen) {
  prices.Install({Answer(PriceAnswer::Outcome::Price, 40000)});
  Give("BTC", 0.002);
  // The address is written straight to the store, so the e-mail data has to be updated before a
  // request can find it.
  Prefs().SetString("BTCData_CashOutEmail", "bc1qstored");
  Data().UpdateCashOutEmailInfo("BTC", false);
  BTCCashOutView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  EXPECT_EQ(RowNames(view), (std::vector<std::string>{"BTC_0.0001", "BTC_0.0005", "BTC_0.001",
                                                      "BTC_0.005", "BTC_0.01", "BTC_0.05"}));
  CurrencyBtn* third = view->Row(2);
  ASSERT_NE(third, nullptr);
  // The service data says "0.001"; the row pads it to the eight decimals of the currency.
  EXPECT_EQ(third->zero_stageRdmItemValueText->text, "0.00100000");
  EXPECT_TRUE(third->zero_stageObject->activeInHierarchy());

  // With an address stored, the request goes straight to stage One and the row follows.
  third->zero_stageBtn->onClick.Invoke();
  Play(0.1);
  EXPECT_FALSE(ui->ViewIsActive(WindowNames::BTCEmailView));
  EXPECT_EQ(Data().GetCashOutItemInfoByCurrencyNameIndex("BTC", 2).currentStage, 1);
  EXPECT_TRUE(third->one_stageObject->activeInHierarchy());
  // The 2 is the order's show_ad_number from the service data.
  EXPECT_EQ(third->videosProgressBarText->text, "0/2");
  EXPECT_EQ(third->one_stageRdmItemValueText->text, "0.00100000");

  view->closeBtn->onClick.Invoke();
  world.Step(kFrame);
  // Counts the children themselves, so the rows must be really gone one frame after closing, not
  // just marked for destruction.
  EXPECT_EQ(view->cashOutItemParent->childCount(), 0u);
  view = Show();
  EXPECT_EQ(RowNames(view).size(), 6u) << "rebuilt on the next show";
}

// The address form as the order request opens it: no address stored yet.
struct BTCEmailViewTest : BTCViewsTest {
  // Without a stored address the controller refuses to move the order to stage One, returns false
  // and opens the form instead. The frame after the request lets the form start. Use it only while
  // no address is stored, or the expectation fails.
  BTCEmailView* Request(int index) {
    EXPECT_FALSE(manager->CashOutItemEnterOne_stage("BTC", index)) << "asked no address";
    world.Step(kFrame);
    return Window<BTCEmailView>(WindowNames::BTCEmailView);
  }
  bool Showing() { return ui->ViewIsActive(WindowNames::BTCEmailView); }
  int Stage(int index) {
    return Data().GetCashOutItemInfoByCurrencyNameIndex("BTC", index).currentStage;
  }
};

TEST_F(BTCEmailViewTest, AnEmptyAddressShowsTheErrorAndNoReturnsToTheEntryWithTheTextKept) {
  // Covers the 0.001 that order 2 costs, so the address is the only thing in the way of the
  // request.
  Give("BTC", 0.002);
  BTCEmailView* form = Request(2);
  ASSERT_NE(form, nullptr) << Resources::LastError();
  ASSERT_TRUE(Showing());
  EXPECT_TRUE(form->normalObj->activeInHierarchy());
  EXPECT_FALSE(form->confirmObj->activeInHierarchy());
  EXPECT_FALSE(form->errorObj->activeInHierarchy());

  form->confirmBtn->onClick.Invoke();
  EXPECT_TRUE(form->errorObj->activeInHierarchy());
  EXPECT_TRUE(form->normalObj->activeInHierarchy()) << "stays on the entry";
  EXPECT_FALSE(form->confirmObj->activeInHierarchy());

  // The error is still showing from the empty attempt; a confirm with text has to clear it as well
  // as switch to the confirm block.
  form->inputField->SetText("bc1qtyped");
  form->confirmBtn->onClick.Invoke();
  EXPECT_FALSE(form->errorObj->activeInHierarchy());
  EXPECT_FALSE(form->normalObj->activeInHierarchy());
  EXPECT_TRUE(form->confirmObj->activeInHierarchy());
  EXPECT_EQ(form->accountText->text, "bc1qtyped");

  form->noBtn->onClick.Invoke();
  EXPECT_TRUE(form->normalObj->activeInHierarchy());
  EXPECT_FALSE(form->confirmObj->activeInHierarchy());
  EXPECT_EQ(form->inputField->text(), "bc1qtyped");
  // Confirming only shows the address for a second look. Until yes is pressed, neither the store
  // nor the order's stage may change.
  EXPECT_EQ(Prefs().GetString("BTCData_CashOutEmail"), "") << "nothing stored before yes";
  EXPECT_EQ(Stage(2), 0);
}

TEST_F(BTCEmailViewTest, YesStoresTheAddressRequestsTheOrderAndTheNextOpeningStartsEmpty) {
  Give("BTC", 0.002);
  BTCEmailView* form = Request(2);
  ASSERT_NE(form, nullptr) << Resources::LastError();
  form->inputField->SetText("bc1qfirst");
  // Enter in the field confirms as the button does.
  form->inputField->onSubmit.Invoke(form->inputField->text());
  ASSERT_TRUE(form->confirmObj->activeInHierarchy());
  form->yesBtn->onClick.Invoke();
  world.Step(kFrame);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Prefs().GetString("BTCData_CashOutEmail"), "bc1qfirst");
  EXPECT_EQ(Data().GetCashOutEmailInfoByCurrencyName("BTC").email, "bc1qfirst");
  EXPECT_EQ(Stage(2), 1);
  // 0.002 - 0.001 = 0.001, compared with a tolerance because these amounts are not exact in
  // binary.
  EXPECT_NEAR(Data().GetCashByCurrencyName("BTC"), 0.001, 1e-9) << "the service took the order";

  // Opened again (as the controller does for an order), the form starts from an empty entry.
  form->inputField->SetText("leftover");
  form->errorObj->SetActive(true);
  // An order request would no longer open the form, since an address is now stored, so it is
  // opened directly.
  manager->OpenBTCEmailView("BTC", 1);
  world.Step(kFrame);
  // The form has to take over the new order; with the old index a later yes would request order 2
  // again.
  EXPECT_EQ(form->index, 1);
  EXPECT_EQ(form->inputField->text(), "");
  EXPECT_FALSE(form->errorObj->activeInHierarchy());
  EXPECT_TRUE(form->normalObj->activeInHierarchy());
  // The close button leaves without storing anything.
  form->closeBtn->onClick.Invoke();
  world.Step(kFrame);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Stage(1), 0);
}

}  // namespace
}  // namespace bs::screenstest
