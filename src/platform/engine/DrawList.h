#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class Canvas;
class CanvasGroup;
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
  bool groupsBlock = true;   // no CanvasGroup above turns raycasts off
};

// Active, enabled graphics under canvases: layers by sorting order (stable in depth-first
// discovery order), within a layer depth-first in sibling order, a node's graphics in component
// order. Graphics without a canvas above them are not drawn. A fully clipped item (empty clip) is
// left out.
std::vector<DrawItem> CollectDrawList(const World& world);

// Top-most raycastable item at a canvas point, or nullptr; honours clip rects. A graphic's
// raycastTarget is read as it is now.
Node* RaycastDrawList(const std::vector<DrawItem>& items, Vec2 canvasPos);

// A world's draw list, kept between uses while nothing it depends on changed: the tree (see
// Node::treeVersion) and the canvases' and canvas groups' own settings, which are plain fields
// and are compared one by one. Item colours are those of the last build; the renderer rebuilds
// every frame it draws, and raycasts (which need no colour) reuse that list.
class DrawListCache {
 public:
  explicit DrawListCache(const World& world) : world_(world) {}
  // The list as the world is now, rebuilt only when something changed since the last build.
  const std::vector<DrawItem>& Get();
  // Rebuilt now, whatever changed (colours included).
  const std::vector<DrawItem>& Rebuild();
  // How many builds ran (benchmarks and tests read it).
  uint64_t builds() const { return builds_; }

 private:
  struct CanvasState {
    const Canvas* canvas;
    int sortingOrder;
    bool overrideSorting;
  };
  struct GroupState {
    const CanvasGroup* group;
    float alpha;
    bool blocksRaycasts;
  };
  bool Fresh() const;

  const World& world_;
  std::vector<DrawItem> items_;
  std::vector<CanvasState> canvases_;
  std::vector<GroupState> groups_;
  uint64_t version_ = 0;
  bool built_ = false;
  uint64_t builds_ = 0;
};

}  // namespace bs
