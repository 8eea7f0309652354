/*
 * Runs a callback after a delay in a coroutine tied to this object's Life(); the by-value callback
 * lives in the coroutine's frame.
 */
#include "framework/WaitToDoSomething.h"

#include <utility>

#include "platform/engine/Scheduler.h"

namespace bs {

void WaitToDoSomething::WaitForTimeToDo(double seconds, std::function<void()> action) {
  world()->scheduler().StartRoutine(Life(), WaitForTime(seconds, std::move(action)));
}

Routine WaitToDoSomething::WaitForTime(double seconds, std::function<void()> action) {
  co_await Wait(seconds);
  if (action) action();
}

}  // namespace bs
