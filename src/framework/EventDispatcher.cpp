/*
 * Keeps one shared handler list per event that is never edited in place: adding or removing builds
 * a new list and swaps it in, so a dispatch still walking the old one is undisturbed.
 * DispatchEvent records its nesting in stackDeep and dispatching, which grow and shrink together,
 * and turns an exception into a log entry carrying that trace.
 */
#include "framework/EventDispatcher.h"

#include <array>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace bs {

namespace {

// Indexed by the enum's numeric value, so the order here must match EventEnum.
constexpr std::array<std::string_view, 13> kEventNames = {
    "PlayerGetPropBullet", "PlayerAngerChang", "AttackLvImport",    "AttackSpeedLvImport",
    "AttackAddLvImport",   "CoinChange",       "ClearGameSceneObj", "StartGame",
    "PauseGame",           "ResumeGame",       "Win",               "Lose",
    "EnemyDeath"};

class EventStackOverflow : public std::runtime_error {
 public:
  EventStackOverflow() : std::runtime_error("Event stack overflow") {}
};

}  // namespace

std::string EventEnumName(EventEnum evt) {
  // A negative value turns into a huge index, so it too is printed as a number.
  const auto index = static_cast<size_t>(evt);
  if (index < kEventNames.size()) return std::string(kEventNames[index]);
  return std::to_string(static_cast<int>(evt));
}

EventDispatcher& EventDispatcher::Global() {
  static EventDispatcher global;
  return global;
}

void EventDispatcher::AddEventListener(EventEnum evt, const EventHandler& handler) {
  if (!handler) {
    Log::Warning(FormatIndexed("Cannot bind a null handler with message {0}", {EventEnumName(evt)}));
    return;
  }
  auto next = std::make_shared<HandlerList>();
  // Copying sheds handlers whose owners are gone. A handler added twice is kept twice and runs
  // twice.
  if (auto it = listeners.find(evt); it != listeners.end()) {
    next->reserve(it->second->size() + 1);
    for (const auto& existing : *it->second) {
      if (existing.Alive()) next->push_back(existing);
    }
  }
  next->push_back(handler);
  listeners[evt] = std::move(next);
}

void EventDispatcher::RemoveEventListener(EventEnum evt, const EventHandler& handler) {
  if (!handler) {
    Log::Warning(FormatIndexed("Cannot unbind a null handler with event {0}", {EventEnumName(evt)}));
    return;
  }
  auto it = listeners.find(evt);
  if (it == listeners.end()) {
    Log::Warning(FormatIndexed("There is no handler {0} bind with event {1}",
                               {handler.Describe(), EventEnumName(evt)}));
    return;
  }
  const HandlerList& current = *it->second;
  // The list's size stands for no match; the copy below then only drops dead handlers. Searching
  // backwards, removing A from A, B, A leaves A, B.
  size_t match = current.size();
  for (size_t i = current.size(); i-- > 0;) {
    if (current[i].Alive() && current[i].SameAs(handler)) {
      match = i;
      break;
    }
  }
  auto next = std::make_shared<HandlerList>();
  next->reserve(current.size());
  for (size_t i = 0; i < current.size(); ++i) {
    if (i != match && current[i].Alive()) next->push_back(current[i]);
  }
  // HasEvent only tests for an entry, so an empty list must not stay behind.
  if (next->empty()) {
    listeners.erase(it);
  } else {
    it->second = std::move(next);
  }
}

void EventDispatcher::DispatchEvent(EventEnum evt, const ObjectList& arguments) {
  ++stackDeep;
  dispatching.push_back(evt);
  try {
    // Thrown inside the try, so a ninth nested dispatch is logged at its own level and the eight
    // around it carry on.
    if (stackDeep > MAX_STACK_DEEP) throw EventStackOverflow();
    if (auto it = listeners.find(evt); it != listeners.end()) {
      // This copy keeps the list alive if a handler clears or changes the event meanwhile.
      const std::shared_ptr<const HandlerList> snapshot = it->second;
      for (const auto& handler : *snapshot) handler(arguments);
    }
  } catch (const std::exception& failure) {
    Log::Error(FormatIndexed(szErrorMessage, {EventEnumName(evt), failure.what(), DispatchTrace()}));
  } catch (...) {
    Log::Error(FormatIndexed(szErrorMessage,
                             {EventEnumName(evt), "unknown exception", DispatchTrace()}));
  }
  dispatching.pop_back();
  --stackDeep;
}

std::string EventDispatcher::DispatchTrace() const {
  std::string trace;
  for (size_t i = dispatching.size(); i-- > 0;) {
    if (!trace.empty()) trace += '\n';
    trace += "  at DispatchEvent(" + EventEnumName(dispatching[i]) + "), depth " +
             std::to_string(i + 1);
  }
  return trace;
}

}  // namespace bs
