// The window's pictures under a texture budget, on the real game: the app's start-up with the
// services of a run, screens opened and closed by the automation commands, and every frame drawn
// as the window draws it (changed frames only, at the detail the screen shows, into an output
// that keeps its pixels) with a budget small enough that screens push each other's pictures out.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "game/DataManager.h"
#include "platform/engine/World.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

class WindowMemoryScenarioTest : public HeadlessRunTest {
 protected:
  WindowMemoryScenarioTest() : HeadlessRunTest("billstack-winmem-") {}
};

std::vector<Uint32> Pixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

// Pixels where a channel differs by more than a quarter of its range: a missing picture changes
// a large part of the screen, a picture made at another detail only softens edges.
size_t Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a[i] >> shift) & 255) -
                   static_cast<int>((b[i] >> shift) & 255)) > 64) {
        ++n;
        break;
      }
  return n;
}

TEST_F(WindowMemoryScenarioTest, ScreensOpenedAndClosedKeepTheirPicturesWithinTheBudget) {
  Boot(5);
  std::string error;
  ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
  services->AddStartUp();

  FontLibrary fonts;
  OffscreenTarget window(GameHost::kScreenWidthPx, GameHost::kScreenHeightPx, fonts);
  OffscreenTarget reference(GameHost::kScreenWidthPx, GameHost::kScreenHeightPx, fonts);
  ASSERT_TRUE(window.ok() && reference.ok()) << window.error() << reference.error();
  SceneRenderer& scene = window.scene();
  scene.SetOutputKeepsPixels(true);
  for (SceneRenderer* s : {&scene, &reference.scene()}) {
    s->SetScreenDetailSprites(true);
    s->SetCopyUprightRects(true);
  }
  // Three screens of pixels, kept for ten frames: less than the game screen and a wallet.
  scene.SetSpriteBudget(3, 10);
  const uint64_t budget = 3ull * GameHost::kScreenWidthPx * GameHost::kScreenHeightPx * 4;

  uint64_t peak = 0;
  int compared = 0;
  size_t worst = 0;
  const size_t screenPixels =
      static_cast<size_t>(GameHost::kScreenWidthPx) * GameHost::kScreenHeightPx;
  afterFrame = [&] {
    const CanvasMapping m = scene.OutputMapping();
    scene.DrawIfChanged(host->world(), m);
    peak = std::max(peak, scene.spriteBytes());
    // Over the budget only by what the last frames drew.
    EXPECT_LE(scene.spriteBytes(), std::max(budget, scene.recentSpriteBytes()))
        << "frame " << framesRun;
    if (framesRun % 20 == 0) {
      reference.scene().Draw(host->world(), m);
      worst = std::max(worst,
                       Differing(Pixels(scene.renderer()), Pixels(reference.scene().renderer())));
      ++compared;
    }
  };
  ASSERT_TRUE(Run("wait 1.5"));
  ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  ASSERT_TRUE(
      Run("tap //BusinessEntrance\nwait 1\ntap //BusinessEntrance\nwait 1\n"
          "tap //PayPalWallet\nwait 1.5\nkey escape\nwait 1\n"
          "tap //PrizeEntrance\nwait 1.5\nkey escape\nwait 1\n"
          "tap //AmazonWallet\nwait 1.5\nkey escape\nwait 1\n"
          "tap //PayPalWallet\nwait 1.5\nkey escape\nwait 1"));
  EXPECT_GT(scene.spriteEvictions(), 0u) << "the budget never bound";
  EXPECT_GT(peak, budget) << "no frame needed more than the budget";
  EXPECT_GT(compared, 20);
  // Every frame compared shows the pictures a renderer without a budget shows.
  EXPECT_LT(worst, screenPixels / 200);
  // Back on the game screen, what stays loaded fits the budget.
  EXPECT_LE(scene.spriteBytes(), budget);
}

}  // namespace
}  // namespace bs::scenario
