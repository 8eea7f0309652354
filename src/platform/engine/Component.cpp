/*
 * Keeps a component's enabled and destroying flags in step with its hooks and tells the node about
 * changes. Destroy only marks and queues the component; the world does the removal.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace bs {

World* Component::world() const { return node_ ? node_->world() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && node_ && node_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->Changed();
  // On an inactive node only the flag changes and no hook runs here.
  if (!node_ || !node_->activeInHierarchy() || destroying_) return;
  if (enabled && !onEnableCalled_) {
    // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its matching
    // OnDisable.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!enabled && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (destroying_ || !node_) return;
  // The mark makes IsActiveAndEnabled false at once and turns repeated calls into no-ops.
  destroying_ = true;
  node_->Changed();
  node_->world()->QueueDestroy(this);
}

}  // namespace bs
