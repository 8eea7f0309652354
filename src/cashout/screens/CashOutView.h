#pragma once

#include "cashout/screens/OrderListView.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class MessageEntity;
class Properties;

// A wallet's list of withdrawal orders ("PP_AM/CashOutView" on "NormalLayer"), for PayPal and
// Amazon: the balance and one CurrencyBtn row per order, at most four regular orders, with the
// special PayPal order (when it exists) as the top row. The rows are rebuilt on every show,
// refreshed by "DataMessage_UpdateCashOutItemInfo" and dropped when the screen hides.
//
// Arguments: std::string currencyName. The close button is "CashOutCloseButton"; the rows'
// request buttons are "RequestButton" (unique within each row, the n-th row is child n of
// "CashOutItems").
class CashOutView : public OrderListView {
 public:
  // Rows of regular orders shown at most.
  static constexpr int kMaxRows = 4;
  static constexpr double kUnfoldSeconds = 0.5;

  CashOutView() : OrderListView("CashOutView") {}

  // Rewrites the balance when argument 0 of the message is this screen's currency.
  void RefreshWalletAmount(const MessageEntity* msgEntity) override;
  void InitCashOutItems() override;
  // [currency, index]: re-reads that order into its row, if the row is showing.
  void UpdateCashOutItemInfo(const MessageEntity* msgEntity) override;
  // Drops the special PayPal order's row, if it is showing.
  void DestorySpecialCashOutItem(const MessageEntity* msgEntity);

  // Template properties: "bg", "cashOutItemParent", "closeBtn", "cashAmountText" (node paths
  // from this node), "cashOutItemPrefab" (template path).
  void Configure(Properties& p) { ConfigureList(p); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Vec3Tween unfold_;
};

}  // namespace bs
