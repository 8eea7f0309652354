#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptCommands.h"
#include "framework/GameContext.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace bs {

class Node;
class PreferenceStore;

// The running game, whichever loop drives it: the world, its input, the clock and the random
// numbers. A loop steps it one frame at a time and, on the desktop, draws it after each step.
// The store is the process-wide one (Prefs()), installed before the host is made. While the host
// lives, GameContext reaches its world, clock, random numbers and canvas mapping.
class GameHost : public ScriptHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // The window's default size and the size of every screenshot: half the reference canvas.
  static constexpr int kScreenWidthPx = 540;
  static constexpr int kScreenHeightPx = 1170;

  GameHost(std::unique_ptr<Clock> clock, uint64_t seed);
  ~GameHost() override;
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  World& world() override { return *world_; }
  Input& input() override { return *input_; }
  PreferenceStore& prefs() override;
  long framesRun() const override { return frames_; }
  // True while Step runs: input pushed then comes from the game itself, not from outside.
  bool stepping() const { return stepping_; }
  Clock& clock() { return *clock_; }
  Random& random() { return random_; }

  // Instantiates a template under the root, with the desktop keys (KeyboardShortcuts) on it;
  // nullptr with the reason in `error`.
  Node* LoadScene(std::string_view templatePath, std::string& error);

  // One frame of `dt` seconds: the clock moves, the world runs its phases, then the cash-reward
  // service hands out its answers and a silent audio device lets its sounds end.
  void Step(double dt);
  // Tears the game down (singletons newest first, then the scene tree) while the services it
  // calls on the way out are still installed; the destructor does it if nobody did before.
  void EndGame();
  // Loads the first scene afresh (what survives a scene change stays); Step does it before the
  // next frame once the game has asked through GameContext::ReloadFirstScene.
  void ReloadFirstScene();
  // Frames of kFrameSeconds until `seconds` of game time have passed (a partial frame counts).
  int FramesFor(double seconds) const;

  // Where the canvas is drawn (screen pixels): the scalers size their canvases from it and the
  // pointer is mapped through it.
  void SetViewport(Rect viewportPx);
  const CanvasMapping& mapping() const { return mapping_; }

  // Screenshots go to whatever renderer the loop has; without one they fail.
  using Screenshotter = std::function<bool(const std::filesystem::path&, std::string&)>;
  void SetScreenshotter(Screenshotter fn) { screenshotter_ = std::move(fn); }
  bool Screenshot(const std::filesystem::path& file, std::string& error) override;

  // Script output; stdout, flushed per line, unless redirected (tests read it).
  using Output = std::function<void(std::string_view)>;
  void SetOutput(Output fn) { output_ = std::move(fn); }
  void Print(std::string_view line) override;

 private:
  std::unique_ptr<Clock> clock_;
  Random random_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Input> input_;
  CanvasMapping mapping_;
  Screenshotter screenshotter_;
  Output output_;
  long frames_ = 0;
  bool stepping_ = false;
  std::string firstScene_;
  bool reloadPending_ = false;
  std::function<void()> previousReloader_;
  std::optional<GameContext::Scope> context_;
};

}  // namespace bs
