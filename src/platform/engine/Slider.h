#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"

namespace bs {

// A value between minValue and maxValue set by pressing or dragging along the node's rect.
// `fill` is resized from the start edge to the value; `handle` is centred on the value.
// fill and handle may sit anywhere below the slider as long as nothing between rotates.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // A track that shrank while held would move under the finger: sliders tint instead.
  Slider() { transition = Transition::ColorTint; }

  Event<float> onValueChanged;
  NodeRef fill;
  NodeRef handle;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetRange(float minValue, float maxValue);
  void SetWholeNumbers(bool whole);
  float value() const { return value_; }
  // Clamps (and rounds when wholeNumbers); notifies only on a change.
  void SetValue(float value, bool sendCallback = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool sendCallback = true);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  // Template properties: Selectable's plus "minValue", "maxValue", "wholeNumbers", "value",
  // "direction", "fill", "handle" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void SetFromPointer(Vec2 canvasPos);
  void RefreshVisuals();

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace bs
