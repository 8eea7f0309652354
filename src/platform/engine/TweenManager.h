#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"

namespace bs {

// Runs every tween of a world once per frame, in the order they were created. A tween created
// during a frame's pass starts with the next pass; finished and killed tweens are dropped after
// the pass, with their callbacks.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // A tween of any value type with Lerp (float, Vec2, Vec3, Color) through a getter and setter.
  template <class T>
  std::shared_ptr<ValueTween<T>> To(LifetimeRef owner, std::function<T()> getter,
                                    std::function<void(T)> setter, T end, double duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(owner), std::move(getter),
                                                 std::move(setter), end, duration);
    Add(tween);
    return tween;
  }
  std::shared_ptr<Sequence> CreateSequence(LifetimeRef owner = {});
  // Hands a tween made elsewhere to the manager.
  void Add(TweenPtr tween);

  void Tick(double scaledDt, double unscaledDt);

  // Kill the running tweens of an owner, or with an id; return how many.
  int Kill(const LifetimeRef& owner, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);

  // Tweens still active (waiting ones included), not counting the steps of sequences.
  size_t Count() const;

 private:
  int KillMatching(const std::function<bool(const Tween&)>& match, bool complete);

  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> pending_;
  bool ticking_ = false;
};

}  // namespace bs
