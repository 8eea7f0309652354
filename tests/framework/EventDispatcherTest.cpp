/*
 * Drives an event bus through counting handlers and checks order, removal, nesting, failure and
 * lifetime. A Handler gives the bus a binding of itself and OnEvent, so a dispatch comes back as a
 * call that counts, notes the number of arguments and then runs an optional hook. The hooks let a
 * test act from inside a running dispatch: recurse, throw or change the listener list. The
 * fixture's log captures what the bus reports, because misuse and handler failures surface as log
 * lines and not as exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/EventDispatcher.h"

namespace bs {
namespace {

class Handler : public testing::Owner {
 public:
  // The counters change before the hook runs, so a call still counts when the hook throws or
  // dispatches again.
  void OnEvent(const ObjectList& args) {
    ++calls;
    lastArgs = args.size();
    if (hook) hook();
  }
  // Builds a new binding on every call. Removal with a fresh one still finds the earlier
  // registration, so bindings match by owner and method.
  EventHandler Bound() { return {this, &Handler::OnEvent}; }

  int calls = 0;
  size_t lastArgs = 0;
  std::function<void()> hook;
};

struct EventDispatcherTest : ::testing::Test {
  EventDispatcher bus;
  Handler first;
  Handler second;
  testing::FrameworkLog log;
};

TEST_F(EventDispatcherTest, HandlersRunInOrderWithTheArguments) {
  std::vector<int> order;
  first.hook = [&] { order.push_back(1); };
  second.hook = [&] { order.push_back(2); };
  // second is registered before first, so {2, 1} can only come from registration order. The two
  // registration methods feed the same list.
  bus.AddEventListener(EventEnum::Win, second.Bound());
  bus.Regist(EventEnum::Win, first.Bound());
  bus.DispatchEvent(EventEnum::Win, {1, std::string("two")});
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(first.lastArgs, 2u);
  bus.DispatchEvent(EventEnum::Lose);  // no entry: nothing happens
  EXPECT_EQ(first.calls, 1);
}

TEST_F(EventDispatcherTest, RemovingTheLastHandlerRemovesTheEntry) {
  bus.AddEventListener(EventEnum::CoinChange, first.Bound());
  // Registering twice makes two entries. One removal takes off one of them, so the dispatch calls
  // the handler once, and the next removal empties the list.
  bus.AddEventListener(EventEnum::CoinChange, first.Bound());
  bus.RemoveEventListener(EventEnum::CoinChange, first.Bound());
  EXPECT_TRUE(bus.HasEvent(EventEnum::CoinChange));
  bus.DispatchEvent(EventEnum::CoinChange);
  EXPECT_EQ(first.calls, 1);
  bus.Unregist(EventEnum::CoinChange, first.Bound());
  EXPECT_FALSE(bus.HasEvent(EventEnum::CoinChange));
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(EventDispatcherTest, MisuseIsReportedAsWarnings) {
  bus.AddEventListener(EventEnum::Win, EventHandler());
  bus.RemoveEventListener(EventEnum::Win, EventHandler());
  bus.RemoveEventListener(EventEnum::EnemyDeath, first.Bound());
  const auto warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "Cannot bind a null handler with message Win");
  EXPECT_EQ(warnings[1], "Cannot unbind a null handler with event Win");
  EXPECT_EQ(warnings[2].rfind("There is no handler ", 0), 0u) << warnings[2];
  EXPECT_NE(warnings[2].find(" bind with event EnemyDeath"), std::string::npos) << warnings[2];
  EXPECT_FALSE(bus.HasEvent(EventEnum::Win));
}

TEST_F(EventDispatcherTest, EightNestedDispatchesRunAndTheNinthIsLoggedOnce) {
  int depthReached = 0;
  // Every call dispatches once more, so the handler runs MAX_STACK_DEEP times before a dispatch is
  // refused.
  first.hook = [&] {
    ++depthReached;
    bus.DispatchEvent(EventEnum::StartGame);  // recurse until the guard stops it
  };
  bus.AddEventListener(EventEnum::StartGame, first.Bound());
  bus.DispatchEvent(EventEnum::StartGame);
  EXPECT_EQ(depthReached, EventDispatcher::MAX_STACK_DEEP);
  EXPECT_EQ(bus.StackDeep(), 0);
  const auto errors = log.Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(
      errors[0].rfind("DispatchEvent Error, Event:StartGame, Error:Event stack overflow\n", 0), 0u)
      << errors[0];
}

TEST_F(EventDispatcherTest, HandlerFailureIsLoggedAndStopsTheRestOfThatDispatch) {
  first.hook = [] { throw std::runtime_error("handler broke"); };
  bus.AddEventListener(EventEnum::PauseGame, first.Bound());
  bus.AddEventListener(EventEnum::PauseGame, second.Bound());
  // The exception ends inside the bus, which must still unwind its depth count, or later
  // dispatches would reach the limit early.
  EXPECT_NO_THROW(bus.DispatchEvent(EventEnum::PauseGame));
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(bus.StackDeep(), 0);
  const auto errors = log.Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("DispatchEvent Error, Event:PauseGame, Error:handler broke\n", 0), 0u)
      << errors[0];
}

TEST_F(EventDispatcherTest, SnapshotAndDestroyedOwners) {
  first.hook = [&] {
    bus.RemoveEventListener(EventEnum::ResumeGame, second.Bound());
    bus.AddEventListener(EventEnum::ResumeGame, first.Bound());
  };
  bus.AddEventListener(EventEnum::ResumeGame, first.Bound());
  bus.AddEventListener(EventEnum::ResumeGame, second.Bound());
  bus.DispatchEvent(EventEnum::ResumeGame);
  EXPECT_EQ(first.calls, 1);   // the handler added during the dispatch waited
  EXPECT_EQ(second.calls, 1);  // the removed one still ran this time

  // Without the hook the next dispatch leaves the list alone. It now holds first twice, so the
  // count goes from 1 to 3.
  first.hook = nullptr;
  {
    Handler gone;
    bus.AddEventListener(EventEnum::ResumeGame, gone.Bound());
  }
  bus.DispatchEvent(EventEnum::ResumeGame);  // must not touch the destroyed handler
  EXPECT_EQ(first.calls, 3);
  EXPECT_EQ(second.calls, 1);
}

TEST_F(EventDispatcherTest, ClearEventAndGlobal) {
  bus.AddEventListener(EventEnum::Win, first.Bound());
  bus.ClearEvent(EventEnum::Win);
  EXPECT_FALSE(bus.HasEvent(EventEnum::Win));
  bus.DispatchEvent(EventEnum::Win);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(&EventDispatcher::Global(), &EventDispatcher::Global());
  EXPECT_EQ(EventEnumName(EventEnum::EnemyDeath), "EnemyDeath");
  // A value outside the enum is named by its decimal digits.
  EXPECT_EQ(EventEnumName(static_cast<EventEnum>(42)), "42");
}

}  // namespace
}  // namespace bs
