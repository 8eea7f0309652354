#pragma once

#include "platform/engine/Component.h"

namespace bs {

// Persistent holder object of the reward layer's scene objects. The first one survives scene
// changes; a later one removes its own object.
class CashOutSDK : public Component {
 public:
  static CashOutSDK* instance;
  static CashOutSDK* Instance() { return instance; }

  ~CashOutSDK() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace bs
