/*
 * Combines the canvas groups that affect a node by walking from that node to the root on every
 * query. The three static queries share this walk and differ only in how they fold the values;
 * with no group on the path they return 1 or true.
 */
#include "platform/engine/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {
namespace {

template <class F>
void ForEachGroup(const Node* node, F&& f) {
  for (const Node* n = node; n; n = n->parent()) {
    // The kind bits let nodes without a group skip the component scan.
    if (!n->HasComponentKind(kCanvasGroupKind)) continue;
    // Several groups on one node all count: alphas 0.5 and 0.5 give 0.25.
    for (auto& c : n->components())
      if (c->IsKind(kCanvasGroupKind) && c->enabled() && !c->IsDestroying())
        f(static_cast<const CanvasGroup&>(*c));
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const Node* node) {
  float alpha = 1;
  ForEachGroup(node, [&](const CanvasGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  bool on = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
  bool on = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

void CanvasGroup::Configure(Properties& p) {
  p.Get("alpha", alpha);
  p.Get("interactable", interactable);
  p.Get("blocksRaycasts", blocksRaycasts);
}

}  // namespace bs
