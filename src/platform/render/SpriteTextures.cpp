#include "platform/render/SpriteTextures.h"

#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace bs {

SpriteTextures::~SpriteTextures() {
  for (auto& [file, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteTextures::Get(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    Log::Error("cannot load sprite " + file + ": " + IMG_GetError());
  }
  textures_.emplace(file, texture);
  return texture;
}

}  // namespace bs
