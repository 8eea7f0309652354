#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace bs {

// Sprite textures by file, loaded once through SDL2_image. A file that cannot be loaded is
// reported once and then drawn as nothing.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture of an image file, or nullptr when it cannot be loaded.
  SDL_Texture* Get(const std::string& file);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace bs
