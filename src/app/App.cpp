#include "app/App.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "app/DesktopLoop.h"
#include "app/GameHost.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "app/SaveTransfer.h"
#include "app/SessionRecorder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

std::unique_ptr<Clock> MakeClock(const AppOptions& options) {
  // Headless runs are reproducible: their wall clock moves with game time only. So does a
  // recorded window's, so that its replay meets the same times.
  if (options.headless || !options.record.empty()) {
    auto clock = std::make_unique<ManualClock>(0.0, std::nullopt);
    if (options.now) {
      clock->SetLocal(*options.now);
    } else {
      clock->SetUnixSeconds(SystemClock().UnixSecondsPrecise());
    }
    return clock;
  }
  if (options.now) return std::make_unique<SystemClock>(*options.now);
  return std::make_unique<SystemClock>();
}

// The speakers of a windowed run, opened before the scene so its clips load into them. Headless
// runs and screenshots stay on the silent device; so does a machine without audio output.
void InstallSpeakers(const AppOptions& options) {
  if (options.headless || !options.screenshot.empty()) return;
  std::string error;
  if (auto device = SdlAudioDevice::Open(error)) {
    SetAudio(std::move(device));
  } else {
    Log::Warning("no audio output (" + error + "); the game runs silent");
  }
}

// A recording's header restores the seed and the start of the run it came from, unless a flag
// (or its environment variable) asks for another.
void ApplyScriptHeader(const ScriptRunner& script, AppOptions& options) {
  if (std::optional<std::string> seed = script.FirstArgs("seed"); seed && !options.seed) {
    std::uint64_t value = 0;
    std::from_chars(seed->data(), seed->data() + seed->size(), value);
    options.seed = value;
  }
  if (std::optional<std::string> now = script.FirstArgs("now"); now && !options.now)
    options.now = ParseDateTime(*now);
}

// --export-save and --import-save: the save moves, no game starts.
int RunSaveTransfer(const AppOptions& options) {
  std::string error;
  if (!options.exportSave.empty()) {
    if (!SaveTransfer::Export(options.dataDir, options.exportSave, error)) {
      std::fprintf(stderr, "billstack: --export-save: %s\n", error.c_str());
      return kExitSaveRefused;
    }
    std::printf("billstack: the save is in %s\n", options.exportSave.string().c_str());
    return kExitOk;
  }
  std::optional<std::filesystem::path> backup =
      SaveTransfer::Import(options.dataDir, options.importSave, error);
  if (!backup) {
    std::fprintf(stderr, "billstack: --import-save: %s refused, nothing changed: %s\n",
                 options.importSave.string().c_str(), error.c_str());
    return kExitSaveRefused;
  }
  std::printf("billstack: imported %s\n", options.importSave.string().c_str());
  if (!backup->empty())
    std::printf("billstack: the save before is kept as %s\n", backup->string().c_str());
  return kExitOk;
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
  std::string error;
  std::optional<AppOptions> parsed = ParseAppOptions(args, ProcessEnv(), error);
  if (!parsed) {
    std::fprintf(stderr, "billstack: %s\n\n%s", error.c_str(), AppUsage().c_str());
    return kExitUsage;
  }
  AppOptions& options = *parsed;
  if (options.help) {
    std::fputs(AppUsage().c_str(), stdout);
    return kExitOk;
  }
  if (options.verbose) Log::SetSink(Log::StderrSink());
  if (!options.exportSave.empty() || !options.importSave.empty()) return RunSaveTransfer(options);

  // Checked before anything starts, so a typo on its last line costs nothing.
  std::optional<ScriptRunner> script;
  if (!options.script.empty()) {
    std::optional<ScriptRunner> loaded =
        ScriptRunner::Load(options.script, ScriptCommands::Standard(), error);
    if (!loaded) {
      std::fprintf(stderr, "billstack: script %s\n", error.c_str());
      return kExitScriptFailed;
    }
    script.emplace(std::move(*loaded));
    ApplyScriptHeader(*script, options);
  }

  std::unique_ptr<SessionRecorder> recorder;
  if (!options.record.empty()) {
    // The header names the seed and start the run uses: drawn now when no flag gave them, the
    // start in whole seconds so the replay's clock starts at the same instant.
    if (!options.seed) options.seed = Random::FreshSeed();
    if (!options.now) options.now = SystemClock().LocalNow();
    recorder = std::make_unique<SessionRecorder>(
        options.record, SessionRecorder::Header{*options.seed, *options.now, !options.headless,
                                                GameFlagsText(options)});
    if (!recorder->ok()) {
      std::fprintf(stderr, "billstack: --record: %s\n", recorder->error().c_str());
      return kExitStartFailed;
    }
  }

  return RunGame(options, "billstack", [&](GameHost& host, AppServices&) {
    ScriptRunner* runner = script ? &*script : nullptr;
    if (recorder) recorder->Attach(host, runner);
    const int code = options.headless ? RunHeadless(host, options, runner)
                                      : RunDesktop(host, options, runner);
    if (recorder) recorder->Detach();
    return code;
  });
}

int RunGame(const AppOptions& options, const char* program, const GameLoop& loop) {
  std::string error;
  // One game per data directory: a second one would write over what the first one saves.
  std::optional<DataDirectory::Lock> dataLock;
  if (!DataDirectory::Create(options.dataDir, error)) {
    Log::Error("the data directory cannot be made (" + error + ")");
  } else if (DataDirectory::TryLock(options.dataDir, dataLock, error) ==
             DataDirectory::LockResult::HeldElsewhere) {
    std::fprintf(stderr,
                 "%s: the game is already running with the data in %s; close it first "
                 "(or start this one with another --data-dir)\n",
                 program, options.dataDir.c_str());
    return kExitDataInUse;
  } else if (!dataLock) {
    Log::Warning("the data directory cannot be locked (" + error + "); going on without");
  }
  // An import the settings panel accepted in the last run goes in before anything reads the save.
  SaveTransfer::ApplyPending(options.dataDir);
  const SaveTransfer::RunningGameLock running(options.dataDir);

  SetPrefs(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::PathIn(options.dataDir)));
  InstallSpeakers(options);
  int code = kExitOk;
  {
    const std::uint64_t seed = options.seed.value_or(Random::FreshSeed());
    GameHost host(MakeClock(options), seed);
    // Before the scene: its first objects already ask for the country and the ad facade.
    AppServices services(host, options, seed);
    bool loaded = false;
    {
      // The first launch writes its defaults while the scene starts: one commit.
      PreferenceBatch defaults;
      loaded = host.LoadScene("Prefabs/" + options.scene, error) != nullptr;
      // The service layer starts with the game; the engine's showcase scenes run without it.
      if (loaded && options.scene == AppOptions::kGameScene) services.AddStartUp();
    }
    if (!loaded) {
      std::fprintf(stderr, "%s: cannot load the scene: %s\n", program, error.c_str());
      code = kExitStartFailed;
    } else {
      code = loop(host, services);
    }
  }
  const StoreStats stats = SqlitePreferenceStore::Stats();
  Log::Info(FormatIndexed("Preference store: {0} commit(s), {1} sync(s), {2} write call(s), {3} "
                          "unchanged value(s) not written again",
                          {std::to_string(stats.commits), std::to_string(stats.syncs),
                           std::to_string(stats.writes), std::to_string(stats.skipped)}));
  SetAudio(std::make_unique<SilentAudioDevice>());
  return code;
}

}  // namespace bs
