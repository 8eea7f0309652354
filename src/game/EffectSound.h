#pragma once

#include <functional>
#include <string_view>

namespace bs {

// Where the game's rules ask for a sound effect by clip name ("slide", "purchase", ...). The
// audio player installs itself as the player; without one the request is silently dropped, which
// is what a run without sound wants.
class EffectSound {
 public:
  using Player = std::function<void(std::string_view clipName, bool isCover)>;

  EffectSound() = delete;

  // Returns the player installed before.
  static Player Install(Player player);
  static void Play(std::string_view clipName, bool isCover = false);
};

}  // namespace bs
