#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "framework/SingletonRegistry.h"
#include "game/DataManager.h"
#include "game/GameTestSupport.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "support/TempDir.h"

namespace bs::cashouttest {

using gametest::MemoryPrefs;
using gametest::WarningLog;

using ::bs::TempDir;

// A world, a fresh store and log, the reward layer closed; everything the test made is torn
// down afterwards so the next test starts with no managers.
struct CashOutCoreTest : ::testing::Test {
  ~CashOutCoreTest() override {
    SingletonRegistry::TearDownAll();
    DataManager::Instance().CashOutBool = false;
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
  }
  World world;
  MemoryPrefs prefs;
  WarningLog log;
};

}  // namespace bs::cashouttest
