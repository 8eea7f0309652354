/*
 * Checks the reward popups from opening to payout. A test opens a window for a currency and event,
 * lets game time run, presses a button and, where that button plays an ad, answers the held
 * request with success or skip. It then compares the outcome list and the service balance with a
 * table row. The popup closes first and the credit follows once the coins have landed, so the
 * tests look at the balance both before and after that flight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/PrizeReceiveView.h"
#include "cashout/screens/ReceiveView.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

// Short form of the window name used by most calls below.
constexpr std::string_view kReceive = WindowNames::ReceiveView;

// Returns a marker text when the popup or the node is missing, so the comparison fails with a
// readable value instead of dereferencing null.
std::string TextOf(Node* popup, std::string_view name) {
  Node* n = popup ? popup->FindDeep(name) : nullptr;
  return n ? n->GetComponent<Text>()->text : "<none>";
}

// The three events differ only in their pick condition and amount. The ad button stands at y -360
// when alone; paired with the double button it moves to -300 and the other takes -420, so the pair
// stays centred on -360.
TEST_F(PopupTest, EachPickConditionShowsItsButtons) {
  const struct {
    const char* event;
    bool get, ad, twice, noThanksAfter3s;
    Vec3 adPos;
  } cases[] = {
      {"AdPP", false, true, false, true, {0, -360, 0}},
      {"DirectPP", true, false, false, false, {}},
      {"DoublePP", false, true, true, true, {0, -300, 0}},
  };
  for (const auto& c : cases) {
    Open(kReceive, "PayPal", c.event);
    ASSERT_TRUE(ui->ViewIsActive(kReceive)) << c.event;
    EXPECT_EQ(Showing(kReceive, "getButton"), c.get) << c.event;
    EXPECT_EQ(Showing(kReceive, "getAdButton"), c.ad) << c.event;
    EXPECT_EQ(Showing(kReceive, "getDoubleButton"), c.twice) << c.event;
    EXPECT_TRUE(Showing(kReceive, "closeButton")) << c.event;
    EXPECT_FALSE(Showing(kReceive, "noThanksButton")) << c.event;
    // Positions are compared just for buttons that the pick condition shows; the direct row leaves
    // its position at the default.
    if (c.ad) {
      EXPECT_EQ(Popup(kReceive)->FindDeep("getAdButton")->localPosition(), c.adPos) << c.event;
    }
    if (c.twice) {
      EXPECT_EQ(Popup(kReceive)->FindDeep("getDoubleButton")->localPosition(), (Vec3{0, -420, 0}));
    }
    // Runs 179 frames, one short of 3 s. The single step that follows completes frame 180, which
    // pins the button's appearance to that exact frame.
    Run(3.0 - kFrame);
    EXPECT_FALSE(Showing(kReceive, "noThanksButton")) << c.event << " before 3 s";
    world.Step(kFrame);
    EXPECT_EQ(Showing(kReceive, "noThanksButton"), c.noThanksAfter3s) << c.event << " at 3 s";
    Press(kReceive, "closeButton");
    EXPECT_FALSE(ui->ViewIsActive(kReceive));
  }
  // The list is not cleared between rows, so it holds one "not taken" for each of the three closes
  // and proves that none answered twice.
  EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false}));
}

// The first show is closed after 1 s, with 2 s left until its button would appear. The second show
// then runs for 4 s, so a delay left over from the first would reveal the button on a popup that
// must not have it.
TEST_F(PopupTest, ADirectShowRightAfterAnAdShowKeepsTheNoThanksButtonHidden) {
  Open(kReceive, "PayPal", "AdPP");
  Run(1.0);
  Press(kReceive, "closeButton");
  Open(kReceive, "PayPal", "DirectPP");
  Run(4.0);
  EXPECT_FALSE(Showing(kReceive, "noThanksButton"));
}

// The double button pays the amount twice, 2 * 1.50 = 3.00, while a skipped ad pays nothing and
// answers false. The nopop event pays its 0.25 without any press, and the event with "show" false
// pays nothing.
TEST_F(PopupTest, TakingCreditsTheDecisionAfterTheFlightOnceOrTwice) {
  const struct {
    const char* event;
    const char* button;  // nullptr: nothing to press (nopop)
    bool adSucceeds;
    double credited;
    std::vector<bool> outcomes;
  } cases[] = {
      {"DirectPP", "getButton", false, 2.00, {true}},
      {"AdPP", "getAdButton", true, 1.25, {true}},
      {"DoublePP", "getDoubleButton", true, 3.00, {true}},
      {"DoublePP", "getAdButton", false, 0, {false}},
      {"AdPP", "noThanksButton", false, 0, {false}},
      {"NopopPP", nullptr, false, 0.25, {true}},
      {"OffPP", nullptr, false, 0, {false}},
  };
  for (const auto& c : cases) {
    outcomes.clear();
    // Balances carry over from row to row, so each row measures the difference from its own start.
    const double before = Balance("PayPal");
    Open(kReceive, "PayPal", c.event);
    if (c.button) {
      // This button appears 3 s after opening, so the wait brings the popup to the state in which
      // a player could press it.
      if (std::string_view(c.button) == "noThanksButton") Run(3.0);
      Press(kReceive, c.button);
      // The two remaining buttons, for one ad or for doubling, ask for a rewarded ad. The popup
      // has to stay open until the request taken here is answered.
      if (std::string_view(c.button) != "getButton" &&
          std::string_view(c.button) != "noThanksButton") {
        EXPECT_TRUE(ui->ViewIsActive(kReceive)) << c.event << ": open while the ad plays";
        HeldAd::Request r = ad->Take();
        EXPECT_EQ(r.scenes, "ReceiveView");
        EXPECT_EQ(r.position, c.button);
        if (c.adSucceeds) {
          r.success();
        } else {
          r.skip();
        }
      }
    }
    EXPECT_FALSE(ui->ViewIsActive(kReceive)) << c.event;
    EXPECT_EQ(Balance("PayPal"), before) << c.event << ": nothing before the coins land";
    // Long enough for the coin flight to end and the credit to arrive.
    Run(1.5);
    EXPECT_NEAR(Balance("PayPal") - before, c.credited, 1e-9) << c.event << " " << c.button;
    EXPECT_EQ(outcomes, c.outcomes) << c.event;
  }
  // Declining is the one press in this table that leads to an interstitial, and it does so once.
  // The list covers all rows, so an interstitial after a paid or skipped reward would show up
  // here.
  EXPECT_EQ(ad->interstitials, std::vector<std::string>{"ReceiveView/noThanksButton"});
}

// An offer the service refuses shows no popup of any of the three kinds, credits nothing and
// answers "not taken" at once, so an opener that waits for the answer goes on.
TEST_F(PopupTest, ARefusedOfferShowsNoPopupAndAnswersNotTaken) {
  const struct {
    std::string_view window;
    const char* currency;
    const char* event;
  } cases[] = {
      {kReceive, "PayPal", "OffPP"},
      {WindowNames::DiamondReceiveView, "Diamond", "OffDA"},
      {WindowNames::PrizeReceiveView, "iPhone12", "OffiP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    outcomes.clear();
    const double before = Balance(c.currency);
    Open(c.window, c.currency, c.event);
    EXPECT_FALSE(ui->ViewIsActive(c.window));
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    // Runs past the 3 s at which the receive popup would reveal a delayed button, so a late
    // opening or a second answer would be noticed.
    Run(4.0);
    EXPECT_FALSE(ui->ViewIsActive(c.window));
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "answered once";
    EXPECT_EQ(Balance(c.currency), before);
    EXPECT_TRUE(ad->rewarded.empty());
  }
}

// The same fields are formatted by currency: dollars get a sign and two decimals, bitcoin gets
// eight decimals and no sign. The progress bar measures against the smaller PayPal order, 10
// rather than 20, and shows the bitcoin goal as 0.001 without padding.
TEST_F(PopupTest, AmountsAreWalletTextsAndBitcoinHasEightDecimals) {
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "BTC", 0.0005));
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 4.5));
  // AddCash went straight to the service, so the data manager is told to update each currency
  // before the popups show it.
  Data().UpdateCurrencyCash("BTC");
  Data().UpdateCurrencyCash("PayPal");
  const struct {
    const char* currency;
    const char* event;
    const char* cash;
    const char* collect;
    const char* progress;
  } cases[] = {
      {"BTC", "AdBT", "0.00050000", "+ 0.00001234", "0.00050000/0.001"},
      {"PayPal", "AdPP", "$4.50", "+ $1.25", "$4.50/$10.00"},
  };
  for (const auto& c : cases) {
    Open(kReceive, c.currency, c.event);
    Node* popup = Popup(kReceive);
    EXPECT_EQ(TextOf(popup, "CashAmount"), c.cash);
    EXPECT_EQ(TextOf(popup, "CollectAmount"), c.collect);
    EXPECT_EQ(TextOf(popup, "BarText"), c.progress);
    Press(kReceive, "closeButton");
  }
  Open(kReceive, "BTC", "AdBT");
  EXPECT_EQ(TextOf(Popup(kReceive), "Target"),
            "Collect another 0.00100000 to exchange for gift cards!");
}

// The doubled diamond event pays 2 * 5 = 10; the other rows pay their plain amount. Unlike a
// refusal, which answers at once, a taken reward answers only after the coins have landed.
TEST_F(PopupTest, DiamondAndPrizePopupsReportTheirRewardOnce) {
  const struct {
    std::string_view window;
    const char* currency;
    const char* event;
    const char* button;
    double credited;
  } cases[] = {
      {WindowNames::DiamondReceiveView, "Diamond", "AdDA", "getAdButton", 5},
      {WindowNames::DiamondReceiveView, "Diamond", "DoubleDA", "getDoubleButton", 10},
      {WindowNames::PrizeReceiveView, "iPhone12", "DirectiP", "getButton", 1},
      {WindowNames::PrizeReceiveView, "iPhone12", "AdiP", "getAdButton", 1},
  };
  for (const auto& c : cases) {
    outcomes.clear();
    const double before = Balance(c.currency);
    Open(c.window, c.currency, c.event);
    Run(0.6);  // the prize popup's opening animation enables its buttons
    Press(c.window, c.button);
    // Buttons other than the direct one wait for an ad, which succeeds here at once.
    if (std::string_view(c.button) != "getButton") ad->Take().success();
    EXPECT_TRUE(outcomes.empty()) << c.event << ": nothing before the coins land";
    Run(1.5);
    EXPECT_NEAR(Balance(c.currency) - before, c.credited, 1e-9) << c.event;
    EXPECT_EQ(outcomes, std::vector<bool>{true}) << c.event;
  }
}

// A press during the opening animation must be dropped, not queued: the popup is still open after
// it and closes only on the second press. The extra frame carries the clock safely past the end of
// the animation.
TEST_F(PopupTest, PrizeButtonsWaitForTheOpeningAnimation) {
  Open(WindowNames::PrizeReceiveView, "iPhone12", "DirectiP");
  auto* view = Popup(WindowNames::PrizeReceiveView)->GetComponent<PrizeReceiveView>();
  EXPECT_FALSE(view->isCanClick);
  Press(WindowNames::PrizeReceiveView, "getButton");
  EXPECT_TRUE(ui->ViewIsActive(WindowNames::PrizeReceiveView)) << "ignored while it opens";
  Run(PrizeReceiveView::kOpenSeconds + kFrame);
  EXPECT_TRUE(view->isCanClick);
  Press(WindowNames::PrizeReceiveView, "getButton");
  EXPECT_FALSE(ui->ViewIsActive(WindowNames::PrizeReceiveView));
}

}  // namespace
}  // namespace bs::screenstest
