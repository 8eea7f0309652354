/*
 * Keeps an on/off state, its mark and its group in agreement. Clicks and code go through SetIsOn,
 * which asks the group's rule and tells the group to turn the others off; the group answers
 * through SetIsOnFromGroup. Only the group's node is stored, and the ToggleGroup is looked up on
 * it at each use.
 */
#include "platform/engine/Toggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ToggleGroup.h"

namespace bs {

ToggleGroup* Toggle::group() const {
  Node* n = groupNode_.Get();
  return n ? n->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (ToggleGroup* old = group()) old->Unregister(this);
  groupNode_ = NodeRef(newGroup ? newGroup->node() : nullptr);
  // An inactive toggle just remembers the group, and OnEnable registers it later. An active one
  // that is on wins over the members already there.
  if (newGroup && IsActiveAndEnabled()) {
    newGroup->Register(this);
    if (isOn_) newGroup->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on, bool sendCallback) {
  if (on == isOn_) return;
  ToggleGroup* g = IsActiveAndEnabled() ? group() : nullptr;
  // The one toggle that is on in a group stays on, unless the group allows none.
  if (g && !on && !g->allowSwitchOff) return;
  isOn_ = on;
  RefreshGraphic();
  // The others are turned off before this toggle's own listeners run, so those find the group
  // already settled.
  if (g && on) g->NotifyToggleOn(this, sendCallback);
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

// Skips the allowSwitchOff check and does not notify the group, so the group can turn members off
// without being called back.
void Toggle::SetIsOnFromGroup(bool on, bool sendCallback) {
  if (on == isOn_) return;
  isOn_ = on;
  RefreshGraphic();
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RefreshGraphic() {
  if (Node* g = graphic.Get()) g->SetActive(isOn_);
}

void Toggle::Awake() { RefreshGraphic(); }

void Toggle::Update() {
  Selectable::Update();
  RefreshGraphic();
}

void Toggle::OnEnable() {
  ToggleGroup* g = group();
  if (!g) return;
  g->Register(this);
  // Two toggles saved as on: the one that was there first keeps it.
  if (isOn_ && g->ActiveToggle() != this) SetIsOnFromGroup(false, false);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group()) g->Unregister(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group()) g->Unregister(this);
}

void Toggle::Configure(Properties& p) {
  Selectable::Configure(p);
  p.Get("isOn", isOn_);
  p.Get("graphic", graphic);
  NodeRef groupRef;
  if (p.Get("group", groupRef)) {
    if (!groupRef.Get()->GetComponent<ToggleGroup>())
      p.Fail("group", "names a node without a ToggleGroup");
    else
      groupNode_ = groupRef;
  }
}

}  // namespace bs
