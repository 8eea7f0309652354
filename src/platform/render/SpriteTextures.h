#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RecentUse.h"
#include "platform/render/TextureCache.h"

namespace bs {

// Sprite textures by file, loaded through SDL2_image the first time they are drawn, at the
// resolution the screen needs rather than the file's: a picture drawn at half its pixel size
// keeps a quarter of the pixels. A later draw that needs more detail loads it again, larger
// (never above the file's own size). A file that cannot be loaded is reported once and then
// drawn as nothing. With a TextureCache the pixels of a file at a size are read from it when it
// has them, and stored in it when they had to be decoded. With a budget, the textures drawn
// least recently are freed once the frame that went over it is drawn, and loaded again when
// something draws them.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture of an image file with at least `detail` of its pixels in each direction
  // (screen pixels per file pixel, clamped to 0..1), or nullptr when it cannot be loaded.
  SDL_Texture* Get(const std::string& file, float detail = 1);

  // The cache pictures are read from and stored in (none: every picture is decoded). Not owned.
  void SetCache(TextureCache* cache) { cache_ = cache; }

  // Counts the textures made and freed, so a caller can tell a texture from another one later
  // made at the same address.
  uint64_t changes() const { return changes_; }
  // Pixels held by the textures (width x height summed).
  uint64_t pixels() const;
  // Frees the textures replaced by larger ones since the last call. A texture handed out stays
  // valid until then, so a frame whose earlier draws got the smaller one still draws them.
  void ReleaseRetired();
  size_t retiredCount() const { return retired_.size(); }

  // Bytes of texture memory to keep (none set: everything loaded stays). A texture drawn in the
  // last `keepFrames` frames is kept even over the budget.
  void SetBudget(uint64_t bytes, uint64_t keepFrames);
  // Ends a drawn frame: the textures over the budget are freed (none drawn in this frame).
  void EndFrame();
  // Bytes held by the textures now, and how many were freed for the budget so far.
  uint64_t bytes() const { return recent_.total(); }
  uint64_t budget() const { return recent_.budget(); }
  // Bytes of the textures drawn in the last frame and the `keepFrames` before it.
  uint64_t recentBytes() const { return recent_.keptAtLastFrame(); }
  uint64_t evictions() const { return evictions_; }

  // The detail a texture is made at for a need: the next step of 1/8 up (at least 1/8).
  static float DetailStep(float needed);
  // `source` box-filtered down to w x h (alpha-weighted, so transparent pixels do not darken
  // the edges); a new RGBA32 surface, or nullptr. The cache keeps its output: a change to the
  // filter bumps TextureCache::kVersion.
  static SDL_Surface* Downscale(SDL_Surface* source, int w, int h);

 private:
  // The pixels of a file at a detail step, as the texture is made from them, and the detail they
  // have (1 when the file's own size). From the cache: a surface on `pixels`, or nullptr when
  // the cache has no such entry (`source` is then what a new entry is made from).
  SDL_Surface* FromCache(const std::string& file, float step, float& detail,
                         std::optional<TextureCache::Source>& source,
                         std::optional<TextureCache::Pixels>& pixels);
  // Decoded from the file (and stored in the cache when there is one); nullptr when it cannot be.
  SDL_Surface* Decode(const std::string& file, float step, float& detail,
                      const std::optional<TextureCache::Source>& source);

  struct Entry {
    SDL_Texture* texture = nullptr;
    float detail = 0;
    int width = 0;
    int height = 0;
    bool failed = false;
  };
  static uint64_t Bytes(const Entry& entry);
  SDL_Renderer* renderer_;
  TextureCache* cache_ = nullptr;
  std::unordered_map<std::string, Entry> textures_;
  std::vector<SDL_Texture*> retired_;
  RecentUse<std::string> recent_;  // the textures in textures_, by when they were last drawn
  uint64_t changes_ = 0;
  uint64_t evictions_ = 0;
};

}  // namespace bs
