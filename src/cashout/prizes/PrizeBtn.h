#pragma once

#include <string_view>

#include "cashout/screens/EnterBtnBase.h"

namespace bs {

// The prize wallet's entry button of the game screen ("PrizeEntrance"): opens the prize screen.
// Shown only while the reward layer is open.
class PrizeBtn : public EnterBtnBase {
 public:
  static constexpr std::string_view walletName = "iPhone12";

  // The base's listener, then a click opens the prize wallet's screen.
  void AddListener() override;
};

}  // namespace bs
