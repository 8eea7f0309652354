/*
 * Keeps the list of enabled toggles and turns the others off when one goes on. Each entry pairs a
 * raw pointer with a lifetime reference, which must be checked before the pointer is used.
 */
#include "platform/engine/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Toggle.h"

namespace bs {

void ToggleGroup::Register(Toggle* toggle) {
  std::erase_if(toggles_, [](const Entry& e) { return !e.life.Alive(); });
  // Registering twice keeps the first entry, and with it the place that ActiveToggle goes by.
  for (auto& e : toggles_)
    if (e.toggle == toggle) return;
  toggles_.push_back({toggle, toggle->Life()});
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(toggles_,
                [toggle](const Entry& e) { return e.toggle == toggle || !e.life.Alive(); });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Callbacks may register, unregister or destroy toggles, so the loop walks a copy and checks
  // each life just before use.
  auto snapshot = toggles_;
  for (auto& e : snapshot)
    if (e.life.Alive() && e.toggle != toggle) e.toggle->SetIsOnFromGroup(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& e : toggles_)
    if (e.life.Alive() && e.toggle->isOn()) return e.toggle;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  auto snapshot = toggles_;
  for (auto& e : snapshot)
    if (e.life.Alive()) e.toggle->SetIsOnFromGroup(false, sendCallback);
}

void ToggleGroup::Configure(Properties& p) { p.Get("allowSwitchOff", allowSwitchOff); }

}  // namespace bs
