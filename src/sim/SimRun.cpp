#include "sim/SimRun.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "app/App.h"
#include "app/AppServices.h"
#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/render/SceneRenderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "sim/Bot.h"

namespace bs {
namespace {

// How often the progress callback hears from the run: every simulated minute.
constexpr long kProgressFrames = 3600;

// A fresh folder of our own in /dev/shm, else in the temporary folder.
std::optional<std::filesystem::path> MakeLiveDir() {
  std::error_code ec;
  std::vector<std::filesystem::path> bases = {"/dev/shm"};
  if (auto tmp = std::filesystem::temp_directory_path(ec); !ec) bases.push_back(tmp);
  for (const std::filesystem::path& base : bases) {
    std::string pattern = (base / "billstack-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) return std::filesystem::path(pattern);
  }
  return std::nullopt;
}

}  // namespace

SimResult RunSimulation(const SimOptions& options, const std::function<void(double)>& progress) {
  SimResult result;
  std::error_code ec;
  const std::filesystem::path data = options.out / "data";
  // A run starts from a fresh installation: the store of an earlier run in this folder goes.
  std::filesystem::remove_all(data, ec);
  std::filesystem::create_directories(data, ec);
  if (ec) {
    result.exitCode = kSimStartFailed;
    result.error = "cannot make " + data.string() + ": " + ec.message();
    return result;
  }
  // The store is the game's own SQLite file, but it lives in memory-backed storage while the
  // run plays: the store flushes every write to the disk, which would cost more than the game.
  std::optional<std::filesystem::path> live = MakeLiveDir();
  if (!live) {
    result.exitCode = kSimStartFailed;
    result.error = "cannot make a folder for the run's store";
    return result;
  }
  std::ofstream script;
  if (!options.writeScript.empty()) {
    if (options.writeScript.has_parent_path())
      std::filesystem::create_directories(options.writeScript.parent_path(), ec);
    script.open(options.writeScript, std::ios::binary | std::ios::trunc);
    if (!script) {
      result.exitCode = kSimStartFailed;
      result.error = "cannot write " + options.writeScript.string();
      return result;
    }
  }

  AppOptions app;
  app.headless = true;
  app.dataDir = *live;
  app.seed = options.seed;
  app.now = options.now;
  app.rewardService = options.rewardService;

  const auto start = std::chrono::steady_clock::now();
  const int code = RunGame(app, "billstack-sim", [&](GameHost& host, AppServices& services) {
    // The headless loop's screen, so the game measures the same pixels as in a replay.
    host.SetViewport(
        SceneRenderer::FitViewport(GameHost::kScreenWidthPx, GameHost::kScreenHeightPx));
    const ScriptCommands commands = ScriptCommands::Standard();
    std::string error;
    std::optional<ScriptRunner> runner = ScriptRunner::Parse("", commands, error);
    SimRecord record(host);
    Bot bot(host, options, record);
    const long endFrame = host.FramesFor(options.hours * 3600);
    long frame = 0;
    runner->Tick(host, 0, false);
    for (;;) {
      // The bot speaks whenever its last lines have run, before the frame they lead into.
      while (runner->done() && frame < endFrame) {
        const std::string lines = bot.Next(frame, endFrame);
        if (!runner->Append(lines, commands, error)) {
          result.error = "the bot wrote a bad line: " + error;
          return static_cast<int>(kSimBotFailed);
        }
        if (script) script << lines;
        runner->Tick(host, 0, false);
      }
      if (runner->failed()) {
        result.error = "an input of the bot failed at " +
                       std::to_string(SimRecord::Seconds(frame)) + " s: " + runner->error();
        break;
      }
      if (runner->done()) break;
      host.Step(GameHost::kFrameSeconds);
      ++frame;
      runner->Tick(host, GameHost::kFrameSeconds);
      record.AfterFrame(frame, services.ads());
      if (progress && frame % kProgressFrames == 0) progress(SimRecord::Seconds(frame));
    }
    record.Finish(frame);
    result.frames = frame;
    result.timeline = record.timeline();
    result.events = record.events();
    result.popups = record.popups();
    result.ads = record.ads();
    return static_cast<int>(result.error.empty() ? kSimOk : kSimBotFailed);
  });
  result.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Closing the store folds its journal into prefs.db; then the files go to OUT/data.
  SetPrefs(std::make_unique<MemoryPreferenceStore>());
  for (const auto& entry : std::filesystem::directory_iterator(*live, ec)) {
    std::filesystem::copy(entry.path(), data / entry.path().filename(),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive,
                          ec);
    if (ec && result.error.empty()) {
      result.exitCode = kSimReportFailed;
      result.error = "cannot copy the run's store to " + data.string() + ": " + ec.message();
    }
  }
  std::filesystem::remove_all(*live, ec);
  if (result.exitCode == kSimOk) result.exitCode = code;
  if (progress) progress(SimRecord::Seconds(result.frames));
  return result;
}

}  // namespace bs
