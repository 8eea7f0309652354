#pragma once

#include <string_view>

#include "framework/MessageCenterListener.h"
#include "framework/MessageEntity.h"

namespace bs {

// A message listener; the entity is nullptr when the sender dispatched none.
//   MessageCenter::AddMsgListener("DataMessage_CashChange", {this, &WalletButton::OnCashChange});
//   MessageCenter::RemoveMsgListener("DataMessage_CashChange", {this, &WalletButton::OnCashChange});
using DelMessageDelivery = BoundListener<const MessageEntity*>;

// The process-wide publish/subscribe bus, keyed by case-sensitive message names. Delivery is
// synchronous and in registration order. Main thread only.
//
// While a dispatch runs, it works on the list as it was when it started: a listener removed by
// an earlier one still runs this time, one added does not. (A listener whose owner has been
// destroyed is the exception: it never runs.) Dispatches may nest without limit. A listener's
// exception ends that dispatch and reaches the caller of DispatchMessage.
class MessageCenter {
 public:
  MessageCenter() = delete;

  // Duplicates are kept and run once per registration; an absent listener is ignored.
  static void AddMsgListener(std::string_view name, const DelMessageDelivery& listener);
  // Removes the last registration of the same owner and operation, if any.
  static void RemoveMsgListener(std::string_view name, const DelMessageDelivery& listener);
  static void ClearMsgListener();
  // An empty or unknown name is a silent no-op.
  static void DispatchMessage(std::string_view name, const MessageEntity* entity = nullptr);
  static void DispatchMessage(std::string_view name, const MessageEntity& entity) {
    DispatchMessage(name, &entity);
  }
};

}  // namespace bs
