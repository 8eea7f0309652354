#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Lifetime.h"

namespace bs {

class Node;
class World;

// The few component types the engine's per-frame walks look for (draw list, canvas groups),
// recorded once when a component is attached so the walks need no dynamic_cast per component.
enum ComponentKind : uint8_t {
  kGraphicKind = 1,
  kCanvasKind = 2,
  kCanvasGroupKind = 4,
  kRectMaskKind = 8,
};

// Behaviour attached to a node. The hooks run under these rules:
// - Awake once, when the node is first active in the hierarchy (at once if it already is);
// - OnEnable each time the component becomes enabled while its node is active in the hierarchy;
// - Start once, before the first Update, on the frame after the component was enabled;
// - Update once per frame while enabled and active;
// - OnDisable when it stops being enabled or active; OnDestroy once when destroyed, if it awoke.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node* node() const { return node_; }
  World* world() const;
  // Liveness of this component: ends when it or its node is destroyed.
  LifetimeRef Life() const { return life_.Ref(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Marks this component for removal at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  bool IsKind(ComponentKind kind) const { return (kinds_ & kind) != 0; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  Lifetime life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroying_ = false;
  bool registered_ = false;
  uint8_t kinds_ = 0;
};

}  // namespace bs
