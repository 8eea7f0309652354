#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Tween.h"

namespace bs {

// Tweens and callbacks on one timeline. Each step starts at its place in the sequence's time, so a
// step that ends in the middle of a frame hands the rest of that frame to the steps after it.
// A tween added here is run by the sequence from then on, not by the manager; endless loops of a
// step count as one. The sequence's own ease bends its whole timeline (Linear by default).
class Sequence : public Tween {
 public:
  explicit Sequence(LifetimeRef owner = {});

  // At the end of the sequence so far.
  Sequence& Append(TweenPtr tween);
  // At the same time as the step added last.
  Sequence& Join(TweenPtr tween);
  // At a time of the sequence's own.
  Sequence& Insert(double at, TweenPtr tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);

 protected:
  void Apply(double eased, int64_t loop) override;
  void Release() override;

 private:
  struct Step {
    double start = 0;
    TweenPtr tween;              // or
    std::function<void()> call;  // a callback at `start`
  };

  void Add(Step step);
  // Moves the steps from one time of the sequence to another (from < 0: before the start).
  void Play(double from, double to);
  void Rewind();

  std::vector<Step> steps_;  // sorted by start; steps at the same time keep the order they came in
  double lastStart_ = 0;
  double local_ = -1;  // where the steps were last shown; -1 is before the start
  int64_t loop_ = 0;
};

}  // namespace bs
