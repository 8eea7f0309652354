#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class CurrencyBtn;
class LayoutGroup;
class MessageEntity;
class Properties;
class Text;

// A wallet's list of withdrawal orders ("PP_AM/CashOutView" on "NormalLayer"), for PayPal and
// Amazon: the balance and one CurrencyBtn row per order, at most four regular orders, with the
// special PayPal order (when it exists) as the top row. The rows are rebuilt on every show,
// refreshed by "DataMessage_UpdateCashOutItemInfo" and dropped when the screen hides.
//
// Arguments: std::string currencyName. The close button is "CashOutCloseButton"; the rows'
// request buttons are "RequestButton" (unique within each row, the n-th row is child n of
// "CashOutItems").
class CashOutView : public UIBaseView {
 public:
  // Rows of regular orders shown at most.
  static constexpr int kMaxRows = 4;
  static constexpr double kUnfoldSeconds = 0.5;

  std::string currencyName;
  // The currency's order list as it was when the rows were built.
  std::vector<CashOutItemInfo> cashOutItemInfos;
  Node* bg = nullptr;
  // Template path of one order row.
  std::string cashOutItemPrefab{"Prefabs/PP_AM/CurrencyBtn"};
  Node* cashOutItemParent = nullptr;
  LayoutGroup* verticalLayoutGroup = nullptr;
  // Rows in creation order; entries may outlive their rows until the next InitCashOutItems.
  std::vector<CurrencyBtn*> currencyBtns;
  std::array<float, 2> cashOutItemHeight{400, 865};
  Button* closeBtn = nullptr;
  Text* cashAmountText = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // Rewrites the balance when argument 0 of the message is this screen's currency.
  void RefreshWalletAmount(const MessageEntity* msgEntity);
  void InitCashOutItems();
  // [currency, index]: re-reads that order into its row, if the row is showing.
  void UpdateCashOutItemInfo(const MessageEntity* msgEntity);
  // Drops the special PayPal order's row, if it is showing.
  void DestorySpecialCashOutItem(const MessageEntity* msgEntity);
  void UpdateCashOutItemLayoutGroup();

  // The row of currencyBtns[i] if its object still exists, else nullptr.
  CurrencyBtn* Row(size_t i) const;

  // Template properties: "bg", "cashOutItemParent", "closeBtn", "cashAmountText" (node paths
  // from this node), "cashOutItemPrefab" (template path).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  CurrencyBtn* CreateRow(const CashOutItemInfo& info);

  NodeRef bgRef_, parentRef_, closeRef_, cashAmountRef_;
  // Liveness of each entry of currencyBtns, same order.
  std::vector<LifetimeRef> rowLives_;
  Vec3Tween unfold_;
};

}  // namespace bs
