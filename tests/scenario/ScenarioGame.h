#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameManager.h"
#include "game/ScoreControl.h"
#include "game/TouchControl.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestGame.h"

namespace bs::scenario {

// Every warning and error line written while it lives.
struct LogLines {
  LogLines() {
    previous = Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) lines.emplace_back(line);
    });
  }
  ~LogLines() { Log::SetSink(std::move(previous)); }
  std::vector<std::string> lines;
  Log::Sink previous;
};

// The game scene on a fresh store, started (its first frame has run).
class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  void Start() {
    ASSERT_NE(game.Load("Prefabs/Game"), nullptr);
    game.AdvanceFrames(1);
    ASSERT_NE(GameManager::instance, nullptr);
  }

  // The stored value as the script prints it ("string 1"), or "none".
  std::string Pref(std::string_view key) {
    std::optional<PrefValue> value = game.prefs().Get(key);
    if (!value) return "none";
    return std::string(PrefTypeName(TypeOf(*value))) + " " + PrefValueText(*value);
  }

  TouchControl& touch() const { return *GameManager::instance->TouchControl(); }
  ScoreControl& score() const { return *GameManager::instance->ScoreControl(); }

  LogLines log;
  TestGame game;
};

}  // namespace bs::scenario
