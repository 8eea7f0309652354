#include "app/DesktopLoop.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/HeadlessLoop.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

// A stall longer than this (a debugger, a dragged window) is not caught up frame by frame.
constexpr double kMaxCatchUpSeconds = 0.25;
// After this long without input the window draws at most every kIdleFrameSeconds.
constexpr double kIdleAfterSeconds = 2.0;
constexpr double kIdleFrameSeconds = 1.0 / 30.0;
// Sprite textures kept loaded, in window-fulls of pixels: the game screen with a panel or two
// over it fits, and the pictures of a screen not drawn lately are freed for the one shown now.
constexpr float kSpriteBudgetScreens = 8;
// A picture drawn in the last half second stays loaded even over the budget (a blinking one).
constexpr uint64_t kSpriteKeepFrames = 30;

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Sdl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // Only what this loop started: the audio device, opened before the scene, closes later.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "billstack: %s: %s\n", what.c_str(), SDL_GetError());
  return kExitStartFailed;
}

// The keys that edit a focused text field or move the keyboard focus of a panel; a held one
// repeats, as it does in any text box.
bool EditingKey(SDL_Keycode sym, Key& key) {
  switch (sym) {
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_DELETE:
      key = Key::Delete;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    case SDLK_HOME:
      key = Key::Home;
      return true;
    case SDLK_END:
      key = Key::End;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDLK_TAB:
      key = Key::Tab;
      return true;
    default:
      return false;
  }
}

void HandleKey(const SDL_KeyboardEvent& e, Input& input) {
  const SDL_Keycode sym = e.keysym.sym;
  if ((e.keysym.mod & KMOD_CTRL) && sym == SDLK_v) {
    // A paste is typed text: the focused field takes what it accepts of it.
    if (SDL_HasClipboardText()) {
      char* text = SDL_GetClipboardText();
      if (text) input.PushText(text);
      SDL_free(text);
    }
    return;
  }
  if (Key key; EditingKey(sym, key)) {
    input.PushKey(key);
    return;
  }
  // A held key repeats; one press is one swipe or one close.
  if (e.repeat) return;
  if (sym == SDLK_ESCAPE) input.PushKey(Key::Escape);
  // While a field has the keyboard the space itself comes as text; the key tells the game not
  // to swipe.
  if (sym == SDLK_SPACE) input.PushKey(Key::Space);
  // While a field has the keyboard the letter is typed text as well, and the game leaves it be.
  if (sym == SDLK_m && !(e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) input.PushKey(Key::M);
}

// A GPU the kernel knows of (a DRM device); without one, GL can only be emulated in software.
bool HasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

// What the player does (as opposed to what the window system tells).
bool IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

void HandleEvent(const SDL_Event& e, GameHost& host, SceneRenderer& scene, bool& quit) {
  auto canvasAt = [&](int x, int y) {
    return host.mapping().ScreenToCanvas({static_cast<float>(x), static_cast<float>(y)});
  };
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        host.SetViewport(scene.OutputMapping().viewport);
      // What the window showed may be gone (resized, uncovered, shown again): draw it anew.
      scene.Invalidate();
      // Going to the background: the store's journal is folded back into the file.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        Prefs().Save();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Prefs().Save();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        host.input().PushPointer(Input::PointerType::Down, canvasAt(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        host.input().PushPointer(Input::PointerType::Up, canvasAt(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION: {
      bool held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
      host.input().PushPointer(held ? Input::PointerType::Drag : Input::PointerType::Move,
                               canvasAt(e.motion.x, e.motion.y));
      break;
    }
    case SDL_KEYDOWN:
      HandleKey(e.key, host.input());
      break;
    case SDL_TEXTINPUT:
      host.input().PushText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      host.input().PushComposition(e.edit.text, e.edit.start);
      break;
    default:
      break;
  }
}

// SDL's text input (and with it the input method) runs exactly while a field has the keyboard,
// so keys elsewhere stay keys; the input method's window opens under the field.
void FollowKeyboardFocus(GameHost& host, bool& textInputOn) {
  const Node* selected = host.input().selected();
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  const bool wanted = field && field->isFocused();
  if (wanted == textInputOn) return;
  textInputOn = wanted;
  if (!wanted) {
    SDL_StopTextInput();
    return;
  }
  const Rect r = selected->LocalRect();
  const Vec2 a = host.mapping().CanvasToScreen(selected->LocalToWorld({r.x, r.y + r.h}));
  const Vec2 b = host.mapping().CanvasToScreen(selected->LocalToWorld({r.x + r.w, r.y}));
  SDL_Rect rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                static_cast<int>(b.y - a.y)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

}  // namespace

int RunDesktop(GameHost& host, const AppOptions& options, ScriptRunner* script) {
  const bool shot = !options.screenshot.empty();
  // Pixel buffers (textures, decoded pictures) get mappings of their own, which go back to the
  // system when they are freed. By default glibc raises this threshold after the first large
  // block is freed, and from then on carves them from the heap, which only ever grows.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (shot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Otherwise the window's framebuffer is backed by a GL texture, which loads EGL and Mesa's
    // LLVM rasteriser: some 70 MB and tens of milliseconds that a software picture never uses.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Without a graphics device any GL is a software rasteriser (Mesa's llvmpipe): SDL's own
  // software renderer draws the same picture with a fraction of its memory and start-up, and it
  // keeps the window's pixels, so a frame that changes little is redrawn in part.
  const bool software =
      !shot && (options.renderer == RendererChoice::Software ||
                (options.renderer == RendererChoice::Auto && !HasGraphicsDevice()));
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  Sdl sdl;
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  // Without a display SDL falls back to its offscreen driver: an invisible window nobody asked
  // for would run forever, so say what to do instead (unless that driver was asked for).
  const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
  const bool invisible =
      driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
  if (!shot && (!started || (invisible && !driverChosen))) {
    std::fprintf(stderr,
                 "billstack: no display found; run 'billstack --headless --script FILE' or "
                 "'billstack --screenshot out.png --after 1'\n");
    return kExitStartFailed;
  }
  if (!started) return Fail("cannot start SDL video");
  // A recording keeps the window's shape: canvas points are replayed on the default screen.
  const Uint32 resizable = options.record.empty() ? SDL_WINDOW_RESIZABLE : 0;
  Uint32 flags = resizable | (shot ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  sdl.window = SDL_CreateWindow("Billstack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                GameHost::kScreenWidthPx, GameHost::kScreenHeightPx, flags);
  if (!sdl.window) return Fail("cannot open the window");
  if (!shot && !software) {
    sdl.renderer =
        SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) return Fail("cannot make a renderer");
  SDL_RendererInfo info{};
  const bool softwareRenderer =
      SDL_GetRendererInfo(sdl.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (options.verbose)
    std::fprintf(stderr, "billstack: renderer %s\n", info.name ? info.name : "?");
  // SDL starts with text input on; it is on only while a field has the keyboard.
  SDL_StopTextInput();
  bool textInputOn = false;

  FontLibrary fonts;
  SceneRenderer scene(sdl.renderer, fonts);
  scene.SetOutputKeepsPixels(!shot && softwareRenderer);
  // A window being played draws the faster way; a --screenshot picture is drawn as the headless
  // ones are, every sprite at full size and every rect as triangles.
  scene.SetScreenDetailSprites(!shot);
  scene.SetCopyUprightRects(!shot);
  // The pictures of the first frame, decoded and sized once, are kept in the data directory:
  // the next start shows them without inflating their PNGs again. (A --screenshot picture is
  // drawn from the files themselves, at full size.)
  std::optional<TextureCache> textureCache;
  if (!shot) {
    textureCache.emplace(options.dataDir / "texture-cache");
    scene.SetTextureCache(&*textureCache);
  }
  if (!shot) scene.SetSpriteBudget(kSpriteBudgetScreens, kSpriteKeepFrames);
  host.SetViewport(scene.OutputMapping().viewport);
  host.SetScreenshotter([&](const std::filesystem::path& file, std::string& error) {
    scene.Draw(host.world(), host.mapping());
    return scene.SavePng(file, error);
  });
  // Sharing the game puts its invitation on the clipboard, where the player can paste it.
  auto* native = dynamic_cast<DesktopNativePlugin*>(&Native());
  if (native) {
    native->SetShareHook([](const std::string& text) {
      if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
    });
  }
  struct Unhook {
    GameHost& host;
    DesktopNativePlugin* native;
    ~Unhook() {
      host.SetScreenshotter(nullptr);
      if (native) native->SetShareHook(nullptr);
    }
  } unhook{host, native};

  auto scriptFailed = [&] {
    if (!script || !script->failed()) return false;
    std::fprintf(stderr, "billstack: script %s\n", script->error().c_str());
    return true;
  };
  if (script) script->Tick(host, 0, false);
  // The scene starts in its first frame: a picture taken before it would show the template's
  // raw state (every digit cell, the hidden coin), so at least one frame runs before any draw.
  const int shotFrames = shot ? std::max(1, host.FramesFor(options.after.value_or(0))) : 0;
  int frames = 0;
  bool firstFrameRan = false;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;  // real time not yet turned into frames (below 0: the game is ahead)
  Uint64 lastInput = last, lastDrawn = 0;
  bool quit = false;
  while (!quit) {
    // Input waits for the scene's first frame, in which its components start: a click before
    // it would reach a stack that takes no swipe yet.
    SDL_Event e;
    bool gotInput = false;
    if (host.framesRun() > 0) {
      FollowKeyboardFocus(host, textInputOn);
      while (SDL_PollEvent(&e)) {
        HandleEvent(e, host, scene, quit);
        gotInput = gotInput || IsInput(e);
      }
    }
    if (scriptFailed()) return kExitScriptFailed;

    if (shot) {
      if (frames >= shotFrames && (!script || script->done())) {
        scene.Draw(host.world(), host.mapping());
        std::string error;
        if (!scene.SavePng(options.screenshot, error)) {
          std::fprintf(stderr, "billstack: screenshot: %s\n", error.c_str());
          return kExitStartFailed;
        }
        return kExitOk;
      }
      host.Step(GameHost::kFrameSeconds);
      ++frames;
      if (script) script->Tick(host, GameHost::kFrameSeconds);
      continue;
    }

    Uint64 now = SDL_GetPerformanceCounter();
    owed = std::min(owed + static_cast<double>(now - last) / frequency, kMaxCatchUpSeconds);
    if (!firstFrameRan) owed = std::max(owed, GameHost::kFrameSeconds);
    last = now;
    // Input that woke an idle loop is handled at once rather than at the next frame's turn; the
    // game runs at most one frame ahead of real time for it, and later frames wait it out.
    const bool borrow = gotInput && owed >= 0 && owed < GameHost::kFrameSeconds;
    if (borrow) owed += GameHost::kFrameSeconds;
    while (owed >= GameHost::kFrameSeconds) {
      owed -= GameHost::kFrameSeconds;
      host.Step(GameHost::kFrameSeconds);
      firstFrameRan = true;
      if (script) script->Tick(host, GameHost::kFrameSeconds);
      if (scriptFailed()) return kExitScriptFailed;
    }
    if (borrow) owed -= GameHost::kFrameSeconds;
    if (script && script->done()) return kExitOk;
    // A frame that looks like the one on screen is neither drawn nor presented: a still screen
    // costs the game's own frame and little else.
    // Nobody has touched the game for a while: what moves on its own (a glow, the marquee) is
    // drawn at half the rate. Input brings the full rate back in the same frame.
    if (gotInput) lastInput = now;
    const bool idle = static_cast<double>(now - lastInput) / frequency > kIdleAfterSeconds;
    const bool due =
        !idle || static_cast<double>(now - lastDrawn) / frequency >= kIdleFrameSeconds - 0.002;
    const bool drawn = firstFrameRan && due && scene.DrawIfChanged(host.world(), host.mapping());
    if (drawn) lastDrawn = now;
    // What later frames load is not kept: the cache holds what the first frame needs.
    if (drawn && textureCache) textureCache->SetStoring(false);
    if (drawn) {
      if (softwareRenderer) {
        // The software renderer draws into the window's own surface: only the part redrawn
        // needs to go to the screen.
        SDL_RenderFlush(sdl.renderer);
        const std::vector<SDL_Rect>& redrawn = scene.lastRedrawn();
        SDL_UpdateWindowSurfaceRects(sdl.window, redrawn.data(), static_cast<int>(redrawn.size()));
      } else {
        SDL_RenderPresent(sdl.renderer);
      }
    }
    if (drawn && options.quitAfterFirstFrame) {
      // What start-up measurements wait for: the player's first sight of the game.
      std::printf("first frame presented\n");
      std::fflush(stdout);
      return kExitOk;
    }
    // Vsync paces the loop where the driver honours it; where it does not (or nothing was
    // presented) the loop waits out the rest of the frame, woken at once by any event.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (GameHost::kFrameSeconds - spent > 0.002)
      SDL_WaitEventTimeout(nullptr, static_cast<int>((GameHost::kFrameSeconds - spent) * 1000));
  }
  return kExitOk;
}

}  // namespace bs
