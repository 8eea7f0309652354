/*
 * Gives the reward tests a small JSON data set and a fixture that builds a LocalCashRewardService
 * over it. Constructing the fixture writes the data into a temporary directory; Make then passes
 * the paths, seed and clock to a service, and MakeOpen also opens that service and pumps it once.
 * Services get a pointer to the fixture's clock, so the fixture has to outlive them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"
#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/StoreTestSupport.h"

namespace bs::testing {

// Three currencies of different precision, two PayPal orders (10 and 20) and one rule for each
// kind of offer.
inline constexpr std::string_view kRewardData = R"({
  "currencies": [
    {"name": "PayPal", "decimals": 2},
    {"name": "Diamond", "decimals": 0},
    {"name": "BTC", "decimals": 8}
  ],
  "items": {
    "PayPal": [
      {"name": "P10", "value": 10, "conditions": [
        {"name": "show_ad_number", "value": 3, "operator": ">=", "text_id": "ads"},
        {"name": "active_day", "value": 2, "operator": ">=", "text_id": "days"}]},
      {"name": "P20", "value": "20.00"}
    ],
    "Diamond": [{"name": "D100", "value": 100}],
    "BTC": [{"name": "B1", "value": "0.001"}]
  },
  "events": {
    "Fixed": {"currency": "PayPal", "pick": "direct", "amount": "1.00", "shrink": false},
    "Range": {"currency": "PayPal", "min": "0.10", "max": "0.50", "shrink": false},
    "Shrinking": {"currency": "PayPal", "amount": "1.00"},
    "Every3": {"currency": "PayPal", "amount": "0.10", "every": 3, "shrink": false},
    "Limited": {"currency": "PayPal", "pick": "nopop", "amount": "0.10", "daily_limit": 2,
                "shrink": false},
    "Off": {"currency": "PayPal", "amount": "1", "show": false},
    "Gems": {"currency": "Diamond", "pick": "doubleRule", "min": 5, "max": 9}
  },
  "shrink": {"from": 0.5, "floor": 0.1},
  "stored_integers": {"interval": 30}
})";

// A data file and a database in a temporary directory, a wall clock at a fixed local time, and
// a service over them.
struct RewardFixture {
  // The body runs after the members are initialized, so the directory and the file path exist when
  // the data is written.
  RewardFixture() : clock(LocalDateTime{2024, 3, 10, 12, 0, 0}) { WriteData(kRewardData); }

  // Opening the stream truncates the file, so a test can replace the default data by calling this
  // before Make.
  void WriteData(std::string_view text) const { std::ofstream(dataFile) << text; }

  std::unique_ptr<LocalCashRewardService> Make(
      RewardServiceSetting setting = RewardServiceSetting::Open, bool inMemory = true,
      std::uint64_t seed = 7) {
    LocalCashRewardService::Options options;
    options.dataFile = dataFile;
    // ":memory:" is SQLite's name for a database that lives only as long as its connection. Pass
    // inMemory as false when a test reopens the wallets or looks at the file from outside.
    options.database = inMemory ? std::filesystem::path(":memory:") : database;
    options.setting = setting;
    options.seed = seed;
    options.clock = &clock;
    return std::make_unique<LocalCashRewardService>(options);
  }

  // A service that has answered its open.
  std::unique_ptr<LocalCashRewardService> MakeOpen(
      RewardServiceSetting setting = RewardServiceSetting::Open, bool inMemory = true,
      std::uint64_t seed = 7) {
    auto service = Make(setting, inMemory, seed);
    service->Open({}, nullptr, nullptr);
    // Opening is answered through Pump, so a test that uses Make instead has to pump by itself.
    service->Pump();
    return service;
  }

  // Must stay ahead of the two paths: members are initialized in declaration order and both are
  // built from dir.path.
  TempDir dir;
  std::filesystem::path dataFile = dir.path / "rewards.json";
  std::filesystem::path database = dir.path / "prefs.db";
  ManualClock clock;
};

}  // namespace bs::testing
