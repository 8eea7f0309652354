#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cashout/core/CashOutManagerTestSupport.h"
#include "framework/GameContext.h"
#include "platform/engine/Random.h"

namespace bs::prizewheeltest {

namespace fs = std::filesystem;

// The flow fixture (window probes, an open local service, the controller, a held ad) with a
// seeded random source, the shipped sprites, and `kinds` bubble pictures in the bubble folder.
struct PrizeWheelTest : cashouttest::FlowTest {
  explicit PrizeWheelTest(int kinds = 8) {
    const fs::path assets = BILLSTACK_SOURCE_DIR "/assets";
    fs::create_directories(dir.path / "sprites");
    for (const auto& entry : fs::directory_iterator(assets / "sprites"))
      if (entry.is_directory() && entry.path().filename() != "iPhone12Bubble")
        fs::create_directory_symlink(entry.path(), dir.path / "sprites" / entry.path().filename());
    fs::create_directories(dir.path / "sprites/iPhone12Bubble");
    for (int k = 0; k < kinds; ++k)
      fs::copy_file(assets / "sprites/prizewheel/bubble.png",
                    dir.path / "sprites/iPhone12Bubble" / ("Kind" + std::to_string(k) + ".png"));
    fs::create_directory_symlink(assets / "imgs", dir.path / "imgs");
    fs::copy_file(assets / "prefabs/iPhone12/PrizeBubble.json",
                  dir.path / "prefabs/iPhone12/PrizeBubble.json");
    // The real prize screen under a name of its own: the flow data opens a probe by its name.
    fs::create_directories(dir.path / "prefabs/Test");
    fs::copy_file(assets / "prefabs/iPhone12/PrizeCashOutView.json",
                  dir.path / "prefabs/Test/PrizeCashOutView.json");
    // The shipped wheel segments.
    std::ifstream sheet(assets / "sheets/ExtraDataConfig.csv");
    for (std::string line; std::getline(sheet, line);) {
      if (!line.starts_with("ExtraData_PrizeSpinNames,")) continue;
      std::vector<std::string> row;
      std::stringstream cells(line);
      for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
      const std::string key = row.front();
      table->dicDataManager[key] = ExcelItem{std::move(row)};
    }
    Data().InitPrizesData();
  }

  // The prize screen as the game builds it, outside the window manager: its wheel and bubble
  // area start at once.
  Node* OpenScreen() {
    screen = Resources::Instantiate("Prefabs/Test/PrizeCashOutView", world);
    EXPECT_NE(screen, nullptr) << Resources::LastError();
    world.Step(kFrame);
    return screen;
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
  }
  void CloseRewardWindows() {
    for (std::string_view window : {"PP_AM/ReceiveView", "iPhone12/PrizeReceiveView"})
      if (Showing(window)) Hide(window);
  }

  static constexpr double kFrame = 1.0 / 60;
  Node* screen = nullptr;

  Random random{11};
  GameContext::Scope seeded{{&world, &clock, &random, nullptr}};
};

}  // namespace bs::prizewheeltest
