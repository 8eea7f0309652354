#pragma once

#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/engine/Sprite.h"

namespace bs {

// What scene code calls to localise: a thin facade over LanguageManager. Without a running game
// (no bound world) texts come back as their keys and pictures as nullptr.
class LanguageMgr : public Singleton<LanguageMgr> {
 public:
  std::string GetValueToKey(std::string_view key);
  std::string GetValueToKey(std::string_view key, std::string_view value);
  SpritePtr GetImg(std::string_view name);
};

}  // namespace bs
