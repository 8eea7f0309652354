#pragma once

#include "platform/engine/Component.h"

namespace bs {

// Put on a screen that wants the banner: shown while this is enabled, hidden when it is
// disabled, once the ad facade is up.
class BannerView : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bs
