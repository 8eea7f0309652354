#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EventHandlers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class World;

// Pointer and keyboard input of one world, in canvas units. The platform (desktop mouse, the
// automation script, tests) pushes events into a queue; Process() delivers them. Whoever owns
// the world plugs Process into the world's Input phase, next to anything else it drains there:
//   world.SetPhase(World::Phase::Input, [&](double, double dt) { input.Process(dt); });
// One pointer (mouse = finger). Events pushed during a frame are handled at the next Process.
class Input {
 public:
  enum class PointerType { Down, Move, Drag, Up };  // Drag = Move with the pointer held

  explicit Input(World& world);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input();

  // The Input attached to a world (nullptr when none): how components reach it.
  static Input* Of(const World* world);

  void PushPointer(PointerType type, Vec2 canvasPos);
  void PushKey(Key key);
  // Text the player typed or pasted, as it is committed.
  void PushText(std::string utf8);
  // An input method's composition so far (shown by the focused field until it is committed).
  void PushComposition(std::string utf8, int cursor);

  // One pushed event, as the next Process delivers it.
  struct Event {
    enum class Kind { Pointer, Key, Text, Composition } kind;
    PointerType pointer{};
    Vec2 pos{};
    Key key{};
    std::string text;
    int cursor = 0;
  };
  // Hears every event as it is pushed, whoever pushes it (a recording of the run listens here);
  // nullptr stops it.
  using Listener = std::function<void(const Event&)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // Starts a new input frame: clears this-frame flags, then delivers every queued event.
  // dt is the unscaled frame time (scroll inertia uses it).
  void Process(double unscaledDt = 0);

  // Polling, valid for the frame of the last Process.
  bool GetPointerDown() const { return pointerDownThisFrame_; }
  bool GetPointer() const { return pointerHeld_; }
  bool GetPointerUp() const { return pointerUpThisFrame_; }
  Vec2 pointerPosition() const { return pointerPos_; }
  bool GetKeyDown(Key key) const;
  double unscaledDeltaTime() const { return unscaledDt_; }

  // Top-most raycast target at a canvas point (reverse draw order, masks and canvas groups
  // respected), or nullptr.
  Node* Raycast(Vec2 canvasPos) const;

  // Keyboard focus: the node whose ISelectHandler components receive text and keys.
  Node* selected() const { return selected_.Get(); }
  void SetSelected(Node* node);

  // Distance the pointer must travel from the press before a drag begins.
  float dragThreshold = 10.0f;

 private:
  void Push(Event event);
  void HandleDown(Vec2 pos);
  void HandleMove(Vec2 pos);
  void HandleUp(Vec2 pos);
  void UpdateHover(Node* hit);
  void FillEvent(Vec2 pos, Node* hit);

  World& world_;
  std::vector<Event> queue_;
  Listener listener_;
  bool pointerDownThisFrame_ = false;
  bool pointerUpThisFrame_ = false;
  bool pointerHeld_ = false;
  Vec2 pointerPos_{};
  std::vector<Key> keysDown_;
  double unscaledDt_ = 0;

  PointerEventData data_;
  NodeRef pressNode_;  // receives up (and, if it is also the click node, click)
  NodeRef clickNode_;  // nearest click handler at press
  NodeRef dragNode_;   // nearest drag handler at press
  bool eligibleForClick_ = false;
  std::vector<NodeRef> hovered_;  // hit node and its ancestors, hit first
  NodeRef selected_;
};

}  // namespace bs
