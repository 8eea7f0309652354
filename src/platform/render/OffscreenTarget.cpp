/*
 * Builds a surface, a software renderer on it and a scene on that; a failed step leaves scene_
 * null, which ok() reports.
 */
#include "platform/render/OffscreenTarget.h"

namespace bs {

OffscreenTarget::OffscreenTarget(int widthPx, int heightPx, FontLibrary& fonts) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_RGB888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
    return;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, fonts);
}

OffscreenTarget::~OffscreenTarget() {
  // Each uses the one released after it, so the order matters.
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace bs
