/*
 * Keeps one replaceable player in a function-local static and forwards each sound request to it;
 * installing an empty player mutes the game.
 */
#include "game/EffectSound.h"

#include <utility>

namespace bs {

namespace {
EffectSound::Player& Installed() {
  static EffectSound::Player player;
  return player;
}
}  // namespace

EffectSound::Player EffectSound::Install(Player player) {
  return std::exchange(Installed(), std::move(player));
}

void EffectSound::Play(std::string_view clipName, bool isCover) {
  if (auto& player = Installed()) player(clipName, isCover);
}

}  // namespace bs
