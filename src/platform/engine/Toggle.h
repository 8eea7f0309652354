#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"

namespace bs {

class ToggleGroup;

// An on/off switch. `graphic` (a node, often a check mark) is active exactly while isOn.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  NodeRef graphic;

  bool isOn() const { return isOn_; }
  // Sets the state; notifies listeners (unless told not to) only when it changes.
  void SetIsOn(bool on, bool sendCallback = true);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;

  // Template properties: Selectable's plus "isOn", "graphic" (node path), "group" (node path to
  // the node that has the ToggleGroup, e.g. "..").
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Keeps the mark in step with isOn even when it is bound or shown from code.
  void Update() override;

 private:
  friend class ToggleGroup;
  void SetIsOnFromGroup(bool on, bool sendCallback);
  void RefreshGraphic();

  bool isOn_ = false;
  NodeRef groupNode_;
};

}  // namespace bs
