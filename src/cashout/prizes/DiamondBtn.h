#pragma once

#include <string_view>

#include "cashout/screens/EnterBtnBase.h"

namespace bs {

// The Diamond wallet's entry button of the game screen ("DiamondButton"), and its copy on the
// Diamond hint: opens the Diamond screen. Shown only while the reward layer is open.
class DiamondBtn : public EnterBtnBase {
 public:
  static constexpr std::string_view walletName = "Diamond";

  // The base's listener, then a click opens the Diamond wallet's screen.
  void AddListener() override;
};

}  // namespace bs
