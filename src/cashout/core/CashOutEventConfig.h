#pragma once

#include <string_view>

namespace bs {

// Reward event names raised by the tapper game itself. The cash-reward service decides, per
// name, whether a reward may be offered and how much it is; each constant equals its text.
struct CashOutEventConfig {
  CashOutEventConfig() = delete;

  // PayPal.
  static constexpr std::string_view SwipePP = "SwipePP";        // a paying swipe, swipe type 0
  static constexpr std::string_view FixPP = "FixPP";            // a frenzy swipe, fix type 0
  static constexpr std::string_view FreePP = "FreePP";          // the first free reward
  static constexpr std::string_view FinPP = "FinPP";            // an upgrade milestone
  static constexpr std::string_view IncreasePP = "IncreasePP";  // the doubled safe box
  // Amazon.
  static constexpr std::string_view SwipeAM = "SwipeAM";  // a paying swipe, swipe type 1
  static constexpr std::string_view FixAM = "FixAM";      // a frenzy swipe, fix type 1
  static constexpr std::string_view FreeAM = "FreeAM";    // the second free reward
  static constexpr std::string_view BuffAM = "BuffAM";    // a boost starts
  static constexpr std::string_view FinAM = "FinAM";      // an upgrade is unlocked
  static constexpr std::string_view WheelAM = "WheelAM";  // the idle wheel's reward
};

}  // namespace bs
