#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class Canvas;
class Graphic;
class World;

// One graphic to draw, in the order the renderer draws and the raycaster reverses.
struct DrawItem {
  Graphic* graphic = nullptr;
  Node* node = nullptr;
  const Canvas* canvas = nullptr;  // the layer canvas
  int sortingOrder = 0;
  Affine world;              // node -> canvas coordinates
  bool clipped = false;      // clip is set by a RectMask above
  Rect clip;                 // in canvas coordinates
  float groupAlpha = 1;      // product of the CanvasGroups above
  Color color;               // graphic colour * tint, alpha * groupAlpha: what to draw with
  bool raycastable = false;  // raycastTarget and not turned off by a CanvasGroup
};

// Active, enabled graphics under canvases: layers by sorting order (stable in depth-first
// discovery order), within a layer depth-first in sibling order, a node's graphics in component
// order. Graphics without a canvas above them are not drawn. A fully clipped item (empty clip) is
// left out.
std::vector<DrawItem> CollectDrawList(const World& world);

// Top-most raycastable item at a canvas point, or nullptr; honours clip rects.
Node* RaycastDrawList(const std::vector<DrawItem>& items, Vec2 canvasPos);

}  // namespace bs
