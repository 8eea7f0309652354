#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EventHandlers.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// Drags `content` inside this node's rect (the viewport; add a RectMask to clip). The content is
// kept covering the viewport: it cannot be pulled past its edges, and content smaller than the
// viewport sticks to the top (left). With inertia the content keeps gliding after release.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  NodeRef content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // 0 = bottom, 1 = top (as the content scrolls); nothing to scroll gives 1.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // Moves the content back inside its limits.
  void Clamp();

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // Template properties: "content" (node path), "horizontal", "vertical", "inertia",
  // "decelerationRate".
  void Configure(Properties& p);

 protected:
  void Update() override;

 private:
  // Content rect in viewport-local coordinates.
  Rect ContentRectInViewport() const;
  Vec2 ClampOffset() const;
  void MoveContent(Vec2 viewportDelta);

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 lastDragPos_{};
};

}  // namespace bs
