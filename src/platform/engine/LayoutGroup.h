#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

class Properties;

// Where a block of content sits inside a rect.
enum class Anchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Places the active children, in sibling order, inside this node's rect: a column (Vertical,
// top to bottom), a row (Horizontal, left to right) or a grid (rows of cells, left to right then
// top to bottom). Children keep their own sizes unless controlChildWidth/Height (Vertical and
// Horizontal: stretch across; Grid: always cellSize). With fitContent the node's size along the
// main axis (both for Grid) grows or shrinks to the content. Runs every frame and on Rebuild().
class LayoutGroup : public Component {
 public:
  enum class Type { Vertical, Horizontal, Grid };

  Type type = Type::Vertical;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 spacing{0, 0};  // Vertical uses y, Horizontal x, Grid both
  Vec2 cellSize{100, 100};
  int columns = 0;  // Grid: fixed column count; 0 = as many as fit the width
  Anchor childAlignment = Anchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool fitContent = false;

  // Positions the children now (nested fitting groups first).
  void Rebuild();
  // Size of the laid-out content including padding (valid after Rebuild).
  Vec2 contentSize() const { return contentSize_; }

  // Template properties: "layout" (Vertical|Horizontal|Grid; "type" is the component's name in
  // a template), "padding" [l,r,t,b] or number, "spacing" number or [x,y],
  // "cellSize", "columns", "childAlignment", "controlChildWidth", "controlChildHeight",
  // "fitContent".
  void Configure(Properties& p);

 protected:
  void OnEnable() override { Rebuild(); }
  void Update() override { Rebuild(); }

 private:
  Vec2 contentSize_{};
};

}  // namespace bs
