#pragma once

#include "cashout/screens/EnterBtnBase.h"

namespace bs {

// The Amazon outlet's entry button on the game screen ("AmazonOutletEntrance"): shown while the
// reward layer is open, the Prime Day announcement has come (state 2) and the outlet exists;
// a click opens the outlet panel.
class AMShopBtn : public EnterBtnBase {
 public:
  void AddListener() override;
  void IsCashOutBool(const MessageEntity* msgEntity) override;
  // Whether the button shows now.
  static bool Visible();

 protected:
  void Awake() override;
};

}  // namespace bs
