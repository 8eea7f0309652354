#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Lifetime.h"

namespace bs {

class Properties;
class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, pressing the one that is on keeps
// it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Called by Toggle (when it turns on / is enabled with a group).
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;  // first toggle that is on, in registration order
  void SetAllTogglesOff(bool sendCallback = true);

  // Template properties: "allowSwitchOff".
  void Configure(Properties& p);

 private:
  struct Entry {
    Toggle* toggle;
    LifetimeRef life;
  };
  std::vector<Entry> toggles_;
};

}  // namespace bs
