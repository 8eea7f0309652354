#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Clock.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

// A headless run inside the test: a data directory of its own, a memory preference store, and,
// once Boot has run, a host on a wall clock at 2024-03-15 12:00:00 with the services of a
// headless run installed over it. Everything goes again at the end of the test.
class HeadlessRunTest : public ::testing::Test {
 protected:
  explicit HeadlessRunTest(std::string directoryPrefix) : prefix_(std::move(directoryPrefix)) {}

  void SetUp() override {
    // A parameterised test's name ends in "/N": keep it one directory, so TearDown removes all.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.headless = true;
    options.dataDir = dir;
    previousPrefs = SetPrefs(std::make_unique<MemoryPreferenceStore>());
  }
  void TearDown() override {
    services.reset();
    host.reset();
    SetPrefs(std::move(previousPrefs));
    std::filesystem::remove_all(dir);
  }

  void Boot(std::uint64_t seed) {
    host.emplace(std::make_unique<ManualClock>(LocalDateTime{2024, 3, 15, 12, 0, 0}), seed);
    services.emplace(*host, options, seed);
  }

  // Runs a script to its end, frame by frame as the headless loop does (at most an hour of game
  // time); a line that fails is the failure.
  ::testing::AssertionResult Run(const std::string& text) {
    std::string error;
    std::optional<ScriptRunner> script =
        ScriptRunner::Parse(text, ScriptCommands::Standard(), error);
    if (!script) return ::testing::AssertionFailure() << error;
    script->Tick(*host, 0, false);
    for (int frames = 0; !script->done() && !script->failed() && frames < 60 * 60; ++frames) {
      host->Step(GameHost::kFrameSeconds);
      ++framesRun;
      if (afterFrame) afterFrame();
      script->Tick(*host, GameHost::kFrameSeconds);
    }
    if (script->failed()) return ::testing::AssertionFailure() << script->error();
    return ::testing::AssertionSuccess();
  }

  std::filesystem::path dir;
  AppOptions options;
  std::unique_ptr<PreferenceStore> previousPrefs;
  std::optional<GameHost> host;
  std::optional<AppServices> services;
  long framesRun = 0;  // frames stepped by Run so far
  // Runs after every frame Run steps, for tests that watch what each frame shows.
  std::function<void()> afterFrame;

 private:
  std::string prefix_;
};

}  // namespace bs
