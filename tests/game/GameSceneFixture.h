#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "framework/GameContext.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/ScoreControl.h"
#include "game/TouchControl.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace bs::gametest {

// Records what the game asks of the reward layer; popups are answered by `answer`.
class RecordingCashOut : public CashOutExternalManager {
 public:
  struct Call {
    std::string what, currency, event;
  };
  void OpenReceiveView(std::string_view currencyName, std::string_view eventName,
                       Callback successCallback, Callback) override {
    calls.push_back({"OpenReceiveView", std::string(currencyName), std::string(eventName)});
    if (takeRewards && successCallback) successCallback();
  }
  void OpenSmallRewards(std::string_view currencyName, std::string_view eventName, Vec3) override {
    calls.push_back({"OpenSmallRewards", std::string(currencyName), std::string(eventName)});
  }
  void AddDayMissionProgress(int) override { calls.push_back({"AddDayMissionProgress", "", ""}); }
  void OpenPlugView() override { calls.push_back({"OpenPlugView", "", ""}); }

  std::vector<std::string> Events(std::string_view what) const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.what == what) out.push_back(c.event);
    return out;
  }

  std::vector<Call> calls;
  bool takeRewards = false;
};

// The real game scene in a headless world with a 60 Hz clock. The pointer works in canvas
// units; presses land on the banknote stack at (0, -170).
class GameScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr Vec2 kStack{0, -170};

  explicit GameScene(uint64_t seed = 7)
      : random(seed), context({&world, &clock, &random, nullptr}) {
    world.SetPhase(World::Phase::Input, [this](double, double dt) { input.Process(dt); });
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
    root = Resources::Instantiate("Prefabs/Game", world);
    if (!root) ADD_FAILURE() << Resources::LastError();
    Step();  // Start: the game root runs its start-up
  }

  void Step(double dt = kFrame) {
    clock.Advance(dt);
    world.Step(dt);
  }
  // Whole frames until `seconds` have passed.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }
  void Press(Vec2 at = kStack) {
    input.PushPointer(Input::PointerType::Down, at);
    Step();
  }
  void Drag(Vec2 to) {
    input.PushPointer(Input::PointerType::Drag, to);
    Step();
  }
  void Release(Vec2 at = kStack) {
    input.PushPointer(Input::PointerType::Up, at);
    Step();
  }
  void Swipe(Vec2 at = kStack) {
    Press(at);
    Release(at);
  }

  GameManager& game() const { return *GameManager::instance; }
  ScoreControl& score() const { return *game().ScoreControl(); }
  TouchControl& touch() const { return *game().TouchControl(); }
  Node* Find(std::string_view path) const { return root ? root->Find(path) : nullptr; }

  ManualClock clock{1'700'000'000.0};
  Random random;
  World world;
  Input input{world};
  GameContext::Scope context;
  Node* root = nullptr;
};

// A fresh store, no reward layer, and the scene; tests that need the layer open it first.
struct GameSceneTest : ::testing::Test {
  void TearDown() override {
    DataManager::Instance().CashOutBool = false;
    if (CashOutExternalManager::instance == &cashOut) CashOutExternalManager::instance = nullptr;
    SetAudio(std::move(previousAudio));
  }
  // The reward layer as open, answered by the recorder.
  void OpenRewardLayer() {
    DataManager::Instance().CashOutBool = true;
    CashOutExternalManager::instance = &cashOut;
  }
  std::unique_ptr<GameScene> Load(uint64_t seed = 7) { return std::make_unique<GameScene>(seed); }

  MemoryPrefs prefs;
  WarningLog log;
  RecordingCashOut cashOut;
  // Effects the game played, on the silent device.
  const std::vector<std::string>& Sounds() const { return audio->effectsPlayed(); }

  std::unique_ptr<AudioDevice> previousAudio = SetAudio(std::make_unique<SilentAudioDevice>());
  SilentAudioDevice* audio = static_cast<SilentAudioDevice*>(&Audio());
};

}  // namespace bs::gametest
