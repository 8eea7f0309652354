#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"

namespace bs {

// A software renderer drawing into a memory surface: pictures of the game without a window or a
// video driver (headless runs take their screenshots here).
class OffscreenTarget {
 public:
  OffscreenTarget(int widthPx, int heightPx, FontLibrary& fonts);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False (with the reason in error()) when SDL could not make the surface or the renderer.
  bool ok() const { return scene_ != nullptr; }
  const std::string& error() const { return error_; }
  SceneRenderer& scene() { return *scene_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::string error_;
};

}  // namespace bs
