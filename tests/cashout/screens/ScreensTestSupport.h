#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "game/GameTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "support/TempDir.h"

namespace bs::cashouttempdir {

using ::bs::TempDir;

}  // namespace bs::cashouttempdir

namespace bs::screenstest {

constexpr double kFrame = 1.0 / 60;

// A bound world with a seeded random source, a fresh store and log, the shipped assets; every
// manager made during the test is torn down afterwards.
struct ScreensTest : ::testing::Test {
  ScreensTest() { Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets"); }
  ~ScreensTest() override { SingletonRegistry::TearDownAll(); }

  // Runs whole frames until `seconds` of game time have passed.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
  }

  World world;
  Random random{7};
  ManualClock clock{LocalDateTime{2024, 3, 10, 12, 0, 0}};
  GameContext::Scope scope{{&world, &clock, &random, nullptr}};
  gametest::MemoryPrefs prefs;
  gametest::WarningLog log;
};

}  // namespace bs::screenstest
