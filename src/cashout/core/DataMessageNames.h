#pragma once

#include <string_view>

namespace bs {

// Message names of the reward layer's data store; each constant equals its text. Payloads are
// the message entity's values, in the order given.
struct DataMessageNames {
  DataMessageNames() = delete;

  // none; the Amazon outlet panel refreshes itself.
  static constexpr std::string_view RefreshItemAmazonOutsUI = "RefreshItemAmazonOutsUI";
  // [currency name]: a wallet balance was re-read.
  static constexpr std::string_view DataMessage_CashChange = "DataMessage_CashChange";
  // none: whether the reward layer is open is known (or changed); entry points show or hide.
  static constexpr std::string_view DataMessage_IsCahsOutBool = "DataMessage_IsCahsOutBool";
  // [currency name, index] for an order; ["Diamond", group, position] for a diamond order.
  static constexpr std::string_view DataMessage_UpdateCashOutItemInfo =
      "DataMessage_UpdateCashOutItemInfo";
  // none: the special PayPal order expired.
  static constexpr std::string_view DataMessage_DestorySpecialCashOutItem =
      "DataMessage_DestorySpecialCashOutItem";
  // none: the sign-in data was refreshed.
  static constexpr std::string_view DataMessage_ClaimCashOutSignIn =
      "DataMessage_ClaimCashOutSignIn";
  // none: the online-time data was refreshed.
  static constexpr std::string_view DataMessage_UpdateCashOutOnlineData =
      "DataMessage_UpdateCashOutOnlineData";
  // [mission index]: one of today's missions was rebuilt.
  static constexpr std::string_view DataMessage_UpdateDayMissionItemInfo =
      "DataMessage_UpdateDayMissionItemInfo";
  // none: the day missions are over (withdrawn, or past their last day).
  static constexpr std::string_view DataMessage_DayMissionIsWithdrawSuccess =
      "DataMessage_DayMissionIsWithdrawSuccess";
  // [group, position]: a puzzle item was rebuilt.
  static constexpr std::string_view DataMessage_UpdateCollectingDebrisItemInfo =
      "DataMessage_UpdateCollectingDebrisItemInfo";
};

}  // namespace bs
