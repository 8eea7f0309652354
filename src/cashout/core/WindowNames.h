/*
 * Keeps the window names in one place as compile-time constants, so that opening a window and
 * finding it in the cache use the same text. A folder part such as "PP_AM/" belongs to the name,
 * which makes it part of the window's identity as well as its path. Changing a value therefore
 * moves the template path and the cache key together, and the template has to move with them.
 */
#pragma once

#include <string_view>

namespace bs {

// Every window of the reward layer: the value is its template path under "Prefabs/" and its key
// in CashOutUIManager's window cache.
struct WindowNames {
  WindowNames() = delete;
  // A name with no slash has its template directly under the root, here "Prefabs/FlyAwardView".
  static constexpr std::string_view FlyAwardView = "FlyAwardView";
  // Placed in the game scene (Prefabs/Game), never opened by name: it has no template of its own.
  static constexpr std::string_view MarqueeView = "MarqueeView";
  static constexpr std::string_view DayMissionView = "DayMissionView";
  static constexpr std::string_view SmallRewardView = "SmallRewardView";
  static constexpr std::string_view EvaluationView = "EvaluationView";
  static constexpr std::string_view PlugView = "PlugView";
  // The full path is "Prefabs/PP_AM/AmazonSuperSalePanel"; the bare "AmazonSuperSalePanel" is a
  // different key and would not match.
  static constexpr std::string_view AmazonSuperSalePanel = "PP_AM/AmazonSuperSalePanel";
  static constexpr std::string_view AmazonPrimeDayPanel = "PP_AM/AmazonPrimeDayPanel";
  static constexpr std::string_view AmazonOutletPanel = "PP_AM/AmazonOutletPanel";
  static constexpr std::string_view AmazonOutletEmailView = "PP_AM/AmazonOutletEmailView";
  static constexpr std::string_view CashOutNewbieView = "PP_AM/CashOutNewbieView";
  static constexpr std::string_view ReceiveView = "PP_AM/ReceiveView";
  static constexpr std::string_view CashOutView = "PP_AM/CashOutView";
  static constexpr std::string_view TimeLeftView = "PP_AM/TimeLeftView";
  static constexpr std::string_view CashOutEmailView = "PP_AM/CashOutEmailView";
  static constexpr std::string_view CashOutSignInView = "PP_AM/CashOutSignInView";
  static constexpr std::string_view DiamondNewbieView = "Diamond/DiamondNewbieView";
  static constexpr std::string_view DiamondReceiveView = "Diamond/DiamondReceiveView";
  static constexpr std::string_view DiamondCashOutView = "Diamond/DiamondCashOutView";
  static constexpr std::string_view CollectingDebrisView = "Diamond/CollectingDebrisView";
  static constexpr std::string_view PrizeReceiveView = "iPhone12/PrizeReceiveView";
  static constexpr std::string_view PrizeCashOutView = "iPhone12/PrizeCashOutView";
  static constexpr std::string_view PrizeEmailView = "iPhone12/PrizeEmailView";
  static constexpr std::string_view BTCCashOutView = "BTC/BTCCashOutView";
  static constexpr std::string_view BTCEmailView = "BTC/BTCEmailView";
};

}  // namespace bs
