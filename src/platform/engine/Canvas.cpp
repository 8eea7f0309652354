/*
 * Decides which canvas a nested canvas draws with by walking up the node tree on each call;
 * nothing is cached, so reparenting or toggling a canvas takes effect at once.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {
namespace {

// The search starts at the parent node, so a canvas never finds itself. Disabled canvases are
// passed over.
const Canvas* ParentCanvas(const Canvas& canvas) {
  for (Node* n = canvas.node() ? canvas.node()->parent() : nullptr; n; n = n->parent())
    if (n->HasComponentKind(kCanvasKind))
      if (auto* c = n->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

const Canvas* Canvas::LayerCanvas() const {
  if (overrideSorting) return this;
  const Canvas* parent = ParentCanvas(*this);
  // Recursion climbs until a canvas overrides sorting or has no enabled canvas above it.
  return parent ? parent->LayerCanvas() : this;
}

void Canvas::Configure(Properties& p) {
  p.Get("sortingOrder", sortingOrder);
  p.Get("overrideSorting", overrideSorting);
}

}  // namespace bs
