/*
 * Maps a pointer position along the node's rect to a value, and the value back to the placement of
 * fill and handle. Presses and drags go through SetFromPointer to a 0..1 fraction, then
 * SetNormalizedValue to SetValue, which limits the value, redraws and notifies. RefreshVisuals
 * works from normalizedValue, so range, direction and value all feed the same picture.
 */
#include "platform/engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"

namespace bs {
namespace {

bool Horizontal(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}

bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

// Goes through SetValue so the old value is fitted to the new range, and listeners hear of it if
// that moves it: value 1 under a new range of 2 to 5 becomes 2.
void Slider::SetRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

void Slider::SetValue(float value, bool sendCallback) {
  // std::clamp needs its bounds in order, so they are sorted here; min_ may be greater than max_.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  if (v == value_) {
    // An unchanged value can still need a redraw: 5 in a range of 0 to 10 sits at 0.5, but at 0.25
    // once the range is 0 to 20.
    RefreshVisuals();
    return;
  }
  value_ = v;
  RefreshVisuals();
  if (sendCallback) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it counts as the start edge.
  if (max_ == min_) return 0;
  return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t, bool sendCallback) {
  SetValue(Lerp(min_, max_, std::clamp(t, 0.0f, 1.0f)), sendCallback);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 canvasPos) {
  Vec2 local = node()->WorldToLocal(canvasPos);
  Rect r = node()->LocalRect();
  const bool horizontal = Horizontal(direction);
  const float length = horizontal ? r.w : r.h;
  if (length <= 0) return;
  // The rect's origin need not be zero: with x = -100 and width 200, a local x of 50 gives 0.75,
  // or 0.25 when reversed.
  float t = horizontal ? (local.x - r.x) / r.w : (local.y - r.y) / r.h;
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

// The fill spans from the slider's start edge to the value, the handle sits on the value; both
// are placed in their own parent's space, so they may be nested anywhere below the slider.
void Slider::RefreshVisuals() {
  if (!node()) return;
  const bool horizontal = Horizontal(direction);
  Rect r = node()->LocalRect();
  Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
  Vec2 startEdge = horizontal ? Vec2{r.x, mid.y} : Vec2{mid.x, r.y};
  Vec2 endEdge = horizontal ? Vec2{r.x + r.w, mid.y} : Vec2{mid.x, r.y + r.h};
  if (Reversed(direction)) std::swap(startEdge, endEdge);
  const float t = normalizedValue();
  // A node's local position is measured in its parent's space, so points go from the slider
  // through world space into that parent.
  auto inSpaceOf = [&](Node* n, Vec2 p) {
    Vec2 world = node()->LocalToWorld(p);
    return n->parent() ? n->parent()->WorldToLocal(world) : world;
  };

  if (Node* f = fill.Get(); f && f != node()) {
    Vec2 a = inSpaceOf(f, startEdge), b = inSpaceOf(f, endEdge);
    float from = horizontal ? a.x : a.y, to = horizontal ? b.x : b.y;
    float at = Lerp(from, to, t);
    float lo = std::min(from, at), hi = std::max(from, at);
    Vec3 pos = f->localPosition();
    Vec2 size = f->size();
    Vec3 scale = f->localScale();
    float s = horizontal ? scale.x : scale.y;
    if (s == 0) s = 1;
    if (horizontal) {
      // Size is in the fill's own units, before its scale: a span of 60 at scale 2 needs a size of
      // 30.
      size.x = (hi - lo) / s;
      // The position is that of the pivot: a span from 10 to 70 with pivot 0.5 puts it at 40.
      pos.x = lo + f->pivot().x * (hi - lo);
    } else {
      size.y = (hi - lo) / s;
      pos.y = lo + f->pivot().y * (hi - lo);
    }
    f->SetSize(size);
    f->SetLocalPosition(pos);
  }
  if (Node* h = handle.Get(); h && h != node()) {
    Vec2 a = inSpaceOf(h, startEdge), b = inSpaceOf(h, endEdge);
    Vec3 pos = h->localPosition();
    if (horizontal) {
      pos.x = Lerp(a.x, b.x, t);
    } else {
      pos.y = Lerp(a.y, b.y, t);
    }
    h->SetLocalPosition(pos);
  }
}

void Slider::Awake() { RefreshVisuals(); }

void Slider::Configure(Properties& p) {
  Selectable::Configure(p);
  p.Get("minValue", min_);
  p.Get("maxValue", max_);
  p.Get("wholeNumbers", wholeNumbers_);
  p.GetEnum("direction", direction,
            {{"LeftToRight", Direction::LeftToRight},
             {"RightToLeft", Direction::RightToLeft},
             {"BottomToTop", Direction::BottomToTop},
             {"TopToBottom", Direction::TopToBottom}});
  // The range and rounding are read first because the value is limited by them. It is stored
  // directly, not through SetValue, so no listener is called.
  float v = value_;
  p.Get("value", v);
  value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) value_ = std::round(value_);
  p.Get("fill", fill);
  p.Get("handle", handle);
}

}  // namespace bs
