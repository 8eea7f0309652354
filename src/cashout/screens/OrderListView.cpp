/*
 * Manages the life of the order rows that wallet screens share. UI_OnEnable sets the currency,
 * then has the subclass write the balance and build its rows through CreateRow. OnDisable destroys
 * the row nodes but leaves their entries behind, so entries are to be read through Row, which
 * checks that the object still exists. currencyBtns and rowLives_ run in parallel and must grow
 * and shrink together.
 */
#include "cashout/screens/OrderListView.h"

#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/CurrencyBtn.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

namespace bs {

void OrderListView::ConfigureList(Properties& p) {
  p.Get("bg", bgRef_);
  p.Get("cashOutItemParent", parentRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("cashAmountText", cashAmountRef_);
  p.Get("cashOutItemPrefab", cashOutItemPrefab);
}

void OrderListView::Awake() {
  bg = bgRef_.Get();
  cashOutItemParent = parentRef_.Get();
  if (cashOutItemParent) verticalLayoutGroup = cashOutItemParent->GetComponent<LayoutGroup>();
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  cashAmountText = ScreenSupport::ComponentOf<Text>(cashAmountRef_);
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_CashChange,
                                {this, &OrderListView::RefreshWalletAmount});
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                {this, &OrderListView::UpdateCashOutItemInfo});
}

void OrderListView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_CashChange,
                                   {this, &OrderListView::RefreshWalletAmount});
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                   {this, &OrderListView::UpdateCashOutItemInfo});
}

void OrderListView::OnDisable() {
  if (!cashOutItemParent) return;
  // Walks the live child list, so it relies on Destroy not removing a node at once; Row's
  // IsDestroying check covers the time in between.
  for (const auto& row : cashOutItemParent->children()) row->Destroy();
}

void OrderListView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  // Wrapping the currency in a message lets the first balance take the same path as later changes.
  // currencyName has to be set by then, as the refresh compares the message with it.
  const MessageEntity own = MessageEntity::Of(currencyName);
  RefreshWalletAmount(&own);
  InitCashOutItems();
  ScreenSupport::PlayEffect("DL_Btn");
}

// Only forgets the entries; the nodes were destroyed when the screen was hidden.
void OrderListView::ClearRows() {
  currencyBtns.clear();
  rowLives_.clear();
}

CurrencyBtn* OrderListView::CreateRow(const CashOutItemInfo& info) {
  if (!cashOutItemParent) return nullptr;
  Node* row = Resources::Instantiate(cashOutItemPrefab, cashOutItemParent);
  CurrencyBtn* btn = row ? row->GetComponent<CurrencyBtn>() : nullptr;
  if (!btn) {
    Log::Error(std::string(owner_) + ": \"" + cashOutItemPrefab + "\" gives no CurrencyBtn row");
    // A template that loads without a CurrencyBtn would otherwise leave a stray node in the list.
    if (row) row->Destroy();
    return nullptr;
  }
  btn->cashOutItemHeight = cashOutItemHeight;
  currencyBtns.push_back(btn);
  rowLives_.push_back(btn->Life());
  // Runs last, so the heights and both list entries are already in place and Row can find the new
  // row during Init.
  btn->Init(info);
  return btn;
}

// Pops both lists to keep them aligned, and does nothing when they are empty. The node itself is
// not destroyed here.
void OrderListView::ForgetLastRow() {
  if (currencyBtns.empty()) return;
  currencyBtns.pop_back();
  rowLives_.pop_back();
}

CurrencyBtn* OrderListView::Row(size_t i) const {
  // Liveness is tested before the pointer is touched, because it may refer to a row that is gone.
  // An index past the end gives nullptr as well.
  if (i >= currencyBtns.size() || !rowLives_[i].Alive()) return nullptr;
  CurrencyBtn* row = currencyBtns[i];
  return row->node()->IsDestroying() ? nullptr : row;
}

void OrderListView::UpdateCashOutItemLayoutGroup() {
  if (verticalLayoutGroup) verticalLayoutGroup->Rebuild();
}

}  // namespace bs
