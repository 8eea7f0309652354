/*
 * Boots a headless game with the game scene and checks that calls through CashOutExternalManager
 * end at the same wallets that cashout::DataManager and the cash reward service report. Each test
 * calls Start before it touches a singleton, because Start boots the host, loads the scene, adds
 * the start-up services and then steps frames. The threat test follows the money the whole way: a
 * wheel view is shown and closed, the wallet shrinks, and a toast and a floating text name the
 * amount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/GameHost.h"
#include "cashout/core/DataManager.h"
#include "framework/TipsView.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/ScoreControl.h"
#include "game/WheelRewardView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

// The game's door into the reward layer as the running game has it: the game scene, the services
// of a headless run and the real reward layer started by the install's attribution. No stand-in
// answers any call.
class RewardDoorTest : public HeadlessRunTest {
 protected:
  RewardDoorTest() : HeadlessRunTest("billstack-door-") {}

  // A failed ASSERT in here returns from Start alone, not from the test that called it.
  void Start(RewardServiceSetting setting = RewardServiceSetting::Open) {
    options.rewardService = setting;
    Boot(1);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    Advance(1.5);
  }
  void Advance(double seconds) {
    // Steps whole frames of a fixed length instead of sleeping, so game time passes at the same
    // rate on a slow machine.
    for (int i = host->FramesFor(seconds); i > 0; --i) host->Step(GameHost::kFrameSeconds);
  }

  // Gives the names and not a count, so that a failing comparison prints which routes have no
  // handler.
  static std::vector<std::string> Unanswered() {
    std::vector<std::string> missing;
    CashOutExternalManager::routes.ForEachRoute([&](const char* name, bool installed) {
      if (!installed) missing.push_back(name);
    });
    return missing;
  }

  // Texts come in child order, so back() is the last active toast. LoadUI hangs under the same
  // node and is skipped; if it is absent, the pointer is null and excludes nothing.
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    auto* tips = host->world().root()->GetComponentInChildren<TipsView>(true);
    if (!tips) return texts;
    const Node* loading = tips->node()->Find("LoadUI");
    for (auto& toast : tips->node()->children())
      if (toast->activeSelf() && toast.get() != loading)
        if (auto* text = toast->GetComponentInChildren<Text>(true)) texts.push_back(text->text);
    return texts;
  }
  std::string TextOf(const char* path) {
    Node* node = host->world().Find(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    // A missing node or Text yields a marker with the path, so the comparison fails readably
    // instead of crashing on null.
    return text ? text->text : "<missing " + std::string(path) + ">";
  }
};

TEST_F(RewardDoorTest, OnceTheLayerIsOpenEveryRouteOfTheDoorIsAnswered) {
  Start();
  ASSERT_TRUE(DataManager::Instance().CashOutBool);
  EXPECT_EQ(Unanswered(), std::vector<std::string>{});
}

TEST_F(RewardDoorTest, TheDoorReadsTheWalletsTheLayerHolds) {
  Start();
  CashOutExternalManager* door = CashOutExternalManager::Instance();
  ASSERT_NE(door, nullptr);
  cashout::DataManager::Instance()->CollectCash("PayPal", 250);
  const double paypal = cashout::DataManager::Instance()->GetCashByCurrencyName("PayPal");
  // At least, not exactly: CollectCash adds to whatever the wallet held after the start.
  EXPECT_GE(paypal, 250);
  EXPECT_DOUBLE_EQ(door->GetCashAmount("PayPal"), paypal);
  EXPECT_EQ(door->ShowCashText(100, 0, 1), "100");
  EXPECT_EQ(door->GetDayMissionTodayIndex(),
            cashout::DataManager::Instance()->DayMissionTodayIndex());
}

// A threatening character of the idle wheel takes 100 from the PayPal wallet, or all of a smaller
// one, and says how much it took: the amounts come through the door from the layer's wallet.
TEST_F(RewardDoorTest, AThreatOfTheWheelChargesTheRealWalletAndShowsTheCharge) {
  const struct {
    double wallet;
    double left;
    const char* toast;
    const char* floating;
  } cases[] = {{250, 150, "PayPal: $100 deducted", "-$100"},
               {40, 0, "PayPal: $40 deducted", "-$40"}};
  Start();
  cashout::DataManager& data = *cashout::DataManager::Instance();
  WheelRewardView& view = *GameManager::instance->WheelRewardView();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wallet);
    // Both cases share one running layer. Without emptying the wallet, the second case would add
    // its 40 to the 150 left by the first.
    const double held = data.GetCashByCurrencyName("PayPal");
    if (held > 0) {
      ASSERT_TRUE(data.SubCash("PayPal", held));
    }
    data.CollectCash("PayPal", c.wallet);
    ASSERT_DOUBLE_EQ(data.GetCashByCurrencyName("PayPal"), c.wallet);
    view.ShowView("robber");
    view.CloseView();
    // No frame runs between ShowView and these checks, so the charge and both texts must be in
    // place once CloseView returns.
    EXPECT_DOUBLE_EQ(data.GetCashByCurrencyName("PayPal"), c.left);
    EXPECT_DOUBLE_EQ(GetCashRewardService()->GetBalance("PayPal"), c.left);
    const std::vector<std::string> toasts = Toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), c.toast);
    EXPECT_EQ(TextOf("//DeductWallet/DeductText"), c.floating);
    Advance(WheelRewardView::kDeductSeconds + 0.1);
  }
}

}  // namespace
}  // namespace bs
