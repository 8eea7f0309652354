#pragma once

#include <string>

#include "ads/GamePlayerBean.h"
#include "framework/SingletonNormal.h"

namespace bs {

// The player record that ad pacing and the first-day analytics read. Loaded (or created with a
// fresh id and the time now) at first access and written back under playerPrefsTag; it never
// changes afterwards.
class GamePlayer : public SingletonNormal<GamePlayer> {
 public:
  GamePlayer();

  // Whether the first start was less than 86401 whole seconds ago (up to exactly one day).
  bool is24NewPlayer() const;
  // Whether the first start was on today's calendar date.
  bool isTodayNewPlayer() const;

  GamePlayerBean player;
  std::string playerPrefsTag = "Pomrik_CashGamePlayer";

  // 32 lower-case hexadecimal digits of a random (version 4) GUID.
  static std::string NewUuid();
};

}  // namespace bs
