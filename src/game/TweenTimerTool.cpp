/*
 * Builds timers as tweens in the world's tween manager and hands them back so callers can follow
 * or stop them. The two sequence forms differ in order: the counted one calls back before each
 * wait, the looping one after it.
 */
#include "game/TweenTimerTool.h"

#include <utility>

#include "framework/GameContext.h"
#include "platform/engine/World.h"

namespace bs {

namespace {

std::shared_ptr<Sequence> NewSequence(const LifetimeRef& owner) {
  if (World* world = GameContext::world()) return world->tweens().CreateSequence(owner);
  // A killed sequence instead of null lets both sequence timers go on appending steps and return a
  // usable pointer.
  auto dead = std::make_shared<Sequence>(owner);
  dead->Kill();
  return dead;
}

}  // namespace

std::shared_ptr<Sequence> TweenTimerTool::TweenTimer(double delayedTimer,
                                                     std::function<void()> callback, int count,
                                                     std::function<void()> finish,
                                                     LifetimeRef owner) {
  auto sequence = NewSequence(owner);
  // With a count of 3 and a delay of 2 s, callback runs at 0, 2 and 4 s and finish at 6 s. A count
  // of zero or less goes straight to finish.
  for (int i = 0; i < count; ++i) {
    sequence->AppendCallback(callback);
    sequence->AppendInterval(delayedTimer);
  }
  sequence->AppendCallback(std::move(finish));
  sequence->SetUpdate(true);
  return sequence;
}

std::shared_ptr<Sequence> TweenTimerTool::TweenTimer(double delayedTimer,
                                                     std::function<void()> callback, int loopTimes,
                                                     LifetimeRef owner) {
  auto sequence = NewSequence(owner);
  sequence->AppendInterval(delayedTimer);
  sequence->AppendCallback(std::move(callback));
  sequence->SetLoops(loopTimes);
  return sequence;
}

FloatTween TweenTimerTool::TweenTimer(float start, float end, double time,
                                      std::function<void(float)> del, LifetimeRef owner) {
  auto tween =
      std::make_shared<ValueTween<float>>(std::move(owner), nullptr, std::move(del), end, time);
  // The start is set explicitly, as no function for reading a current value is passed in.
  tween->From(start);
  if (World* world = GameContext::world()) {
    world->tweens().Add(tween);
  } else {
    tween->Kill();
  }
  return tween;
}

}  // namespace bs
