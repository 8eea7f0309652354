#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

// Clips the descendants' drawing and raycasts to this node's rect. The clip is the rect's
// axis-aligned bounds in canvas coordinates (see DrawItem::clip).
class RectMask : public Component {
 public:
  Rect CanvasRect() const;
};

}  // namespace bs
