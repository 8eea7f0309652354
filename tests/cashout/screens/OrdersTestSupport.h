/*
 * Builds a complete cash-out environment for screen tests: a local reward service on an in-memory
 * database, a small tuning table, the window manager and the controller, all in one test world.
 * The order of construction matters, because data is loaded only after the service and the tuning
 * rows are in place. Tests then bring orders into a state by writing preferences and refreshing
 * the data, open windows, and advance frames (Run) or the wall clock (Later) separately. The
 * destructor takes the singletons down while the world and the clock still exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cashout/core/CashOutCoreTestSupport.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/LayerNames.h"
#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "game/DataManager.h"
#include "game/GameTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/PreferenceStore.h"

namespace bs::screenstest {

// Six orders in each wallet; the first PayPal order needs 3 ads in stage One, the Amazon ones 1.
inline constexpr std::string_view kOrdersServiceData = R"({
  "currencies": [
    {"name": "PayPal", "decimals": 2}, {"name": "Amazon", "decimals": 2},
    {"name": "Diamond", "decimals": 0}, {"name": "iPhone12", "decimals": 2},
    {"name": "BTC", "decimals": 8}
  ],
  "items": {
    "PayPal": [
      {"name": "PayPal_50", "value": 50, "conditions": [{"name": "show_ad_number", "value": 3}]},
      {"name": "PayPal_100", "value": 100, "conditions": [{"name": "show_ad_number", "value": 5}]},
      {"name": "PayPal_200", "value": 200, "conditions": [{"name": "show_ad_number", "value": 8}]},
      {"name": "PayPal_300", "value": 300, "conditions": [{"name": "show_ad_number", "value": 10}]},
      {"name": "PayPal_500", "value": 500, "conditions": [{"name": "show_ad_number", "value": 12}]},
      {"name": "PayPal_1000", "value": 1000, "conditions": [{"name": "show_ad_number", "value": 15}]}
    ],
    "Amazon": [
      {"name": "Amazon_10", "value": 10, "conditions": [{"name": "show_ad_number", "value": 1}]},
      {"name": "Amazon_25", "value": 25, "conditions": [{"name": "show_ad_number", "value": 1}]},
      {"name": "Amazon_50", "value": 50, "conditions": [{"name": "show_ad_number", "value": 1}]},
      {"name": "Amazon_100", "value": 100, "conditions": [{"name": "show_ad_number", "value": 1}]},
      {"name": "Amazon_200", "value": 200, "conditions": [{"name": "show_ad_number", "value": 1}]},
      {"name": "Amazon_500", "value": 500, "conditions": [{"name": "show_ad_number", "value": 1}]}
    ],
    "Diamond": [{"name": "D0", "value": 100}, {"name": "D1", "value": 200}, {"name": "D2", "value": 300}, {"name": "D3", "value": 400}, {"name": "D4", "value": 500}, {"name": "D5", "value": 600}, {"name": "D6", "value": 700}, {"name": "D7", "value": 800}, {"name": "D8", "value": 900}, {"name": "D9", "value": 1000}, {"name": "D10", "value": 1100}, {"name": "D11", "value": 1200}],
    "iPhone12": [{"name": "Prize_1", "value": 1000}],
    "BTC": [{"name": "BTC_1", "value": "0.00012345"}]
  },
  "events": {}
})";

// The shipped windows and layers over an open local service with the data above, the tuning
// rows the orders read (stage Two: 4 ads within a day; waiting period 600 s), the window manager
// and the cash-out controller; the layer is open. The wall clock starts at 2024-03-10 12:00 UTC.
struct OrdersTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;

  OrdersTest() {
    dir.Write("rewards.json", kOrdersServiceData);
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");

    LocalCashRewardService::Options options;
    options.dataFile = dir.path / "rewards.json";
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    // Ownership goes to the global slot in the next statement, so a plain pointer is kept for the
    // tests. It is valid only as long as this service stays installed; a derived fixture that
    // installs another must repoint it.
    service = local.get();
    previousService = SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();

    ExtraDataManager* table =
        world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
    // Leaves only the four rows below, whatever the component may have held, so that tests do not
    // depend on the shipped tuning values.
    table->dicDataManager.clear();
    // Each row is taken by value so that it can be moved into the table; the key is copied out
    // before that.
    for (std::vector<std::string> row : std::vector<std::vector<std::string>>{
             {"ExtraData_TimeLeft", "600"},
             {"ExtraData_CashOutItemTwo_stageValidTime", "86400"},
             {"ExtraData_CashOutItemTwo_stageTarget", "4"},
             {"ExtraData_CashOutItemThree_stageValidTime", "259200"}}) {
      const std::string key = row.front();
      table->dicDataManager[key] = ExcelItem{std::move(row)};
    }

    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    manager = world.CreateNode("CashOutManager")->AddComponent<CashOutManager>();
    // Needs the service and the tuning rows above.
    Data().InitData();
    ui->InitLayers();
  }
  // Runs before the members are destroyed, so the singletons still have the world, clock and
  // preferences while they go. The former reward service is put back last.
  ~OrdersTest() override {
    SingletonRegistry::TearDownAll();
    // This flag belongs to the game's own DataManager and would otherwise carry over into the next
    // test.
    DataManager::Instance().CashOutBool = false;
    SetCashRewardService(std::move(previousService));
  }

  // Written with its namespace because the plain name, as used in the destructor, is the game's
  // DataManager, a different class.
  cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }

  // Whole frames of game time; the wall clock stays where it is.
  void Run(double seconds) {
    // The tolerance keeps rounding in the sum from adding a frame: Run(1.5) is 90 frames.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
  }
  // The wall clock moves on, then one frame runs (the controller reads the clock each frame).
  void Later(double seconds) {
    // However large the jump, just one frame runs, so animations hardly move while deadlines may
    // pass.
    clock.AddSeconds(seconds);
    world.Step(kFrame);
  }
  // The cached balance is refreshed after the service has booked the amount. A failed assertion
  // leaves only this helper; the calling test goes on.
  void Give(std::string_view currency, double amount) {
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, currency, amount));
    Data().UpdateCurrencyCash(currency);
  }
  // An order put into a stage that began `ago` seconds before now with `videos` ads counted; the
  // special PayPal order is index -1.
  void PutInStage(std::string_view currency, int index, int stage, int ago, int videos) {
    const std::vector<CashOutItemInfo>& list = Data().GetCashOutItemInfosByCurrencyName(currency);
    // The special order is the last of the list, so a negative index is turned into that position
    // before the name is looked up.
    if (index < 0) index = static_cast<int>(list.size()) - 1;
    const std::string prefix = std::string(currency) + list.at(static_cast<size_t>(index)).itemName;
    const int now = Data().CurrentTimestamp();
    Prefs().SetInt(prefix + std::string(DataNames::Data_CashOutStageIndex), stage);
    // The start is set back instead of moving the clock: with ago = 600 the stage began ten
    // minutes before now.
    Prefs().SetInt(prefix + std::string(DataNames::Data_CashOutStageEnterTime), now - ago);
    Prefs().SetInt(prefix + std::string(DataNames::Data_TaskStageVideosCount), videos);
    // The preferences above are read into the order only here, so this has to come last.
    Data().UpdateCashOutItemInfo(currency, index, false);
  }
  // The special PayPal order with `amount`, past the newbie gate.
  void MakeSpecialOrder(float amount, int stage) {
    // The gate and the amount are stored first, then the stage, entered now with no ads counted;
    // the refresh at the end follows all of them.
    Prefs().SetInt(std::string(DataNames::Data_IsEnterPayPalCashOutView), 1);
    Prefs().SetFloat(std::string(DataNames::Data_FirstCashOutPayPalAmount), amount);
    PutInStage("PayPal", -1, stage, 0, 0);
    Data().UpdateSpecialPayPalItemInfo();
  }
  // One frame runs after opening, so the window has been through an update when the test looks at
  // it.
  void Open(std::string_view window, std::string_view layer, const WindowArgs& args = {}) {
    ui->OpenWindow(window, layer, args);
    world.Step(kFrame);
  }
  template <class View>
  View* Window(std::string_view name) const {
    // Null when no window of that name was created or when it is of another type. A hidden window
    // is still found.
    const auto it = ui->windows.find(name);
    return it == ui->windows.end() ? nullptr : dynamic_cast<View*>(it->second.Get());
  }

  World world;
  // The fixed seed makes random draws the same on each run.
  Random random{7};
  ManualClock clock{LocalDateTime{2024, 3, 10, 12, 0, 0}};
  // Holds the addresses of the three members above, so it must stay declared after them: it is
  // then built later and destroyed earlier.
  GameContext::Scope scope{{&world, &clock, &random, nullptr}};
  gametest::MemoryPrefs prefs;
  gametest::WarningLog log;
  cashouttest::TempDir dir;
  std::unique_ptr<CashRewardService> previousService;
  // Not an owner; the same goes for ui and manager, whose nodes belong to the world.
  LocalCashRewardService* service = nullptr;
  CashOutUIManager* ui = nullptr;
  CashOutManager* manager = nullptr;
};

}  // namespace bs::screenstest
