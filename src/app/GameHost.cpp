/*
 * Runs one game from construction to teardown: the constructor wires the input into the world's
 * input phase and publishes the world, clock, random numbers and canvas mapping through the game
 * context. A loop then loads a scene and calls Step once per frame. A request to reload the first
 * scene only sets a flag, which the next Step acts on before time moves. The viewport set here
 * feeds both the stored mapping and the scene's canvas scalers.
 */
#include "app/GameHost.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/KeyboardShortcuts.h"
#include "framework/SingletonRegistry.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

GameHost::GameHost(std::unique_ptr<Clock> clock, uint64_t seed)
    : clock_(std::move(clock)),
      random_(seed),
      world_(std::make_unique<World>()),
      input_(std::make_unique<Input>(*world_)),
      mapping_(CanvasScaler::MappingFor(
          {0, 0, CanvasScaler::kReferenceWidth, CanvasScaler::kReferenceHeight})) {
  world_->SetPhase(World::Phase::Input,
                   [this](double, double unscaledDt) { input_->Process(unscaledDt); });
  context_.emplace(GameContext::Services{world_.get(), clock_.get(), &random_, &mapping_});
  previousReloader_ = GameContext::SetSceneReloader([this] { reloadPending_ = true; });
}

GameHost::~GameHost() {
  // The reload hook captures this host, so it is handed back first. EndGame then runs while the
  // context, input and world still exist; the input goes before the world it was built on.
  GameContext::SetSceneReloader(std::move(previousReloader_));
  EndGame();
  context_.reset();
  input_.reset();
  world_.reset();
}

void GameHost::EndGame() {
  // The singletons go newest first, then the rest of the tree (components may still reach the
  // input while they are destroyed), so a new host starts a fresh game.
  SingletonRegistry::TearDownAll();
  world_->Clear();
}

PreferenceStore& GameHost::prefs() { return Prefs(); }

Node* GameHost::LoadScene(std::string_view templatePath, std::string& error) {
  Node* scene = Resources::Instantiate(templatePath, *world_);
  if (!scene) {
    error = Resources::LastError();
    return nullptr;
  }
  // Only the first successful load is remembered; a reload passes this same path back in.
  if (firstScene_.empty()) firstScene_ = templatePath;
  scene->AddComponent<KeyboardShortcuts>();
  // SetViewport reaches only the scalers present when it is called, so a new scene needs the
  // current viewport applied again.
  SetViewport(mapping_.viewport);
  return scene;
}

void GameHost::Step(double dt) {
  stepping_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{stepping_};
  if (reloadPending_) ReloadFirstScene();
  clock_->Advance(dt);
  world_->Step(dt);
  ++frames_;
  if (CashRewardService* rewards = GetCashRewardService()) rewards->Pump();
  // Without speakers nothing else ends a sound: its voice would stay "playing" for ever.
  if (auto* silent = dynamic_cast<SilentAudioDevice*>(&Audio())) silent->Advance(dt);
}

void GameHost::ReloadFirstScene() {
  // Cleared before the work, so a failed load is not retried every frame and a request made
  // meanwhile waits for the next Step.
  reloadPending_ = false;
  // Between frames, so the old scene is gone before the new one's objects wake up.
  GameContext::UnloadScene();
  world_->FlushDestroys();
  std::string error;
  if (!LoadScene(firstScene_, error)) Log::Error("The first scene could not be reloaded: " + error);
}

int GameHost::FramesFor(double seconds) const {
  if (seconds <= 0) return 0;
  // The small tolerance absorbs rounding in the division: 0.05 s stays 3 frames, while 0.06 s
  // (3.6) becomes 4.
  return static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6));
}

void GameHost::SetViewport(Rect viewportPx) {
  mapping_ = CanvasScaler::MappingFor(viewportPx);
  std::vector<CanvasScaler*> scalers;
  world_->root()->GetComponentsInChildren(scalers, true);
  for (CanvasScaler* scaler : scalers) scaler->SetViewport(viewportPx);
}

bool GameHost::Screenshot(const std::filesystem::path& file, std::string& error) {
  if (!screenshotter_) {
    error = "this run has no renderer";
    return false;
  }
  return screenshotter_(file, error);
}

void GameHost::Print(std::string_view line) {
  if (output_) {
    output_(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace bs
