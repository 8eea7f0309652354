#include "app/App.h"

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
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

std::unique_ptr<Clock> MakeClock(const AppOptions& options) {
  // Headless runs are reproducible: their wall clock moves with game time only.
  if (options.headless) {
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

}  // namespace

int RunApp(const std::vector<std::string>& args) {
  std::string error;
  std::optional<AppOptions> parsed = ParseAppOptions(args, ProcessEnv(), error);
  if (!parsed) {
    std::fprintf(stderr, "billstack: %s\n\n%s", error.c_str(), AppUsage().c_str());
    return kExitUsage;
  }
  const AppOptions& options = *parsed;
  if (options.help) {
    std::fputs(AppUsage().c_str(), stdout);
    return kExitOk;
  }
  if (options.verbose) Log::SetSink(Log::StderrSink());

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
  }

  return RunGame(options, "billstack", [&](GameHost& host, AppServices&) {
    ScriptRunner* runner = script ? &*script : nullptr;
    return options.headless ? RunHeadless(host, options, runner)
                            : RunDesktop(host, options, runner);
  });
}

int RunGame(const AppOptions& options, const char* program, const GameLoop& loop) {
  std::string error;
  SetPrefs(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::PathIn(options.dataDir)));
  InstallSpeakers(options);
  int code = kExitOk;
  {
    const std::uint64_t seed = options.seed.value_or(Random::FreshSeed());
    GameHost host(MakeClock(options), seed);
    // Before the scene: its first objects already ask for the country and the ad facade.
    AppServices services(host, options, seed);
    if (!host.LoadScene("Prefabs/" + options.scene, error)) {
      std::fprintf(stderr, "%s: cannot load the scene: %s\n", program, error.c_str());
      code = kExitStartFailed;
    } else {
      // The service layer starts with the game; the engine's showcase scenes run without it.
      if (options.scene == AppOptions::kGameScene) services.AddStartUp();
      code = loop(host, services);
    }
  }
  SetAudio(std::make_unique<SilentAudioDevice>());
  return code;
}

}  // namespace bs
