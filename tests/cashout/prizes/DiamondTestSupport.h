#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/prizes/DiamondCashOutItem.h"
#include "cashout/prizes/DiamondCashOutView.h"
#include "game/DataManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/reward/LocalCashRewardService.h"
#include "support/HeadlessRunTest.h"

namespace bs::diamondtest {

// Twelve Diamond orders, dealt by the shipped tuning table into six groups of two: D1 (group 0,
// second row) needs no ad at all, every other order one. The popup event pays a fixed amount.
inline constexpr std::string_view kDiamondServiceData = R"({
  "currencies": [
    {"name": "PayPal", "decimals": 2}, {"name": "Amazon", "decimals": 2},
    {"name": "Diamond", "decimals": 0}, {"name": "iPhone12", "decimals": 2},
    {"name": "BTC", "decimals": 8}
  ],
  "items": {
    "PayPal": [{"name": "PayPal_50", "value": 50}],
    "Amazon": [{"name": "Amazon_10", "value": 10}],
    "Diamond": [
      {"name": "D0", "value": 500, "conditions": [{"name": "show_ad_number", "value": 1}]},
      {"name": "D1", "value": 200, "conditions": [{"name": "show_ad_number", "value": 0}]},
      {"name": "D2", "value": 600}, {"name": "D3", "value": 3000}, {"name": "D4", "value": 800},
      {"name": "D5", "value": 4000}, {"name": "D6", "value": 500}, {"name": "D7", "value": 2500},
      {"name": "D8", "value": 1000}, {"name": "D9", "value": 5000}, {"name": "D10", "value": 700},
      {"name": "D11", "value": 3500}
    ],
    "iPhone12": [{"name": "Prize_1", "value": 1000}],
    "BTC": [{"name": "BTC_1", "value": "0.001"}]
  },
  "events": {
    "DailyDA": {"currency": "Diamond", "pick": "direct", "amount": 600, "shrink": false}
  }
})";

// The whole game started headless (its scene, real templates and services, the reward layer
// open) over the service data above.
struct DiamondGameTest : HeadlessRunTest {
  DiamondGameTest() : HeadlessRunTest("billstack-diamond-") {}

  void Start() {
    options.rewardData = dir / "rewards.json";
    std::ofstream(options.rewardData) << kDiamondServiceData;
    Boot(3);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  }

  static cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }
  static CashOutManager& Manager() { return *CashOutManager::Instance(); }
  static LocalCashRewardService& Service() {
    return dynamic_cast<LocalCashRewardService&>(*GetCashRewardService());
  }
  Node* Find(std::string_view path) { return host->world().Find(path); }
  bool Active(std::string_view path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  void Give(double diamonds) {
    ASSERT_TRUE(Service().AddCash(CoinRuleType::Fixed, "Diamond", diamonds));
    Data().UpdateCurrencyCash("Diamond");
  }
  // The Diamond screen as the window manager shows it; `walkthrough`: the hint was showing.
  DiamondCashOutView* OpenScreen(bool walkthrough) {
    CashOutUIManager::Instance()->OpenWindow("Diamond/DiamondCashOutView", "NormalLayer",
                                             {std::string("Diamond"), walkthrough});
    EXPECT_TRUE(Run("wait 0.5"));
    const auto it = CashOutUIManager::Instance()->windows.find("Diamond/DiamondCashOutView");
    return it == CashOutUIManager::Instance()->windows.end()
               ? nullptr
               : dynamic_cast<DiamondCashOutView*>(it->second.Get());
  }
  // The stored stage of a Diamond order.
  static int Stage(std::string_view item) {
    return Prefs().GetInt("Diamond" + std::string(item) + "Data_CashOutStageIndex");
  }
  void LaterSeconds(double seconds) {
    dynamic_cast<ManualClock&>(host->clock()).AddSeconds(seconds);
  }
};

}  // namespace bs::diamondtest
