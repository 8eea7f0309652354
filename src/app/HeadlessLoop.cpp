/*
 * Steps the game in fixed frames without a window. Each pass first looks for a failed script, then
 * for the end of the run, and only then steps the host and ticks the script. The screenshot
 * callback captures locals of RunHeadless by reference, so both exits take it out of the host
 * before those locals die.
 */
#include "app/HeadlessLoop.h"

#include <csignal>
#include <cstdio>
#include <memory>

#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"

namespace bs {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) { gInterrupted = 1; }

}  // namespace

int RunHeadless(GameHost& host, const AppOptions& options, ScriptRunner* script) {
  // Fonts and the offscreen renderer cost time: only a screenshot makes them.
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<OffscreenTarget> target;
  host.SetViewport(SceneRenderer::FitViewport(GameHost::kScreenWidthPx, GameHost::kScreenHeightPx));
  host.SetScreenshotter([&](const std::filesystem::path& file, std::string& error) {
    if (!target) {
      fonts = std::make_unique<FontLibrary>();
      target = std::make_unique<OffscreenTarget>(GameHost::kScreenWidthPx,
                                                 GameHost::kScreenHeightPx, *fonts);
    }
    if (!target->ok()) {
      error = target->error();
      return false;
    }
    target->scene().Draw(host.world(), host.mapping());
    return target->scene().SavePng(file, error);
  });

  const bool forever = !script && !options.after;
  if (forever) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
  }
  const int minFrames = options.after ? host.FramesFor(*options.after) : 0;
  // Ticking before the first Step gives commands such as seed and now, which fail once a frame has
  // run, their only chance.
  if (script) script->Tick(host, 0, false);
  int frames = 0;
  for (;;) {
    if (script && script->failed()) {
      std::fprintf(stderr, "billstack: script %s\n", script->error().c_str());
      host.SetScreenshotter(nullptr);
      return kExitScriptFailed;
    }
    bool scriptDone = !script || script->done();
    // The later of script and --after decides: a script done at frame 10 with minFrames 120 still
    // runs to frame 120.
    if (!forever && scriptDone && frames >= minFrames) break;
    if (forever && gInterrupted) break;
    host.Step(GameHost::kFrameSeconds);
    ++frames;
    if (script) script->Tick(host, GameHost::kFrameSeconds);
  }
  host.SetScreenshotter(nullptr);
  return kExitOk;
}

}  // namespace bs
