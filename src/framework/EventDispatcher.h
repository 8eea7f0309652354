#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MessageCenterListener.h"
#include "framework/MessageEntity.h"

namespace bs {

enum class EventEnum {
  PlayerGetPropBullet = 0,
  PlayerAngerChang = 1,
  AttackLvImport = 2,
  AttackSpeedLvImport = 3,
  AttackAddLvImport = 4,
  CoinChange = 5,
  ClearGameSceneObj = 6,
  StartGame = 7,
  PauseGame = 8,
  ResumeGame = 9,
  Win = 10,
  Lose = 11,
  EnemyDeath = 12,
};

// The member's name ("CoinChange"), or the number for a value outside the enumeration.
std::string EventEnumName(EventEnum evt);

// A handler gets the dispatch's argument list. Built like a message listener:
//   EventDispatcher::Global().AddEventListener(EventEnum::Win, {this, &Hud::OnWin});
using EventHandler = BoundListener<const ObjectList&>;

// The typed bus. Unlike MessageCenter it guards against runaway nesting and never lets a handler's
// failure reach the dispatcher's caller: the failure is logged and that dispatch stops there.
// A dispatch runs over the handlers registered when it started; handlers of destroyed owners never
// run. Main thread only.
class EventDispatcher {
 public:
  static constexpr int MAX_STACK_DEEP = 8;
  static constexpr std::string_view szErrorMessage = "DispatchEvent Error, Event:{0}, Error:{1}\n{2}";

  // The shared instance, created on first access.
  static EventDispatcher& Global();

  void AddEventListener(EventEnum evt, const EventHandler& handler);
  void Regist(EventEnum evt, const EventHandler& handler) { AddEventListener(evt, handler); }
  // Removes the last registration of the handler; an event left with none loses its entry.
  void RemoveEventListener(EventEnum evt, const EventHandler& handler);
  void Unregist(EventEnum evt, const EventHandler& handler) { RemoveEventListener(evt, handler); }
  void DispatchEvent(EventEnum evt, const ObjectList& arguments = {});
  bool HasEvent(EventEnum evt) const { return listeners.contains(evt); }
  void ClearEvent(EventEnum evt) { listeners.erase(evt); }

  // Nesting depth of DispatchEvent on this instance right now.
  int StackDeep() const { return stackDeep; }

 private:
  using HandlerList = std::vector<EventHandler>;

  // The failure report's third part: C++ keeps no stack trace, so it lists the dispatches in
  // progress on this instance, innermost first.
  std::string DispatchTrace() const;

  std::map<EventEnum, std::shared_ptr<const HandlerList>> listeners;
  int stackDeep = 0;
  std::vector<EventEnum> dispatching;
};

}  // namespace bs
