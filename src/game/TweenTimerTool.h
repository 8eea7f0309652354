#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Lifetime.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Sequence.h"

namespace bs {

// Timers made of tweens, run by the bound world's tween manager. An owner, when given, ends them
// with it; without a bound world they come back already killed.
class TweenTimerTool {
 public:
  TweenTimerTool() = delete;

  // callback, then a wait of delayedTimer seconds, `count` times; then finish. Runs on unscaled
  // time; the returned sequence stays readable after it completes.
  static std::shared_ptr<Sequence> TweenTimer(double delayedTimer, std::function<void()> callback,
                                              int count, std::function<void()> finish,
                                              LifetimeRef owner = {});
  // callback after delayedTimer seconds, played loopTimes times (0 counts as once).
  static std::shared_ptr<Sequence> TweenTimer(double delayedTimer, std::function<void()> callback,
                                              int loopTimes, LifetimeRef owner = {});
  // Drives `del` from start to end in `time` seconds.
  static FloatTween TweenTimer(float start, float end, double time, std::function<void(float)> del,
                               LifetimeRef owner = {});
};

}  // namespace bs
