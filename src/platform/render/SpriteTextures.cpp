#include "platform/render/SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace bs {

SpriteTextures::~SpriteTextures() {
  for (auto& [file, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  ReleaseRetired();
}

void SpriteTextures::ReleaseRetired() {
  for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
  if (!retired_.empty()) ++changes_;
  retired_.clear();
}

float SpriteTextures::DetailStep(float needed) {
  if (!(needed > 0)) return 0.125f;
  return std::clamp(std::ceil(needed * 8 - 1e-3f) / 8, 0.125f, 1.0f);
}

uint64_t SpriteTextures::pixels() const {
  uint64_t n = 0;
  for (auto& [file, entry] : textures_)
    if (entry.texture) n += static_cast<uint64_t>(entry.width) * entry.height;
  return n;
}

SDL_Surface* SpriteTextures::Downscale(SDL_Surface* source, int w, int h) {
  SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  if (!src) return nullptr;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!dst) {
    SDL_FreeSurface(src);
    return nullptr;
  }
  const int sw = src->w, sh = src->h;
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(static_cast<int64_t>(y) * sh / h);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * sh / h));
    Uint8* out = static_cast<Uint8*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dst->pitch;
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(static_cast<int64_t>(x) * sw / w);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * sw / w));
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const Uint8* p = static_cast<const Uint8*>(src->pixels) +
                         static_cast<ptrdiff_t>(sy) * src->pitch + x0 * 4;
        for (int sx = x0; sx < x1; ++sx, p += 4) {
          r += static_cast<uint64_t>(p[0]) * p[3];
          g += static_cast<uint64_t>(p[1]) * p[3];
          b += static_cast<uint64_t>(p[2]) * p[3];
          a += p[3];
        }
      }
      const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
      Uint8* q = out + x * 4;
      if (a == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
      } else {
        q[0] = static_cast<Uint8>((r + a / 2) / a);
        q[1] = static_cast<Uint8>((g + a / 2) / a);
        q[2] = static_cast<Uint8>((b + a / 2) / a);
        q[3] = static_cast<Uint8>((a + count / 2) / count);
      }
    }
  }
  SDL_FreeSurface(src);
  return dst;
}

SDL_Texture* SpriteTextures::Get(const std::string& file, float detail) {
  const float step = DetailStep(detail);
  auto it = textures_.find(file);
  if (it != textures_.end() && (it->second.failed || it->second.detail >= step))
    return it->second.texture;
  Entry& entry = textures_[file];
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (!decoded) {
    Log::Error("cannot load sprite " + file + ": " + IMG_GetError());
    entry.failed = true;
    return entry.texture;
  }
  const int w = std::max(1, static_cast<int>(std::ceil(decoded->w * step)));
  const int h = std::max(1, static_cast<int>(std::ceil(decoded->h * step)));
  SDL_Surface* sized = decoded;
  if (w < decoded->w && h < decoded->h) {
    sized = Downscale(decoded, w, h);
    if (!sized) sized = decoded;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sized);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The smaller texture may already be in this frame's draws: it is freed once they are drawn.
    if (entry.texture) retired_.push_back(entry.texture);
    entry.texture = texture;
    entry.detail = sized == decoded ? 1.0f : step;
    entry.width = sized->w;
    entry.height = sized->h;
    ++changes_;
  } else if (!entry.texture) {
    Log::Error("cannot load sprite " + file + ": " + SDL_GetError());
    entry.failed = true;
  }
  if (sized != decoded) SDL_FreeSurface(sized);
  SDL_FreeSurface(decoded);
  return entry.texture;
}

}  // namespace bs
