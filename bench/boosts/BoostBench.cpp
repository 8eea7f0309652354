// Cost of one headless frame of the game scene at its busiest: a frenzy (heating look, fire,
// per-swipe small rewards), the double boost (held red mask, doubled swipes) and the auto boost
// (a swipe every 0.05 s) at once, while the player also swipes 20 times a second. A boost or
// frenzy that runs out is started again, so every measured frame has all three.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameHost.h"
#include "framework/GameContext.h"
#include "game/AutoView.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/FixControl.h"
#include "game/FlashTwiceView.h"
#include "game/GameManager.h"
#include "game/TouchControl.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

// A reward layer that takes every reward at once and shows nothing.
class QuietRewardLayer : public CashOutExternalManager {
 public:
  void OpenReceiveView(std::string_view, std::string_view, Callback success, Callback) override {
    if (success) success();
  }
  void OpenSmallRewards(std::string_view, std::string_view, Vec3) override {}
  void AddDayMissionProgress(int) override {}
  void OpenPlugView() override {}
};

struct BoostedScene {
  BoostedScene() {
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
    SetPrefs(std::make_unique<MemoryPreferenceStore>());
    Prefs().SetString("LocalScoreNum", "123456789");
    Prefs().SetString("LocalTapMoney", "1111");
    Prefs().SetString("LocalIncreasePerSecond", "37");
    Prefs().SetString("LocalFreePP", "Get");
    Prefs().SetString("LocalFreeAM", "Get");
    DataManager::Instance().CashOutBool = true;
    host = std::make_unique<GameHost>(std::make_unique<ManualClock>(1'700'000'000.0), 7);
    // The framework reaches this game (audio player, toasts), as the composition root binds it.
    scope.emplace(
        GameContext::Services{&host->world(), &host->clock(), &host->random(), &host->mapping()});
    std::string error;
    if (!host->LoadScene("Prefabs/Game", error)) return;
    host->Step(GameHost::kFrameSeconds);
    CashOutExternalManager::instance = &layer;
    Node* stackNode = host->world().Find("//TouchControl");
    game = GameManager::instance;
    if (!stackNode || !game || !game->FixControl() || !game->FlashTwiceView() || !game->AutoView())
      return;
    stack = stackNode->LocalToWorld({0, 0});
    loaded = true;
    KeepEverythingRunning();
  }
  ~BoostedScene() {
    if (CashOutExternalManager::instance == &layer) CashOutExternalManager::instance = nullptr;
    DataManager::Instance().CashOutBool = false;
    scope.reset();
    host.reset();
    SetPrefs(nullptr);
  }

  void KeepEverythingRunning() {
    if (!game->FixControl()->isShowCraze) game->FixControl()->ShowCraze();
    if (!game->FlashTwiceView()->IsRunning()) game->FlashTwiceView()->StarFlashTwice();
    if (!game->AutoView()->IsRunning()) game->AutoView()->StarAuto();
  }

  // One frame of a manual swipe every three frames: press, drag up, release.
  void Frame() {
    Input& input = host->input();
    switch (frame++ % 3) {
      case 0:
        input.PushPointer(Input::PointerType::Down, stack);
        break;
      case 1:
        input.PushPointer(Input::PointerType::Drag, stack + Vec2{0, 80});
        break;
      default:
        input.PushPointer(Input::PointerType::Up, stack + Vec2{0, 80});
        break;
    }
    host->Step(GameHost::kFrameSeconds);
    KeepEverythingRunning();
  }

  std::unique_ptr<GameHost> host;
  std::optional<GameContext::Scope> scope;
  QuietRewardLayer layer;
  GameManager* game = nullptr;
  Vec2 stack{};
  long frame = 0;
  bool loaded = false;
};

void BM_FrenzyAndBothBoostsFrame(benchmark::State& state) {
  BoostedScene scene;
  if (!scene.loaded) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  for (int i = 0; i < 120; ++i) scene.Frame();  // past the fire's fade-in and the stack's growth
  const long before = scene.game->TouchControl()->currentClicknNum;
  for (auto _ : state) scene.Frame();
  state.counters["swipesPerFrame"] = benchmark::Counter(
      static_cast<double>(scene.game->TouchControl()->currentClicknNum - before) /
      static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(scene.host->world().tweens().Count());
}
BENCHMARK(BM_FrenzyAndBothBoostsFrame);

}  // namespace
}  // namespace bs
