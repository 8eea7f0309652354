/*
 * Moves an animation along its own timeline and fires its callbacks. Advance turns elapsed time
 * into a position, and Goto turns a position, forwards or backwards, into a loop number and a
 * progress, which ApplyLoop eases and passes to Apply. Restart and Kill also move through Goto.
 * Callbacks may kill the tween, so Goto stops as soon as Fire returns false.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Clock.h"

namespace bs {

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  delay_ = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTimeScale(double scale) {
  timeScale_ = std::max(0.0, scale);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

// A completed tween stays active while nested, since its sequence may move it back.
bool Tween::IsActive() const { return !killed_ && owner_.Alive() && !(completed_ && !nested_); }

double Tween::FullDuration() const {
  // A tween of no length plays every loop at once, even an endless one.
  if (duration_ <= 0) return delay_;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
  return delay_ + duration_ * loops_;
}

void Tween::Advance(double dt) {
  if (killed_ || completed_ || !playing_) return;
  Goto(position_ + std::max(0.0, dt) * timeScale_);
}

void Tween::Restart() {
  if (!IsActive()) return;
  Goto(0);
  playing_ = true;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !completed_ && owner_.Alive()) {
    // An endless tween ends where its current loop does.
    if (std::isinf(FullDuration())) {
      // With 3 loops completed the count becomes 4, which makes the full duration finite for the
      // Goto below.
      loops_ =
          static_cast<int>(std::min<int64_t>(completedLoops_ + 1, std::numeric_limits<int>::max()));
    }
    Goto(FullDuration());
  }
  // Set last, because Goto does nothing on a killed tween.
  killed_ = true;
}

void Tween::Release() {
  onUpdate_ = nullptr;
  onStepComplete_ = nullptr;
  onComplete_ = nullptr;
}

bool Tween::Fire(const std::function<void()>& fn) {
  if (fn) {
    // A copy: the callback may replace itself.
    auto call = fn;
    call();
  }
  return !killed_;
}

void Tween::ApplyLoop(int64_t loop, double progress) {
  // Flipped before easing, so the way back retraces the same curve: 0.25 into loop 1 shows as
  // 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
  Apply(Evaluate(ease_, progress), loop);
}

void Tween::Goto(double position) {
  if (killed_) return;
  if (!owner_.Alive()) {
    killed_ = true;
    return;
  }
  const double full = FullDuration();
  position = std::clamp(position, 0.0, full);
  // Frames rarely add up to a duration exactly in binary; a hair short counts as there.
  if (full - position <= kTimeEpsilon) position = full;
  position_ = position;

  if (position + kTimeEpsilon < delay_) {
    // Rewound into the delay by a sequence: show the start again.
    if (started_) ApplyLoop(0, 0);
    completedLoops_ = 0;
    completed_ = false;
    return;
  }
  if (!started_) {
    started_ = true;
    Startup();
  }

  const double t = std::max(0.0, position - delay_);
  const int64_t loops = loops_ < 0 ? std::numeric_limits<int64_t>::max() : loops_;
  int64_t done;
  if (duration_ <= 0) {
    done = loops_ < 0 ? 1 : loops;
  } else {
    // For delay 1, duration 2 and 3 loops, position 4.5 gives t = 3.5, so one loop is done and
    // progress is 0.75.
    done = static_cast<int64_t>(std::floor((t + kTimeEpsilon) / duration_));
  }
  const bool finished = (duration_ <= 0) || done >= loops;
  int64_t loop;
  double progress;
  if (finished) {
    done = duration_ <= 0 ? done : loops;
    // The last loop's index, not the count, so Yoyo with 2 loops ends on loop 1 and shows the
    // start value.
    loop = done - 1;
    progress = 1;
  } else {
    loop = done;
    progress = std::clamp((t - static_cast<double>(done) * duration_) / duration_, 0.0, 1.0);
  }

  const int64_t previous = completedLoops_;
  completedLoops_ = done;
  // Every loop passed on the way is shown at its end before its step callback.
  const int64_t crossedBeforeUpdate = finished ? done - 1 : done;
  // A jump over 3 of 3 loops fires two step callbacks here; the last one comes after the update
  // callback, then completion. Moving backwards fires none.
  for (int64_t j = previous; j < crossedBeforeUpdate; ++j) {
    ApplyLoop(j, 1);
    if (!Fire(onStepComplete_)) return;
  }
  ApplyLoop(loop, progress);
  if (!Fire(onUpdate_)) return;
  if (!finished) {
    // Cleared so that completion can fire again after a rewind.
    completed_ = false;
    return;
  }
  if (previous < done && !Fire(onStepComplete_)) return;
  if (!completed_) {
    completed_ = true;
    Fire(onComplete_);
  }
}

}  // namespace bs
