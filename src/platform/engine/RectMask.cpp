/*
 * Computes a mask's clip rect by transforming the four corners of the node's local rect and taking
 * their bounds; without a node the rect is empty.
 */
#include "platform/engine/RectMask.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace bs {

Rect RectMask::CanvasRect() const {
  if (!node()) return {};
  Rect r = node()->LocalRect();
  Affine m = node()->WorldMatrix();
  Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
  // All four corners count under rotation: a 100 by 100 square turned 45 degrees gives bounds
  // about 141 wide.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace bs
