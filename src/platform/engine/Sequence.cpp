#include "platform/engine/Sequence.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace bs {

Sequence::Sequence(LifetimeRef owner) : Tween(std::move(owner), 0) { SetEase(Ease::Linear); }

void Sequence::Add(Step step) {
  lastStart_ = step.start;
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step.start,
                             [](double start, const Step& s) { return start < s.start; });
  const double end = step.start + (step.tween ? step.tween->FullDuration() : 0);
  steps_.insert(at, std::move(step));
  duration_ = std::max(duration_, end);
}

Sequence& Sequence::Insert(double at, TweenPtr tween) {
  if (!tween || tween.get() == this) return *this;
  if (tween->nested_ || tween->started_ || tween->killed_) {
    Log::Warning("Sequence: a tween that already runs elsewhere cannot be added");
    return *this;
  }
  tween->nested_ = true;
  if (tween->loops_ < 0) tween->loops_ = 1;
  Add({std::max(0.0, at), std::move(tween), nullptr});
  return *this;
}

Sequence& Sequence::Append(TweenPtr tween) { return Insert(duration_, std::move(tween)); }

Sequence& Sequence::Join(TweenPtr tween) { return Insert(lastStart_, std::move(tween)); }

Sequence& Sequence::AppendInterval(double seconds) {
  lastStart_ = duration_;
  duration_ += std::max(0.0, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  if (fn) Add({std::max(0.0, at), nullptr, std::move(fn)});
  return *this;
}

void Sequence::Apply(double eased, int64_t loop) {
  const double local = eased * duration_;
  if (loop != loop_) {
    // A new loop starts over, unless it plays the timeline backwards (yoyo).
    if (loopType() != LoopType::Yoyo) Rewind();
    loop_ = loop;
  }
  Play(local_, local);
  local_ = local;
}

void Sequence::Rewind() {
  for (size_t i = steps_.size(); i-- > 0;) {
    Step& s = steps_[i];
    if (s.tween && s.tween->started_) s.tween->Goto(0);
  }
  local_ = -1;
}

void Sequence::Play(double from, double to) {
  // Steps are visited in time order going forwards and in reverse going backwards, so one that
  // finishes hands over to the next with the value it ended on. A step may kill the sequence.
  const bool forwards = to >= from;
  const double lo = forwards ? from : to;
  const double hi = forwards ? to : from;
  const size_t count = steps_.size();
  for (size_t k = 0; k < count && !killed_; ++k) {
    Step& s = steps_[forwards ? k : count - 1 - k];
    if (s.call) {
      const bool passed = forwards ? (from < s.start && s.start <= to + kTimeEpsilon)
                                   : (to <= s.start + kTimeEpsilon && s.start < from);
      if (passed) {
        auto call = s.call;
        call();
      }
      continue;
    }
    Tween& t = *s.tween;
    // Only steps whose span meets the time travelled move: the others already show what they
    // should, and a step not reached yet must not read its start values early.
    const double end = s.start + t.FullDuration();
    if (t.killed_ || s.start > hi + kTimeEpsilon || end + kTimeEpsilon < lo) continue;
    t.Goto(to - s.start);
  }
}

void Sequence::Release() {
  Tween::Release();
  for (Step& s : steps_)
    if (s.tween) s.tween->Release();
  steps_.clear();
}

}  // namespace bs
