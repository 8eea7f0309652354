/*
 * Keeps one static list of weak references to tweens so they can be paused, resumed or killed
 * together. The methods reach the list through _GameTween(), whose first call also registers a
 * cleanup for teardown.
 */
#include "framework/GameTweenManager.h"

#include "framework/SingletonRegistry.h"

namespace bs {

GameTweenManager& GameTweenManager::_Instance() {
  static GameTweenManager instance;
  return instance;
}

std::vector<std::weak_ptr<Tween>>& GameTweenManager::_GameTween() {
  static std::vector<std::weak_ptr<Tween>> tweens;
  static bool recorded = false;
  if (!recorded) {
    recorded = true;
    SingletonRegistry::Add("GameTweenManager", {}, [] {
      // ClearTween goes through _GameTween() itself, so the flag is reset only after it; the other
      // way round, the cleanup would register itself again while running.
      ClearTween();
      recorded = false;
    });
  }
  return tweens;
}

void GameTweenManager::AddTween(const TweenPtr& tween) {
  if (tween) _GameTween().push_back(tween);
}

void GameTweenManager::RemoveTween(const TweenPtr& tween) {
  if (!tween) return;
  auto& list = _GameTween();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->lock() == tween) {
      // Only the first match goes: a tween added twice stays registered once.
      list.erase(it);
      return;
    }
}

void GameTweenManager::PauseTween() {
  for (auto& entry : _GameTween())
    if (TweenPtr t = entry.lock()) t->SetTimeScale(0);
}

void GameTweenManager::ResumeTween() {
  for (auto& entry : _GameTween())
    if (TweenPtr t = entry.lock()) t->SetTimeScale(1);
}

void GameTweenManager::TempUpdate() {
  auto& list = _GameTween();
  // Going from the back keeps the indexes still to be visited valid after an erase.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].expired()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void GameTweenManager::ClearTween() {
  auto& list = _GameTween();
  for (size_t i = list.size(); i-- > 0;)
    if (TweenPtr t = list[i].lock()) t->Kill();
  list.clear();
}

size_t GameTweenManager::Count() { return _GameTween().size(); }

}  // namespace bs
