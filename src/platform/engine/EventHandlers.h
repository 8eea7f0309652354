#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

// What a pointer handler is told. Positions are canvas units (origin at the centre, y up).
struct PointerEventData {
  Vec2 position;       // now
  Vec2 pressPosition;  // where the pointer went down
  Vec2 delta;          // movement since the previous event
  NodeRef hit;         // top-most raycast target under the pointer now (may be empty)
  NodeRef pressHit;    // raycast target that was hit at press
  bool dragging = false;
};

// Handler interfaces, implemented by components next to Component. An event is delivered to the
// nearest node, from the hit node upwards, that has an active, enabled component implementing the
// interface; every such component on that node receives it, in component order.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Sent on release when the pointer is over the same click handler as at press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
// Sent when the pointer stops being over the node or any of its descendants.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
// The node that receives drags is chosen at press (nearest IDragHandler) and keeps them until
// release, wherever the pointer goes.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// M is the game's mute-all key; the others are the usual editing and focus keys.
enum class Key { Space, Escape, Backspace, Enter, Tab, Delete, Left, Right, Up, Down, Home, End, M };

// Keyboard focus (an input field being edited). Input sends text and keys to the selected node.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(std::string_view /*utf8*/) {}
  // An input method's text still being composed ("" when it ends); `cursor` is where its own
  // cursor stands, in code points from its start.
  virtual void OnComposition(std::string_view /*utf8*/, int /*cursor*/) {}
  virtual void OnKey(Key /*key*/) {}
};

}  // namespace bs
