#pragma once

#include "platform/engine/Component.h"

namespace bs {

class Node;
class Properties;

// Fades and gates a whole subtree: alphas multiply down the tree; interactable false disables
// the selectables below; blocksRaycasts false lets presses fall through the subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Products over the active groups on the node and its ancestors.
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksRaycastsAt(const Node* node);

  // Template properties: "alpha", "interactable", "blocksRaycasts".
  void Configure(Properties& p);
};

}  // namespace bs
