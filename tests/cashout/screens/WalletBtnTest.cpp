/*
 * Checks the wallet buttons on the main screen: each shows the balance of its own currency and is
 * visible while the reward layer is open. A balance reaches a button in two steps, a credit in the
 * service and then an update through the data manager, while visibility follows a flag plus a
 * message announcing its change.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/WalletBtn.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

struct WalletBtnTest : PopupTest {
  WalletBtn* Make(std::string wallet, Vec3 at) {
    Node* n = world.CreateNode(wallet + "Wallet");
    // The node stays inactive until its wallet name, text and position flag are set, so the button
    // does not come to life with empty fields.
    n->SetActive(false);
    n->SetLocalPosition(at);
    n->AddComponent<Image>();
    n->AddComponent<Button>();
    Text* amount = n->CreateChild("Amount")->AddComponent<Text>();
    auto* button = n->AddComponent<WalletBtn>();
    button->walletName = std::move(wallet);
    button->amountText = amount;
    button->isUpdatePosData = true;
    n->SetActive(true);
    return button;
  }
  void Credit(std::string_view currency, double value) {
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, currency, value));
    Data().UpdateCurrencyCash(currency);
  }
};

// Each row credits twice from an empty balance, for example 1.25 + 2.5 = 3.75 for PayPal. The
// iPhone12 credit in between must leave the text alone. Diamonds show two decimals here although
// the data lists none, and their button has no click listener.
TEST_F(WalletBtnTest, EachWalletCountsUpItsOwnBalanceInItsOwnForm) {
  const struct {
    const char* wallet;
    double first, second;
    const char* before;
    const char* after;
    bool opensScreen;
  } cases[] = {
      {"PayPal", 1.25, 2.5, "$1.25", "$3.75", true},
      {"Amazon", 0.5, 0.25, "$0.50", "$0.75", true},
      {"BTC", 0.00001, 0.00000234, "0.00001000", "0.00001234", true},
      {"Diamond", 5, 7, "5.00", "12.00", false},
  };
  for (const auto& c : cases) {
    WalletBtn* button = Make(c.wallet, {-300, 820, 0});
    Credit(c.wallet, c.first);
    EXPECT_EQ(button->amountText->text, c.before) << c.wallet;
    const std::string untouched = button->amountText->text;
    Credit("iPhone12", 1);
    EXPECT_EQ(button->amountText->text, untouched) << c.wallet << ": another wallet's change";
    Credit(c.wallet, c.second);
    EXPECT_EQ(button->amountText->text, c.after) << c.wallet;
    EXPECT_EQ(button->node()->GetComponent<Button>()->onClick.listenerCount(),
              c.opensScreen ? 1u : 0u)
        << c.wallet;
  }
  // The buttons were made with the position flag set, so they stored where they stand.
  EXPECT_EQ(Data().P1Pos(), (Vec3{-300, 820, 0}));
  EXPECT_EQ(Data().P3Pos(), (Vec3{-300, 820, 0}));
}

// Setting the flag alone is not enough; the button reacts to the message. It must keep listening
// while inactive, or the second message could not bring it back.
TEST_F(WalletBtnTest, ShowsOnlyWhileTheRewardLayerIsOpen) {
  WalletBtn* button = Make("PayPal", {0, 0, 0});
  EXPECT_TRUE(button->node()->activeSelf());
  Data().CashOutBool = false;
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_IsCahsOutBool);
  EXPECT_FALSE(button->node()->activeSelf());
  Data().CashOutBool = true;
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_IsCahsOutBool);
  EXPECT_TRUE(button->node()->activeSelf());
}

}  // namespace
}  // namespace bs::screenstest
