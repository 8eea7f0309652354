// Cost of the real game: one headless frame of the game scene, idle and while the player swipes
// 20 times a second (banknotes flying and falling, combo badges, the digit row flipping and
// scrambling), on the game's own SQLite store and on the memory store; the binary's start-up to
// its first rendered frame; the peak memory of a run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

extern char** environ;

namespace bs {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  TempDir()
      : path(fs::temp_directory_path() /
             ("billstack-bench-" + std::to_string(getpid()) + "-" + std::to_string(++made))) {
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
  static inline int made = 0;
};

// Where the preferences live: the game's SQLite file, or memory (what the frame costs without
// any disk, for comparison).
enum class StoreKind { Sqlite, Memory };

// The game scene after a few seconds of play, on a store that already holds a large balance and
// tap value, so every swipe changes several digits of the row. The SQLite store is opened as the
// game opens it: prefs.db in a private data directory, here one under the temporary directory
// ($TMPDIR, else /tmp; point it at the disk to measure), removed at the end.
struct GameScene {
  explicit GameScene(StoreKind kind) {
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
    if (kind == StoreKind::Sqlite) {
      const fs::path data = dir.path / "data";
      if (!DataDirectory::Create(data, error)) return;
      auto store = std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::PathIn(data));
      if (!store->Persistent()) {
        error = "cannot open " + store->Path().string();
        return;
      }
      SetPrefs(std::move(store));
    } else {
      SetPrefs(std::make_unique<MemoryPreferenceStore>());
    }
    Prefs().SetString("LocalScoreNum", "123456789");
    Prefs().SetString("LocalTapMoney", "1111");
    Prefs().SetString("LocalIncreasePerSecond", "37");
    host = std::make_unique<GameHost>(std::make_unique<ManualClock>(1'700'000'000.0), 7);
    {
      // As the game starts: the scene's defaults in one commit.
      PreferenceBatch defaults;
      if (!host->LoadScene("Prefabs/Game", error)) return;
    }
    Node* stackNode = host->world().Find("//TouchControl");
    if (!stackNode) {
      error = "no //TouchControl in Prefabs/Game";
      return;
    }
    stack = stackNode->LocalToWorld({0, 0});
    loaded = true;
  }
  ~GameScene() {
    host.reset();
    SetPrefs(nullptr);
  }

  // One frame of a swipe every three frames (20 a second): press, drag up, release.
  void StormFrame() {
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
  }

  TempDir dir;  // first in, last out: the store is closed before its directory goes
  std::unique_ptr<GameHost> host;
  Vec2 stack{};
  long frame = 0;
  bool loaded = false;
  std::string error;
};

size_t NodeCount(const Node* node) {
  size_t n = 1;
  for (size_t i = 0; i < node->childCount(); ++i) n += NodeCount(node->child(i));
  return n;
}

void SceneCounters(benchmark::State& state, const GameScene& scene) {
  state.counters["nodes"] = static_cast<double>(NodeCount(scene.host->world().root()));
  state.counters["tweens"] = static_cast<double>(scene.host->world().tweens().Count());
}

// What the store cost the disk over the measured frames, from its own counters: per swipe (when
// there were swipes) and per second of game time.
void StoreCounters(benchmark::State& state, const StoreStats& before, long frames, long swipes) {
  const StoreStats after = SqlitePreferenceStore::Stats();
  const double seconds = static_cast<double>(frames) * GameHost::kFrameSeconds;
  const std::pair<const char*, double> figures[] = {
      {"syncs", static_cast<double>(after.syncs - before.syncs)},
      {"commits", static_cast<double>(after.commits - before.commits)},
      {"writes", static_cast<double>(after.writes - before.writes)},
      {"skipped", static_cast<double>(after.skipped - before.skipped)},
  };
  for (const auto& [name, count] : figures) {
    if (swipes > 0) state.counters[std::string(name) + "/swipe"] = count / swipes;
    if (seconds > 0) state.counters[std::string(name) + "/s"] = count / seconds;
  }
}

void BM_GameFrameIdle(benchmark::State& state, StoreKind kind) {
  GameScene scene(kind);
  if (!scene.loaded) return state.SkipWithError(scene.error.c_str());
  for (int i = 0; i < 120; ++i) scene.host->Step(GameHost::kFrameSeconds);
  const StoreStats before = SqlitePreferenceStore::Stats();
  for (auto _ : state) scene.host->Step(GameHost::kFrameSeconds);
  SceneCounters(state, scene);
  if (kind == StoreKind::Sqlite) StoreCounters(state, before, state.iterations(), 0);
}
BENCHMARK_CAPTURE(BM_GameFrameIdle, sqlite, StoreKind::Sqlite);
BENCHMARK_CAPTURE(BM_GameFrameIdle, memory, StoreKind::Memory);

void BM_GameFrameSwipeStorm(benchmark::State& state, StoreKind kind) {
  GameScene scene(kind);
  if (!scene.loaded) return state.SkipWithError(scene.error.c_str());
  // Long enough for the falling banknotes (2 to 3 s) to reach their steady number.
  for (int i = 0; i < 5 * 60; ++i) scene.StormFrame();
  const StoreStats before = SqlitePreferenceStore::Stats();
  const long first = scene.frame;
  for (auto _ : state) scene.StormFrame();
  SceneCounters(state, scene);
  // A swipe is three frames; the storm started on a press, so whole swipes are counted.
  const long frames = scene.frame - first;
  if (kind == StoreKind::Sqlite) StoreCounters(state, before, frames, frames / 3);
}
BENCHMARK_CAPTURE(BM_GameFrameSwipeStorm, sqlite, StoreKind::Sqlite);
BENCHMARK_CAPTURE(BM_GameFrameSwipeStorm, memory, StoreKind::Memory);

// Runs the binary from the repository root; false when it could not run or failed.
bool RunBinary(const std::vector<std::string>& args) {
  std::vector<std::string> all{BILLSTACK_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  int spawned = posix_spawn(&pid, BILLSTACK_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Process start to the first frame rendered offscreen and written out: the options, the store,
// the scene, fonts, the software renderer and the PNG. The data directory is kept between runs,
// as on a player's machine after the first start.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  fs::current_path(BILLSTACK_SOURCE_DIR);
  TempDir dir;
  const std::string png = (dir.path / "first.png").string();
  const std::vector<std::string> args{
      "--data-dir", (dir.path / "data").string(), "--screenshot", png, "--after", "0"};
  if (!RunBinary(args)) return state.SkipWithError("billstack --screenshot failed");
  for (auto _ : state)
    if (!RunBinary(args)) return state.SkipWithError("billstack --screenshot failed");
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest resident set of a run: start, 200 swipes at 20 a second, a screenshot.
void BM_PeakMemoryOfARun(benchmark::State& state) {
  fs::current_path(BILLSTACK_SOURCE_DIR);
  TempDir dir;
  const fs::path script = dir.path / "storm.script";
  {
    std::ofstream out(script);
    // Nothing may cover the stack: not the outlet's sale announcement of every start after the
    // first, nor the rating prompt of the twentieth swipe (its three asks marked as spent).
    out << "set pref IsAmazonPrimeDayPanel int 0\nset pref BrimtelAskForReviewNowNum int 3\n";
    for (int i = 0; i < 200; ++i) out << "press //TouchControl\ndrag 0 80\nrelease\n";
    out << "screenshot " << (dir.path / "storm.png").string() << "\n";
  }
  for (auto _ : state)
    if (!RunBinary({"--data-dir", (dir.path / "data").string(), "--headless", "--script",
                    script.string()}))
      return state.SkipWithError("billstack --headless --script failed");
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peakRSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOfARun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace bs
