#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// Pops a combo badge ("2" to "5") for every swipe of a streak after the first.
class ComboControl : public Component {
 public:
  // Nothing to prepare: badges are made on demand from the pool.
  void Init() {}
  // One badge for combo count _num (shown as 2 to 5).
  void CreatCombo(int _num);

  // Idle badges, reused before a new one is made.
  std::vector<NodeRef> DownEffectList;

  Node* ComboParent() const;

  // Template property: "_comboParent" (node path of the badges' parent; default this node).
  void Configure(Properties& p);

 private:
  Node* TakeBadge();
  void ReturnBadge(Node* badge);

  NodeRef _comboParent;
};

}  // namespace bs
