/*
 * Base fixture for tests of the prize wallet, which runs the cash-out managers in a bare world
 * without the whole game. The constructor puts its own reward service in place of the global one,
 * adds the manager components, then loads the data and the window layers; the destructor undoes
 * this. Tests set up balances and order stages through the helpers, open windows by name and
 * advance time by hand. Wall clock and frame time are separate, so stepping frames does not move
 * the clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "cashout/core/CashOutCoreTestSupport.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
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

namespace bs::prizestest {

// The shipped service data, tuning table, window templates and layers with the window manager
// and the cash-out controller; the reward layer is open. The wall clock starts at 2024-03-10
// 12:00 and moves only when a test moves it.
struct PrizeTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;
  static constexpr std::string_view kPrize = "iPhone12";

  PrizeTest() {
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
    LocalCashRewardService::Options options;
    options.dataFile = BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json";
    // The database lives in memory only, so each test starts without balances or orders left by
    // another.
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    // The raw pointer is taken before ownership moves to the global holder. It stays valid until
    // the destructor puts the previous service back.
    service = local.get();
    previousService = SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();
    world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    manager = world.CreateNode("CashOutManager")->AddComponent<CashOutManager>();
    Data().InitData();
    ui->InitLayers();
  }
  ~PrizeTest() override {
    // The order matters: the singletons go while the service, the world and the clock still exist.
    // The open flag is reset because it belongs to the game's DataManager, not the cashout one
    // that Data() returns, and would otherwise carry over into the next test.
    SingletonRegistry::TearDownAll();
    DataManager::Instance().CashOutBool = false;
    SetCashRewardService(std::move(previousService));
  }

  cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }

  void Step() { world.Step(kFrame); }
  // The wall clock moves on, then one frame runs (the controller reads the clock each frame).
  void Later(double seconds) {
    // Later(3600) moves the wall clock by an hour but the world by a single frame of 1/60 second,
    // so anything that counts frame time hardly advances.
    clock.AddSeconds(seconds);
    Step();
  }
  void Give(double amount) {
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, kPrize, amount));
    // Told after the service has the amount; the other way round the data layer would be refreshed
    // with the old balance.
    Data().UpdateCurrencyCash(kPrize);
  }
  std::string Stored(std::string_view itemName, std::string_view suffix) {
    return std::string(kPrize) + std::string(itemName) + std::string(suffix);
  }
  // Prize order `index` put into `stage`, begun `ago` seconds before now, with `speedUp` seconds
  // gathered.
  void PutInStage(int index, int stage, int ago, int speedUp = 0) {
    const std::string name = Data().GetCashOutItemInfoByCurrencyNameIndex(kPrize, index).itemName;
    Prefs().SetInt(Stored(name, DataNames::Data_CashOutStageIndex), stage);
    // Dating the start back gives an order that is already partly through its stage without moving
    // the clock: with `ago` 3600 it began an hour ago.
    Prefs().SetInt(Stored(name, DataNames::Data_CashOutStageEnterTime),
                   Data().CurrentTimestamp() - ago);
    Prefs().SetInt(Stored(name, DataNames::Data_CashOutItemSpeedUpTime), speedUp);
    // Comes last, since the record is rebuilt from the stored values written above.
    Data().UpdateCashOutItemInfo(kPrize, index, false);
  }
  void Open(std::string_view window, std::string_view layer, const WindowArgs& args = {}) {
    ui->OpenWindow(window, layer, args);
    Step();
  }
  // Null means either that no window of that name is in the map or that it is not a View. Whether
  // it is on show is a separate question, answered by Showing.
  template <class View>
  View* Window(std::string_view name) const {
    const auto it = ui->windows.find(name);
    return it == ui->windows.end() ? nullptr : dynamic_cast<View*>(it->second.Get());
  }
  bool Showing(std::string_view name) const { return ui->ViewIsActive(name); }

  World world;
  // The fixed seed makes random draws repeat from run to run.
  Random random{7};
  ManualClock clock{LocalDateTime{2024, 3, 10, 12, 0, 0}};
  // Holds pointers to the three members above, so it must stay declared after them: it is then
  // built last and destroyed first. As a member it is also in place before the constructor body
  // adds components.
  GameContext::Scope scope{{&world, &clock, &random, nullptr}};
  gametest::MemoryPrefs prefs;
  gametest::WarningLog log;
  std::unique_ptr<CashRewardService> previousService;
  LocalCashRewardService* service = nullptr;
  CashOutUIManager* ui = nullptr;
  CashOutManager* manager = nullptr;
};

}  // namespace bs::prizestest
