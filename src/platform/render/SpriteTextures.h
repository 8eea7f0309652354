#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace bs {

// Sprite textures by file, loaded through SDL2_image the first time they are drawn, at the
// resolution the screen needs rather than the file's: a picture drawn at half its pixel size
// keeps a quarter of the pixels. A later draw that needs more detail loads it again, larger
// (never above the file's own size). A file that cannot be loaded is reported once and then
// drawn as nothing.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture of an image file with at least `detail` of its pixels in each direction
  // (screen pixels per file pixel, clamped to 0..1), or nullptr when it cannot be loaded.
  SDL_Texture* Get(const std::string& file, float detail = 1);

  // Counts the textures made and freed, so a caller can tell a texture from another one later
  // made at the same address.
  uint64_t changes() const { return changes_; }
  // Pixels held by the textures (width x height summed).
  uint64_t pixels() const;
  // Frees the textures replaced by larger ones since the last call. A texture handed out stays
  // valid until then, so a frame whose earlier draws got the smaller one still draws them.
  void ReleaseRetired();
  size_t retiredCount() const { return retired_.size(); }

  // The detail a texture is made at for a need: the next step of 1/8 up (at least 1/8).
  static float DetailStep(float needed);
  // `source` box-filtered down to w x h (alpha-weighted, so transparent pixels do not darken
  // the edges); a new RGBA32 surface, or nullptr.
  static SDL_Surface* Downscale(SDL_Surface* source, int w, int h);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    float detail = 0;
    int width = 0;
    int height = 0;
    bool failed = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> textures_;
  std::vector<SDL_Texture*> retired_;
  uint64_t changes_ = 0;
};

}  // namespace bs
