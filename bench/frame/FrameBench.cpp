// Cost of one headless frame of a busy scene: 500 nodes under a canvas (images and labels, some
// nested) with 200 tweens running forever, moving, scaling, fading and filling them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Text.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

constexpr int kNodes = 500;
constexpr int kTweens = 200;

struct BusyScene {
  BusyScene() {
    SetPrefs(std::make_unique<MemoryPreferenceStore>());
    host = std::make_unique<GameHost>(std::make_unique<ManualClock>(0.0), 7);
    World& w = host->world();
    Node* canvas = w.CreateNode("Canvas");
    canvas->SetSize({1080, 2340});
    canvas->AddComponent<Canvas>();
    // Rows of cards, each card with a label: 250 cards + 250 labels.
    for (int i = 0; i < kNodes / 2; ++i) {
      std::string number = std::to_string(i);
      Node* card = w.CreateNode("Card", canvas);
      card->SetName(card->name() + " " + number);
      card->SetLocalPosition(static_cast<float>((i % 10) * 100 - 450),
                             static_cast<float>((i / 10) * 90 - 1100));
      card->SetSize({90, 80});
      card->AddComponent<Image>()->color = Color::FromHex(0x2E7D32 + i * 97);
      Node* label = w.CreateNode("Label", card);
      label->SetSize({90, 40});
      Text* text = label->AddComponent<Text>();
      text->text = number;
      text->text.insert(0, 1, '$');
      text->text.append(".5K");
      text->fontSize = 24;
      nodes.push_back(card);
      nodes.push_back(label);
    }
    for (int i = 0; i < kTweens; ++i) {
      Node* card = nodes[static_cast<size_t>(i) * 2];
      switch (i % 4) {
        case 0:
          DoLocalMoveY(card, card->localPosition().y + 40, 0.8)->SetLoops(-1, LoopType::Yoyo);
          break;
        case 1:
          DoScale(card, 1.2f, 0.5)->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
          break;
        case 2:
          DoFade(card->GetComponent<Image>(), 0.3f, 1.1)->SetLoops(-1, LoopType::Yoyo);
          break;
        default:
          DoFillAmount(card->GetComponent<Image>(), 0.0f, 0.7)->SetLoops(-1, LoopType::Restart);
          break;
      }
    }
    host->Step(GameHost::kFrameSeconds);
  }
  ~BusyScene() {
    host.reset();
    SetPrefs(nullptr);
  }
  std::unique_ptr<GameHost> host;
  std::vector<Node*> nodes;
};

// The frame itself: input, updates, timers, tweens, physics, destroys.
void BM_HeadlessFrame(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.host->Step(GameHost::kFrameSeconds);
  state.counters["tweens"] = static_cast<double>(scene.host->world().tweens().Count());
}
BENCHMARK(BM_HeadlessFrame);

// The frame plus what drawing needs from the engine every frame: the draw list.
void BM_HeadlessFrameWithDrawList(benchmark::State& state) {
  BusyScene scene;
  size_t items = 0;
  for (auto _ : state) {
    scene.host->Step(GameHost::kFrameSeconds);
    items = CollectDrawList(scene.host->world()).size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["drawItems"] = static_cast<double>(items);
}
BENCHMARK(BM_HeadlessFrameWithDrawList);

// The frame drawn by the software renderer at the window's default size (labels cached).
void BM_SoftwareRenderedFrame(benchmark::State& state) {
  BusyScene scene;
  FontLibrary fonts;
  OffscreenTarget target(GameHost::kScreenWidthPx, GameHost::kScreenHeightPx, fonts);
  if (!target.ok()) {
    state.SkipWithError(target.error().c_str());
    return;
  }
  scene.host->SetViewport(
      SceneRenderer::FitViewport(GameHost::kScreenWidthPx, GameHost::kScreenHeightPx));
  for (auto _ : state) {
    scene.host->Step(GameHost::kFrameSeconds);
    target.scene().Draw(scene.host->world(), scene.host->mapping());
  }
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bs
