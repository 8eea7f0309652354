/*
 * Loads sprite files as SDL textures when they are first asked for, shrunk towards the detail
 * needed, and keeps them in a map by file name. Get answers from that map, or else takes pixels
 * from the texture cache when one is set, or decodes and shrinks the file, then uploads the
 * result. A texture replaced by a sharper one waits in retired_ until ReleaseRetired, since draws
 * already recorded may still point to it. EndFrame destroys the textures that the budget tracker
 * gives up, and a later Get loads them again.
 */
#include "platform/render/SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/render/TextureCache.h"

namespace bs {

uint64_t SpriteTextures::Bytes(const Entry& entry) {
  return static_cast<uint64_t>(entry.width) * static_cast<uint64_t>(entry.height) * 4;
}

// A texture is either in the map or in retired_, as Get moves the old pointer when it replaces it,
// so each is destroyed once.
SpriteTextures::~SpriteTextures() {
  for (auto& [file, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  ReleaseRetired();
}

// Call only when no pending draw uses the retired textures. The change count goes up because SDL
// may reuse a freed address, so equal pointers no longer prove equal pictures.
void SpriteTextures::ReleaseRetired() {
  for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
  if (!retired_.empty()) ++changes_;
  retired_.clear();
}

void SpriteTextures::SetBudget(uint64_t bytes, uint64_t keepFrames) {
  recent_.SetBudget(bytes, keepFrames);
}

void SpriteTextures::EndFrame() {
  // Not counted as changes: a texture freed here is in none of the frame's draws, which are what
  // the next frame is compared with, and a texture made later at its address counts anyway.
  for (const std::string& file : recent_.EndFrame()) {
    auto it = textures_.find(file);
    if (it == textures_.end()) continue;
    SDL_DestroyTexture(it->second.texture);
    // Erasing the entry also drops its failed mark, so the next Get tries the file again.
    textures_.erase(it);  // drawn again, it is loaded at the detail it then needs
    ++evictions_;
  }
}

float SpriteTextures::DetailStep(float needed) {
  // Written as a negation so that NaN lands here too.
  if (!(needed > 0)) return 0.125f;
  return std::clamp(std::ceil(needed * 8 - 1e-3f) / 8, 0.125f, 1.0f);
}

uint64_t SpriteTextures::pixels() const {
  uint64_t n = 0;
  for (auto& [file, entry] : textures_)
    if (entry.texture) n += static_cast<uint64_t>(entry.width) * entry.height;
  return n;
}

namespace {

// The box filter of Downscale with sums of type Sum (32 bits when they cannot overflow it).
template <typename Sum>
void BoxFilter(const SDL_Surface* src, SDL_Surface* dst, const std::vector<int>& x0,
               const std::vector<int>& x1) {
  const int sh = src->h, w = dst->w, h = dst->h;
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(static_cast<int64_t>(y) * sh / h);
    // Neighbouring spans meet without gaps: 10 rows into 4 gives 0-1, 2-4, 5-6 and 7-9. The max
    // keeps at least one row in each span.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * sh / h));
    Uint8* out = static_cast<Uint8*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dst->pitch;
    for (int x = 0; x < w; ++x) {
      Sum r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const Uint8* p = static_cast<const Uint8*>(src->pixels) +
                         static_cast<ptrdiff_t>(sy) * src->pitch + x0[x] * 4;
        for (int sx = x0[x]; sx < x1[x]; ++sx, p += 4) {
          // Colours are weighted by alpha so that hidden colours of transparent pixels do not
          // bleed into edges. Opaque red beside transparent green gives pure red at alpha 128.
          r += static_cast<Sum>(p[0]) * p[3];
          g += static_cast<Sum>(p[1]) * p[3];
          b += static_cast<Sum>(p[2]) * p[3];
          a += p[3];
        }
      }
      const Sum count = static_cast<Sum>(y1 - y0) * static_cast<Sum>(x1[x] - x0[x]);
      Uint8* q = out + x * 4;
      if (a == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
      } else {
        // Adding half the divisor rounds to nearest instead of down.
        q[0] = static_cast<Uint8>((r + a / 2) / a);
        q[1] = static_cast<Uint8>((g + a / 2) / a);
        q[2] = static_cast<Uint8>((b + a / 2) / a);
        q[3] = static_cast<Uint8>((a + count / 2) / count);
      }
    }
  }
}

}  // namespace

// The caller owns the result and still owns the source; null means bad arguments or a failed SDL
// allocation.
SDL_Surface* SpriteTextures::Downscale(SDL_Surface* source, int w, int h) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  // A decoded RGBA picture is read as it is; anything else is converted first.
  SDL_Surface* converted = nullptr;
  if (source->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return nullptr;
  }
  const SDL_Surface* src = converted ? converted : source;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!dst) {
    SDL_FreeSurface(converted);
    return nullptr;
  }
  const int sw = src->w, sh = src->h;
  // Each output column's span of source columns, worked out once rather than for every row.
  std::vector<int> x0(static_cast<size_t>(w)), x1(static_cast<size_t>(w));
  int widest = 0;
  for (int x = 0; x < w; ++x) {
    x0[x] = static_cast<int>(static_cast<int64_t>(x) * sw / w);
    x1[x] = std::max(x0[x] + 1, static_cast<int>(static_cast<int64_t>(x + 1) * sw / w));
    widest = std::max(widest, x1[x] - x0[x]);
  }
  // An upper bound on the rows in a span. Each source pixel adds at most 255 * 255 to a sum, so a
  // box counted as 8 by 10 needs up to 5202000 and takes the 32-bit path.
  const int64_t tallest = sh / h + 2;
  if (static_cast<uint64_t>(widest) * static_cast<uint64_t>(tallest) * 255 * 255 < (1ULL << 32))
    BoxFilter<uint32_t>(src, dst, x0, x1);
  else
    BoxFilter<uint64_t>(src, dst, x0, x1);
  SDL_FreeSurface(converted);
  return dst;
}

// Needs cache_ set. Even when it returns null, source may be filled in, and Decode then stores the
// picture under it.
SDL_Surface* SpriteTextures::FromCache(const std::string& file, float step, float& detail,
                                       std::optional<TextureCache::Source>& source,
                                       std::optional<TextureCache::Pixels>& pixels) {
  source = TextureCache::Describe(file);
  const std::optional<PixelSize> size = source ? ReadPngSize(file) : std::nullopt;
  if (!size) return nullptr;
  const int w = std::max(1, static_cast<int>(std::ceil(size->width * step)));
  const int h = std::max(1, static_cast<int>(std::ceil(size->height * step)));
  // Both sides must shrink, so a strip one pixel high stays full size. Sizes round as in Decode,
  // so lookups match what was stored: 100 pixels at 0.375 give 38.
  const bool smaller = w < size->width && h < size->height;
  pixels = smaller ? cache_->Load(*source, w, h) : cache_->Load(*source, size->width, size->height);
  if (!pixels) return nullptr;
  // The surface points at the pixels, which the caller keeps until it is freed.
  SDL_Surface* view =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels->data.get(), pixels->width, pixels->height, 32,
                                         pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (view) detail = smaller ? step : 1.0f;
  return view;
}

SDL_Surface* SpriteTextures::Decode(const std::string& file, float step, float& detail,
                                    const std::optional<TextureCache::Source>& source) {
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (!decoded) {
    Log::Error("cannot load sprite " + file + ": " + IMG_GetError());
    return nullptr;
  }
  const int w = std::max(1, static_cast<int>(std::ceil(decoded->w * step)));
  const int h = std::max(1, static_cast<int>(std::ceil(decoded->h * step)));
  SDL_Surface* sized = nullptr;
  if (w < decoded->w && h < decoded->h) sized = Downscale(decoded, w, h);
  // A picture kept at full size counts as detail 1, so no later request reloads it for more.
  detail = sized ? step : 1.0f;
  if (!sized && cache_ && decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
    // Stored pixels are RGBA: the texture is made from the same ones the next start reads.
    sized = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  }
  if (sized) {
    SDL_FreeSurface(decoded);
  } else {
    sized = decoded;
  }
  // The pitch goes along because surface rows may be padded.
  if (cache_ && source && sized->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(sized))
    cache_->Store(*source, sized->w, sized->h, static_cast<const uint8_t*>(sized->pixels),
                  static_cast<size_t>(sized->pitch));
  return sized;
}

SDL_Texture* SpriteTextures::Get(const std::string& file, float detail) {
  const float step = DetailStep(detail);
  auto it = textures_.find(file);
  // A failed file is not tried again; its smaller texture, if it has one, keeps being returned.
  if (it != textures_.end() && (it->second.failed || it->second.detail >= step)) {
    if (it->second.texture) recent_.Use(file, Bytes(it->second));
    return it->second.texture;
  }
  Entry& entry = textures_[file];
  float made = 1.0f;
  std::optional<TextureCache::Source> source;
  // Must outlive sized, which may point into these pixels.
  std::optional<TextureCache::Pixels> cached;
  SDL_Surface* sized = cache_ ? FromCache(file, step, made, source, cached) : nullptr;
  if (!sized) sized = Decode(file, step, made, source);
  if (!sized) {
    entry.failed = true;
    return entry.texture;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sized);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The smaller texture may already be in this frame's draws: it is freed once they are drawn.
    if (entry.texture) retired_.push_back(entry.texture);
    entry.texture = texture;
    entry.detail = made;
    entry.width = sized->w;
    entry.height = sized->h;
    recent_.Use(file, Bytes(entry));
    // If the upload fails while an older texture exists, the entry is left as it was and the next
    // Get tries again.
    ++changes_;
  } else if (!entry.texture) {
    Log::Error("cannot load sprite " + file + ": " + SDL_GetError());
    entry.failed = true;
  }
  SDL_FreeSurface(sized);
  return entry.texture;
}

}  // namespace bs
