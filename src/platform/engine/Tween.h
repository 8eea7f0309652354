#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Ease.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"

namespace bs {

class Sequence;
class TweenManager;

// How a tween with several loops starts each loop again: from the start (Restart), playing
// backwards every other loop (Yoyo), or continuing from where the last loop ended (Incremental).
enum class LoopType { Restart, Yoyo, Incremental };

// Something that changes over time: a value tween or a sequence of them. Tweens are created
// through the TweenManager (or the node helpers), set up with the chained setters and then run by
// the manager every frame, or by the sequence they were added to.
//
// The timeline is: delay, then `loops` times the duration. The tween reads its start values when
// the delay is over. Once its owner is gone the tween is killed without calling anything.
class Tween {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // loops: how many times to play; -1 plays forever (only outside sequences), 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled time, so it keeps going while the game's time scale is 0.
  Tween& SetUpdate(bool unscaled);
  // Speed of this tween on top of the game's time scale.
  Tween& SetTimeScale(double scale);
  // A name for killing a group of tweens at once (TweenManager::Kill(id)).
  Tween& SetId(std::string id);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }
  // Back to the start of the timeline (the delay included), showing the start values, and
  // playing; the loops count again from the first. Only a tween still running (playing or
  // paused) restarts: a killed or finished one stays as it is.
  void Restart();
  // Stops the tween for good. With complete, it first jumps to its end (the end of the current
  // loop for an endless one) and calls its callbacks.
  void Kill(bool complete = false);

  // Not killed, not finished and its owner alive.
  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && playing_; }
  bool IsComplete() const { return completed_; }
  Ease ease() const { return ease_; }
  double delay() const { return delay_; }
  // One loop, without the delay.
  double Duration() const { return duration_; }
  // Delay plus every loop; infinite for an endless tween.
  double FullDuration() const;
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  bool unscaled() const { return unscaled_; }
  const std::string& id() const { return id_; }
  const LifetimeRef& owner() const { return owner_; }
  // Time since the tween was created, delay included.
  double Position() const { return position_; }
  int64_t CompletedLoops() const { return completedLoops_; }

  // Moves the tween forward by dt seconds of its clock (what the manager calls each frame).
  void Advance(double dt);

 protected:
  Tween(LifetimeRef owner, double duration) : duration_(duration), owner_(std::move(owner)) {}

  // Called once, when the delay is over: read start values here.
  virtual void Startup() {}
  // Shows the tween at an eased progress (0 start, 1 end; beyond for overshooting eases) of loop
  // number `loop` (0-based).
  virtual void Apply(double eased, int64_t loop) = 0;
  // Drops the callbacks once the tween is over, so nothing they captured is kept alive.
  virtual void Release();

  double duration_;

 private:
  friend class Sequence;
  friend class TweenManager;

  // Shows the tween at a position of its timeline, forwards or backwards, calling callbacks.
  void Goto(double position);
  void ApplyLoop(int64_t loop, double progress);
  bool Fire(const std::function<void()>& fn);

  LifetimeRef owner_;
  Ease ease_ = Ease::OutQuad;  // the usual default of tween libraries
  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  double timeScale_ = 1;
  std::string id_;
  std::function<void()> onUpdate_, onStepComplete_, onComplete_;

  double position_ = 0;
  int64_t completedLoops_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool playing_ = true;
  bool nested_ = false;  // run by a sequence, not by the manager
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens a value of type T (float, Vec2, Vec3, Color) through a getter and a setter, from the
// value at the start (or the one given to From) to an end value.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(LifetimeRef owner, std::function<T()> getter, std::function<void(T)> setter, T end,
             double duration)
      : Tween(std::move(owner), duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(end) {}

  // Starts from this value instead of the one read when the tween starts.
  ValueTween& From(T start) {
    from_ = start;
    return *this;
  }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (from_) {
      start_ = *from_;
    } else if (getter_) {
      start_ = getter_();
    }
  }
  void Apply(double eased, int64_t loop) override {
    // Each incremental loop goes on by one whole change; Lerp beyond 1 extrapolates.
    const double offset = loopType() == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
    if (setter_) setter_(Lerp(start_, end_, static_cast<float>(eased + offset)));
  }
  void Release() override {
    Tween::Release();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  std::optional<T> from_;
};

}  // namespace bs
