#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class CurrencyBtn;
class LayoutGroup;
class MessageEntity;
class Properties;
class Text;

// What the wallet screens with a list of withdrawal orders (CashOutView, BTCCashOutView) have
// alike: the balance text, the close button, and the CurrencyBtn rows, built on every show,
// refreshed by "DataMessage_UpdateCashOutItemInfo" and dropped when the screen hides. Which
// orders get a row, and how the balance reads, is each screen's own.
class OrderListView : public UIBaseView {
 public:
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

  // Argument 0 is the currency: its balance, its rows, and the opening sound.
  void UI_OnEnable(const WindowArgs& obj) override;
  // Rewrites the balance when argument 0 of the message is this screen's currency.
  virtual void RefreshWalletAmount(const MessageEntity* msgEntity) = 0;
  virtual void InitCashOutItems() = 0;
  // [currency, index]: re-reads that order into its row, if the row is showing.
  virtual void UpdateCashOutItemInfo(const MessageEntity* msgEntity) = 0;
  void UpdateCashOutItemLayoutGroup();

  // The row of currencyBtns[i] if its object still exists, else nullptr.
  CurrencyBtn* Row(size_t i) const;

 protected:
  // `owner` names the screen in diagnostics.
  explicit OrderListView(std::string_view owner) : owner_(owner) {}

  // Reads "bg", "cashOutItemParent", "closeBtn", "cashAmountText" (node paths from this node)
  // and "cashOutItemPrefab" (template path).
  void ConfigureList(Properties& p);
  // Finds the list's widgets, lets the close button hide the screen and listens for balance and
  // order changes, kept while hidden: the balance and the records must be current on the next
  // show.
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Forgets the rows of the last show.
  void ClearRows();
  // A row for `info` at the end of the list; none (with one error line) when the row template
  // gives no CurrencyBtn.
  CurrencyBtn* CreateRow(const CashOutItemInfo& info);
  // Drops the last row's entry (its row already on the way out).
  void ForgetLastRow();

 private:
  std::string_view owner_;
  NodeRef bgRef_, parentRef_, closeRef_, cashAmountRef_;
  // Liveness of each entry of currencyBtns, same order.
  std::vector<LifetimeRef> rowLives_;
};

}  // namespace bs
