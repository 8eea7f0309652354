/*
 * Scrolls a content node under a viewport by pointer drag and by inertia afterwards. Limits and
 * positions are measured in the viewport's local space, where y grows upwards, and MoveContent
 * converts each shift to the content's parent space. OnDrag moves, clamps and measures velocity_;
 * Update carries that velocity on after release, slows it and clamps again.
 */
#include "platform/engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"

namespace bs {

// The axis-aligned box around all four corners, since the content may be rotated or scaled against
// the viewport. Without content the viewport's own rect comes back, which needs no offset.
Rect ScrollRect::ContentRectInViewport() const {
  Node* c = content.Get();
  if (!c) return node()->LocalRect();
  Rect r = c->LocalRect();
  Affine toViewport = node()->WorldMatrix().Inverse() * c->WorldMatrix();
  Vec2 corners[4] = {toViewport.Apply({r.x, r.y}), toViewport.Apply({r.x + r.w, r.y}),
                     toViewport.Apply({r.x, r.y + r.h}), toViewport.Apply({r.x + r.w, r.y + r.h})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// How far the content must move (in viewport units) to be back inside its limits.
Vec2 ScrollRect::ClampOffset() const {
  Rect view = node()->LocalRect();
  Rect c = ContentRectInViewport();
  Vec2 offset{};
  if (horizontal) {
    if (c.w <= view.w) {
      offset.x = view.x - c.x;  // short content sticks to the left
    } else if (c.x > view.x) {
      offset.x = view.x - c.x;
    } else if (c.x + c.w < view.x + view.w) {
      // A view from 0 to 100 and content from -150 to 50 leave a gap of 50 on the right, so the
      // offset is 50.
      offset.x = view.x + view.w - (c.x + c.w);
    }
  }
  if (vertical) {
    float viewTop = view.y + view.h, contentTop = c.y + c.h;
    if (c.h <= view.h) {
      offset.y = viewTop - contentTop;  // short content sticks to the top
    } else if (contentTop < viewTop) {
      offset.y = viewTop - contentTop;
    } else if (c.y > view.y) {
      offset.y = view.y - c.y;
    }
  }
  return offset;
}

void ScrollRect::MoveContent(Vec2 viewportDelta) {
  Node* c = content.Get();
  if (!c || (viewportDelta.x == 0 && viewportDelta.y == 0)) return;
  Vec2 a = node()->LocalToWorld({0, 0}), b = node()->LocalToWorld(viewportDelta);
  Vec2 d = b - a;
  // Subtracting two mapped points cancels the translation and leaves direction and scale. The
  // local position is relative to the parent, so the shift must be too.
  if (Node* parent = c->parent()) d = parent->WorldToLocal(b) - parent->WorldToLocal(a);
  Vec3 p = c->localPosition();
  c->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
}

void ScrollRect::Clamp() {
  if (!content.Get()) return;
  Vec2 offset = ClampOffset();
  MoveContent(offset);
  // An axis that hit its limit stops, while the other keeps gliding.
  if (offset.x != 0) velocity_.x = 0;
  if (offset.y != 0) velocity_.y = 0;
}

float ScrollRect::verticalNormalizedPosition() const {
  if (!content.Get()) return 1;
  Rect view = node()->LocalRect();
  Rect c = ContentRectInViewport();
  float room = c.h - view.h;
  if (room <= 0) return 1;
  // 1 is the top and 0 the bottom: with view.y 0, a room of 200 and c.y at -50, the result is
  // 0.25.
  return std::clamp((view.y - c.y) / room, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  if (!content.Get()) return;
  Rect view = node()->LocalRect();
  Rect c = ContentRectInViewport();
  float room = c.h - view.h;
  if (room <= 0) return;
  float wantedBottom = view.y - std::clamp(t, 0.0f, 1.0f) * room;
  MoveContent({0, wantedBottom - c.y});
}

void ScrollRect::OnPointerDown(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  dragging_ = true;
  velocity_ = {};
  // From the press, so the content stays under the finger past the drag threshold.
  lastDragPos_ = e.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  Vec2 d = node()->WorldToLocal(e.position) - node()->WorldToLocal(lastDragPos_);
  lastDragPos_ = e.position;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  MoveContent(d);
  Clamp();
  Input* input = Input::Of(world());
  double dt = input ? input->unscaledDeltaTime() : 0;
  if (dt > 0) velocity_ = d * static_cast<float>(1.0 / dt);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Update() {
  if (!dragging_ && inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    Input* input = Input::Of(world());
    double dt = input ? input->unscaledDeltaTime() : 0;
    if (dt > 0) {
      MoveContent(velocity_ * static_cast<float>(dt));
      // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25 gives
      // a factor of 0.5 over half a second, and two such steps equal one full second.
      velocity_ = velocity_ * static_cast<float>(std::pow(decelerationRate, dt));
      if (std::hypot(velocity_.x, velocity_.y) < 1) velocity_ = {};
    }
  }
  if (!inertia && !dragging_) velocity_ = {};
  // Runs while idle as well, so content that was resized or moved elsewhere is brought back
  // inside.
  Clamp();
}

void ScrollRect::Configure(Properties& p) {
  p.Get("content", content);
  p.Get("horizontal", horizontal);
  p.Get("vertical", vertical);
  p.Get("inertia", inertia);
  p.Get("decelerationRate", decelerationRate);
}

}  // namespace bs
