#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Properties;

// Sprites and object templates of the swipe scene, set in the scene file. Templates are resource
// paths ("Prefabs/Game/Money") instantiated by the pools that need them.
class AssetsConfig : public Component {
 public:
  std::string _money;                   // a banknote; its first child carries the banknote image
  std::string _downEffect;              // a falling background banknote
  std::vector<SpritePtr> _moneySpeite;  // banknote looks; the first three are used
  std::vector<SpritePtr> _comboSprite;  // combo badge looks, named "2" to "5"
  std::map<std::string, SpritePtr> _comboSpriteDic;
  std::string _comboPrefab;  // a combo badge; its first child carries the badge image

  // Indexes the badge sprites by name.
  void Init();

  // The name of a sprite for lookups: the last segment of its resource path ("Sprites/x/2" -> 2).
  static std::string SpriteName(const Sprite& sprite);

  // Template properties: "_money", "_downEffect", "_comboPrefab" (template paths),
  // "_moneySpeite", "_comboSprite" (lists of sprite paths).
  void Configure(Properties& p);
};

}  // namespace bs
