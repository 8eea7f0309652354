#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/Lifetime.h"

namespace bs {

class Scheduler;
class Routine;

namespace detail {

// Shared by a started routine and every routine it awaits.
struct RoutineContext {
  LifetimeRef owner;
  bool stopped = false;
  // Time that had already passed when the routine woke from a wait: the next wait of the same clock
  // starts with it, so consecutive waits add up exactly.
  double carryScaled = 0;
  double carryRealtime = 0;
  const uint64_t* frame = nullptr;  // the scheduler's frame counter

  bool Live() const { return !stopped && owner.Alive(); }
  void ClearCarry() { carryScaled = carryRealtime = 0; }
};

enum class RoutineWait { None, NextFrame, Scaled, Realtime, Until, Child };

}  // namespace detail

// The awaiters take a plain handle because Routine is not complete here; await_transform below
// guarantees it is always a Routine's.

// co_await Wait(0.5): resumes once 0.5 s of scaled game time have passed. A wait of 0 or less
// lasts one frame.
struct WaitAwaiter {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> self) noexcept;
  void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> self) noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> self);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {seconds, false}; }
// Like Wait, on unscaled time: it runs while the game's time scale is 0.
inline WaitAwaiter WaitRealtime(double seconds) { return {seconds, true}; }
// Resumes on the next frame.
inline NextFrameAwaiter NextFrame() { return {}; }
// Resumes once the predicate holds: checked at once, then once per frame.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) {
  return {std::move(predicate)};
}

// A coroutine run by the Scheduler on behalf of an owner:
//
//   Routine Blink(Image* image) {
//     for (;;) { image->SetAlpha(0); co_await Wait(0.5); image->SetAlpha(1); co_await Wait(0.5); }
//   }
//   scheduler.StartRoutine(node->Life(), Blink(image));
//
// It does nothing until started, runs at once up to its first wait, and never resumes after its
// owner is gone. `co_await Other()` runs another routine to its end, on the same owner.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct ChildAwaiter {
    Handle child;
    Handle parent;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume();
    ~ChildAwaiter();
    ChildAwaiter(Handle c) : child(c) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineContext* context = nullptr;
    detail::RoutineWait wait = detail::RoutineWait::None;
    double remaining = 0;
    uint64_t frame = 0;
    std::function<bool()> until;
    Handle child;
    Handle parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Only the engine's waits can be awaited: anything else would suspend with nobody to wake it.
    WaitAwaiter await_transform(WaitAwaiter a) noexcept { return a; }
    NextFrameAwaiter await_transform(NextFrameAwaiter a) noexcept { return a; }
    WaitUntilAwaiter await_transform(WaitUntilAwaiter a) noexcept { return a; }
    ChildAwaiter await_transform(Routine&& r) noexcept { return ChildAwaiter(r.Release()); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.Release();
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

 private:
  friend class Scheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

}  // namespace bs
