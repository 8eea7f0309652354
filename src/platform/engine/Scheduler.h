#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Routine.h"

namespace bs {

enum class TimeMode { Scaled, Unscaled };

// Owns the game's callbacks in time: per-frame updates, delayed and repeating calls, and routines.
// Every entry has an owner; once the owner is gone the entry stops without a sound. Entries run in
// the order they were added. What is added while the scheduler ticks starts with the next tick;
// what is cancelled is only marked and swept after the pass.
class Scheduler {
 public:
  struct Handle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(Handle, Handle) = default;
  };

  Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // fn(dt) once per tick, with the delta of the chosen clock.
  Handle OnUpdate(LifetimeRef owner, std::function<void(double)> fn,
                  TimeMode mode = TimeMode::Scaled);
  // fn once, after `delay` seconds.
  Handle Invoke(LifetimeRef owner, double delay, std::function<void()> fn,
                TimeMode mode = TimeMode::Scaled);
  // fn after `firstDelay`, then every `interval` seconds. The phase is kept: firing k happens on
  // the tick where the accumulated time reaches firstDelay + k * interval, and a long tick delivers
  // every firing it covers. An interval of 0 or less fires once per tick.
  Handle InvokeRepeating(LifetimeRef owner, double firstDelay, double interval,
                         std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
  // Runs the routine at once up to its first wait, then from the ticks. An owner that is already
  // gone, or an empty routine, starts nothing.
  Handle StartRoutine(LifetimeRef owner, Routine routine);

  // Stops one entry of any kind; false if it had already ended.
  bool Cancel(Handle handle);
  bool IsActive(Handle handle) const;
  // Cancels the owner's updates and delayed and repeating calls; returns how many.
  int CancelInvokes(const LifetimeRef& owner);
  // Stops the owner's routines; returns how many.
  int StopRoutines(const LifetimeRef& owner);
  int CancelAll(const LifetimeRef& owner) { return CancelInvokes(owner) + StopRoutines(owner); }

  // Marks the start of a frame, so that NextFrame() issued before this frame's tick (from an
  // input handler or a component Update) waits for the next frame rather than this frame's tick.
  // Without it, each Tick starts a frame.
  void BeginFrame();
  void Tick(double scaledDt, double unscaledDt);

  // Entries that are still live (including those waiting for the next tick).
  size_t Count() const;

 private:
  enum class Kind { Update, Delayed, Repeating, Routine };
  struct Entry;

  Handle Add(std::unique_ptr<Entry> entry);
  Entry* Find(Handle handle) const;
  int CancelMatching(const LifetimeRef& owner, bool routines);
  void Run(Entry& e, double scaledDt, double unscaledDt);
  void RunRoutine(Entry& e, double scaledDt, double unscaledDt);
  // Resumes a routine at once or after it suspended; ends the entry when the routine is done.
  void Resume(Entry& e, Routine::Handle leaf);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> pending_;
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
  bool frameBegun_ = false;
  bool ticking_ = false;
};

}  // namespace bs
