#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

// A node's rect in canvas units (the scenarios that check what covers what, and what fits).
inline Rect CanvasRect(const Node& node) {
  const Rect r = node.LocalRect();
  const Vec2 a = node.LocalToWorld({r.x, r.y});
  const Vec2 b = node.LocalToWorld({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace bs
