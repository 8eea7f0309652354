#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Tween.h"

namespace bs {

// Tweens registered to be paused and resumed together (while a full-screen ad plays, say). The
// list holds them weakly: a tween the engine has dropped becomes an absent entry.
class GameTweenManager {
 public:
  // Made at first access (and recorded with the other singletons, so a torn-down game starts
  // with an empty list).
  static GameTweenManager& _Instance();

  // An absent tween is ignored.
  static void AddTween(const TweenPtr& tween);
  static void RemoveTween(const TweenPtr& tween);
  // Time scale 0 / 1 for every registered tween that still exists.
  static void PauseTween();
  static void ResumeTween();
  // Drops absent entries.
  static void TempUpdate();
  // Kills every registered tween that still exists and empties the list.
  static void ClearTween();

  // Entries, absent ones included (TempUpdate drops those).
  static size_t Count();

 private:
  GameTweenManager() = default;

  static std::vector<std::weak_ptr<Tween>>& _GameTween();
};

}  // namespace bs
