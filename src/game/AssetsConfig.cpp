/*
 * Loads the scene's template paths and sprite lists from properties, and indexes the combo badges
 * by short name. Init reads the list that Configure fills, so it must run afterwards.
 */
#include "game/AssetsConfig.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"

namespace bs {

BS_REGISTER_COMPONENT(AssetsConfig)

namespace {

void LoadSprites(Properties& p, const char* key, std::vector<SpritePtr>& out) {
  std::vector<std::string> paths;
  if (!p.Get(key, paths)) return;
  // Reached only once Get succeeds, so otherwise the old list stays; a failed load keeps the
  // sprites before it.
  out.clear();
  for (const std::string& path : paths) {
    SpritePtr sprite = Resources::LoadSprite(path);
    if (!sprite) {
      p.Fail(key, "has a sprite that does not load: " + path);
      return;
    }
    out.push_back(std::move(sprite));
  }
}

}  // namespace

std::string AssetsConfig::SpriteName(const Sprite& sprite) {
  size_t slash = sprite.name.rfind('/');
  return slash == std::string::npos ? sprite.name : sprite.name.substr(slash + 1);
}

void AssetsConfig::Init() {
  _comboSpriteDic.clear();
  // Of two sprites with the same short name, the later wins.
  for (const SpritePtr& sprite : _comboSprite)
    if (sprite) _comboSpriteDic[SpriteName(*sprite)] = sprite;
}

void AssetsConfig::Configure(Properties& p) {
  p.Get("_money", _money);
  p.Get("_downEffect", _downEffect);
  p.Get("_comboPrefab", _comboPrefab);
  LoadSprites(p, "_moneySpeite", _moneySpeite);
  LoadSprites(p, "_comboSprite", _comboSprite);
}

}  // namespace bs
