#pragma once

#include "platform/engine/Component.h"

namespace bs {

class Properties;

// A drawing layer. Root canvases (no canvas above them) and nested canvases with
// overrideSorting are drawn in sortingOrder (ties: depth-first order in the tree); a nested
// canvas without overrideSorting is part of its parent's layer.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  // The layer this canvas draws in: itself if it is root or overrides sorting, else the parent's.
  const Canvas* LayerCanvas() const;
  int EffectiveSortingOrder() const { return LayerCanvas()->sortingOrder; }

  // Template properties: "sortingOrder", "overrideSorting".
  void Configure(Properties& p);
};

}  // namespace bs
