// Cost of one headless frame of the game with the reward layer open: the plain game screen, and
// the prize screen over it with its wheel and six bubbles drifting in the physics world, in the
// same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "app/GameHost.h"
#include "cashout/core/CashOutManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// The game scene with the reward layer open, two seconds in, on a fresh store.
struct RewardLayerGame {
  RewardLayerGame() {
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
    dir = fs::temp_directory_path() / ("billstack-prizewheel-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    SetPrefs(std::make_unique<MemoryPreferenceStore>());
    Prefs().SetString("LocalFreePP", "Get");
    Prefs().SetString("LocalFreeAM", "Get");
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    host.emplace(std::make_unique<ManualClock>(LocalDateTime{2024, 3, 15, 12, 0, 0}), 7);
    services.emplace(*host, options, 7);
    std::string error;
    if (!host->LoadScene("Prefabs/Game", error)) return;
    services->AddStartUp();
    Frames(120);
    loaded = CashOutManager::Instance() != nullptr;
  }
  ~RewardLayerGame() {
    services.reset();
    host.reset();
    SetPrefs(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Step(GameHost::kFrameSeconds);
  }
  bool OpenPrizeScreen() {
    CashOutManager::Instance()->OpenCashOutView("iPhone12");
    Frames(60);
    for (int i = 0; i < 6; ++i) {
      const Node* bubble = host->world().Find("//PrizeBubble" + std::to_string(i));
      if (!bubble || !bubble->activeInHierarchy()) return false;
    }
    return true;
  }

  fs::path dir;
  std::optional<GameHost> host;
  std::optional<AppServices> services;
  bool loaded = false;
};

void BM_GameFrame(benchmark::State& state) {
  RewardLayerGame game;
  if (!game.loaded) return state.SkipWithError("the game did not start");
  for (auto _ : state) game.host->Step(GameHost::kFrameSeconds);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_PrizeScreenFrameSixBubbles(benchmark::State& state) {
  RewardLayerGame game;
  if (!game.loaded || !game.OpenPrizeScreen())
    return state.SkipWithError("the prize screen did not open with six bubbles");
  for (auto _ : state) game.host->Step(GameHost::kFrameSeconds);
  state.counters["bodies"] = static_cast<double>(game.host->world().physics().BodyCount());
}
BENCHMARK(BM_PrizeScreenFrameSixBubbles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bs
