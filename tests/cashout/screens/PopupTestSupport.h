/*
 * Gives the popup tests a working reward setup: a reward service with an in-memory database fed
 * from a written JSON file, the window and reward managers, and an ad object that holds a request
 * until the test answers it. A test opens a popup by window, currency and event, presses controls
 * by node name, then compares the service balance and the recorded outcomes. The fixture puts
 * itself into two process-wide slots, the reward service and the ad of CAd, and hands both back
 * when the test ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ScreensTestSupport.h"
#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowDelegate.h"
#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/reward/LocalCashRewardService.h"
#include "support/HeldAd.h"

namespace bs::screenstest {

// Rewards of every pick condition, for the three currencies of the popup, and two orders each.
inline constexpr std::string_view kPopupServiceData = R"({
  "currencies": [
    {"name": "PayPal", "decimals": 2}, {"name": "Amazon", "decimals": 2},
    {"name": "Diamond", "decimals": 0}, {"name": "iPhone12", "decimals": 2},
    {"name": "BTC", "decimals": 8}
  ],
  "items": {
    "PayPal": [{"name": "PayPal_10", "value": 10}, {"name": "PayPal_20", "value": 20}],
    "Amazon": [{"name": "Amazon_5", "value": 5}],
    "Diamond": [{"name": "D100", "value": 100}],
    "iPhone12": [{"name": "Prize_1", "value": 1000}],
    "BTC": [{"name": "BTC_1", "value": "0.001"}]
  },
  "events": {
    "AdPP": {"currency": "PayPal", "pick": "ad", "amount": "1.25", "shrink": false},
    "DirectPP": {"currency": "PayPal", "pick": "direct", "amount": "2.00", "shrink": false},
    "DoublePP": {"currency": "PayPal", "pick": "doubleRule", "amount": "1.50", "shrink": false},
    "NopopPP": {"currency": "PayPal", "pick": "nopop", "amount": "0.25", "shrink": false},
    "OffPP": {"currency": "PayPal", "show": false, "amount": "1.00"},
    "DirectAM": {"currency": "Amazon", "pick": "direct", "amount": "0.75", "shrink": false},
    "AdBT": {"currency": "BTC", "pick": "ad", "amount": "0.00001234", "shrink": false},
    "AdDA": {"currency": "Diamond", "pick": "ad", "amount": 5, "shrink": false},
    "DoubleDA": {"currency": "Diamond", "pick": "doubleRule", "amount": 5, "shrink": false},
    "DirectiP": {"currency": "iPhone12", "pick": "direct", "amount": "1.00", "shrink": false},
    "AdiP": {"currency": "iPhone12", "pick": "ad", "amount": "1.00", "shrink": false},
    "OffDA": {"currency": "Diamond", "show": false, "amount": 5},
    "OffiP": {"currency": "iPhone12", "show": false, "amount": "1.00"}
  }
})";

using ::bs::HeldAd;

// The reward layer open over the data above, with the shipped layers and templates.
struct PopupTest : ScreensTest {
  PopupTest() {
    dir.Write("rewards.json", kPopupServiceData);
    LocalCashRewardService::Options options;
    options.dataFile = dir.path / "rewards.json";
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    // Ownership moves into the global slot on the next line, so this plain pointer is the
    // fixture's own way to reach the service afterwards. It is valid until the destructor puts the
    // previous service back.
    service = local.get();
    previousService = SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();

    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    manager = world.CreateNode("CashOutManager")->AddComponent<CashOutManager>();
    auto held = std::make_unique<HeldAd>();
    ad = held.get();
    previousAd = std::exchange(CAd::instance().ad, std::move(held));
    // The data is initialised after the service is installed and opened, and before any window is
    // built, so the windows find the currencies and events of the JSON above.
    Data().InitData();
    ui->InitLayers();
    ui->OpenWindow("SmallRewardView", LayerNames::TipLayer);
  }
  // This body runs before the members are destroyed and before the base class tears the singletons
  // down. The service is therefore taken out while the clock and the temporary directory named in
  // its options still exist.
  ~PopupTest() override {
    CAd::instance().ad = std::move(previousAd);
    SetCashRewardService(std::move(previousService));
  }

  cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }
  // Asks the service directly and not the data manager, so a test sees what was really credited
  // even when no refresh has reached the screens.
  double Balance(std::string_view currency) { return service->GetBalance(currency); }

  // Opens a popup the way the reward flows do, recording each outcome.
  void Open(std::string_view window, std::string currency, std::string event) {
    // The delegate appends every answer, so a popup that answered twice would leave two entries
    // and fail a comparison with a one-element vector.
    ui->OpenWindow(window, LayerNames::InfoLayer,
                   {std::move(currency), std::move(event),
                    WindowDelegate{[this](bool taken) { outcomes.push_back(taken); }}});
  }
  // Gives null both for a window that was never built and for one whose reference has become
  // empty. A closed window that is kept still gives its node.
  Node* Popup(std::string_view window) {
    const auto it = ui->windows.find(window);
    return it == ui->windows.end() || !it->second.Get() ? nullptr : it->second.Get()->node();
  }
  bool Showing(std::string_view window, std::string_view control) {
    Node* popup = Popup(window);
    Node* found = popup ? popup->FindDeep(control) : nullptr;
    // Tests the whole parent chain: a button that is itself active counts as hidden while its
    // popup is closed.
    return found && found->activeInHierarchy();
  }
  void Press(std::string_view window, std::string_view control) {
    Node* popup = Popup(window);
    Node* found = popup ? popup->FindDeep(control) : nullptr;
    // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
    ASSERT_NE(found, nullptr) << control;
    found->GetComponent<Button>()->Press();
  }

  cashouttempdir::TempDir dir;
  std::unique_ptr<CashRewardService> previousService;
  std::unique_ptr<CAdVandle> previousAd;
  LocalCashRewardService* service = nullptr;
  CashOutUIManager* ui = nullptr;
  CashOutManager* manager = nullptr;
  HeldAd* ad = nullptr;
  std::vector<bool> outcomes;
};

}  // namespace bs::screenstest
