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

namespace bs::cashouttest {

using gametest::MemoryPrefs;
using gametest::WarningLog;

// A fresh directory, removed with everything in it at the end of the test.
struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bs-cashout-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  void Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << text;
  }
  std::filesystem::path path;
};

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
