#include "platform/engine/Routine.h"

#include "platform/engine/Clock.h"

namespace bs {
namespace {

// The awaiters are only reachable through Routine::promise_type::await_transform.
Routine::promise_type& PromiseOf(std::coroutine_handle<> handle) {
  return Routine::Handle::from_address(handle.address()).promise();
}

void SuspendUntilNextFrame(Routine::promise_type& promise) {
  promise.wait = detail::RoutineWait::NextFrame;
  promise.frame = *promise.context->frame;
  promise.context->ClearCarry();
}

}  // namespace

bool WaitAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
  auto& promise = PromiseOf(self);
  auto& context = *promise.context;
  if (seconds <= 0) {
    SuspendUntilNextFrame(promise);
    return true;
  }
  double& carry = realtime ? context.carryRealtime : context.carryScaled;
  // Time that already passed beyond the previous wait may cover this one entirely.
  if (carry > 0 && carry + kTimeEpsilon >= seconds) {
    carry = carry > seconds ? carry - seconds : 0;
    return false;
  }
  promise.wait = realtime ? detail::RoutineWait::Realtime : detail::RoutineWait::Scaled;
  promise.remaining = seconds - carry;
  context.ClearCarry();
  return true;
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
  SuspendUntilNextFrame(PromiseOf(self));
}

bool WaitUntilAwaiter::await_suspend(std::coroutine_handle<> self) {
  if (predicate()) return false;
  auto& promise = PromiseOf(self);
  promise.wait = detail::RoutineWait::Until;
  promise.until = std::move(predicate);
  promise.context->ClearCarry();
  return true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle self) noexcept {
  parent = self;
  auto& childPromise = child.promise();
  childPromise.context = self.promise().context;
  childPromise.parent = self;
  self.promise().child = child;
  self.promise().wait = detail::RoutineWait::Child;
  return child;  // the child runs at once, up to its first wait
}

void Routine::ChildAwaiter::await_resume() {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine::ChildAwaiter::~ChildAwaiter() {
  if (child) child.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  Handle parent = self.promise().parent;
  if (!parent) return std::noop_coroutine();
  parent.promise().child = {};
  parent.promise().wait = detail::RoutineWait::None;
  // An owner that died while the child ran keeps the parent from going on; the scheduler ends it.
  if (!self.promise().context->Live()) return std::noop_coroutine();
  return parent;
}

}  // namespace bs
