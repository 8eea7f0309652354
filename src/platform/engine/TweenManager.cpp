/*
 * Steps a world's tweens and drops those that are over. New tweens wait in pending_ until the next
 * Tick moves them into tweens_, so callbacks can create tweens while the pass walks the list.
 * Killing leaves the entry where it is; the sweep at the end of Tick takes it out.
 */
#include "platform/engine/TweenManager.h"

#include <algorithm>
#include <utility>

namespace bs {

TweenManager::~TweenManager() {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) t->Release();
}

std::shared_ptr<Sequence> TweenManager::CreateSequence(LifetimeRef owner) {
  auto sequence = std::make_shared<Sequence>(std::move(owner));
  Add(sequence);
  return sequence;
}

void TweenManager::Add(TweenPtr tween) {
  if (tween) pending_.push_back(std::move(tween));
}

void TweenManager::Tick(double scaledDt, double unscaledDt) {
  // A tween callback that calls Tick again returns here, so the list is not walked twice at once.
  if (ticking_) return;
  ticking_ = true;
  for (auto& t : pending_) tweens_.push_back(std::move(t));
  pending_.clear();
  // Tweens created by callbacks go to pending_, so this list does not move during the pass.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.nested_) continue;
    t.Advance(t.unscaled() ? unscaledDt : scaledDt);
  }
  ticking_ = false;

  // Finished tweens are moved out first and released once tweens_ holds no null entries: dropping
  // a callback's captures can run destructors that call back into KillMatching, which dereferences
  // each entry.
  std::vector<TweenPtr> finished;
  for (auto& t : tweens_) {
    if (t->nested_) {
      t.reset();  // a sequence runs it now
    } else if (!t->IsActive()) {
      finished.push_back(std::move(t));
    }
  }
  std::erase(tweens_, nullptr);
  for (auto& t : finished) {
    t->killed_ = true;
    t->Release();
  }
}

int TweenManager::KillMatching(const std::function<bool(const Tween&)>& match, bool complete) {
  // Collected first: completing a tween runs callbacks that may create or kill others.
  std::vector<TweenPtr> matched;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->nested_ && t->IsActive() && match(*t)) matched.push_back(t);
  for (auto& t : matched) t->Kill(complete);
  // Counts the matches, even one that an earlier tween's callback killed in the meantime.
  return static_cast<int>(matched.size());
}

int TweenManager::Kill(const LifetimeRef& owner, bool complete) {
  return KillMatching(
      [&](const Tween& t) {
        // Both parts must agree, so an unbound reference does not match a tween that has an owner.
        return t.owner().Bound() == owner.Bound() && t.owner().Key() == owner.Key();
      },
      complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return KillMatching([&](const Tween& t) { return t.id() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillMatching([](const Tween&) { return true; }, complete);
}

size_t TweenManager::Count() const {
  size_t count = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->nested_ && t->IsActive()) ++count;
  return count;
}

}  // namespace bs
