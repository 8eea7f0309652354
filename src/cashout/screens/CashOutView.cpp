#include "cashout/screens/CashOutView.h"

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/CurrencyBtn.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutView)

void CashOutView::Awake() {
  OrderListView::Awake();
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_DestorySpecialCashOutItem,
                                {this, &CashOutView::DestorySpecialCashOutItem});
}

void CashOutView::OnDestroy() {
  OrderListView::OnDestroy();
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_DestorySpecialCashOutItem,
                                   {this, &CashOutView::DestorySpecialCashOutItem});
}

void CashOutView::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation
    return;
  }
  if (!bg) return;
  if (unfold_) unfold_->Kill();
  bg->SetLocalScale({1, 0, 1});
  unfold_ = DoScale(bg, 1.0f, kUnfoldSeconds);
  unfold_->SetEase(Ease::InOutBack);
}

void CashOutView::RefreshWalletAmount(const MessageEntity* msgEntity) {
  const std::string* currency = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  if (!currency || *currency != currencyName || !cashAmountText) return;
  cashAmountText->text =
      ScreenSupport::Cash(cashout::DataManager::Instance()->GetCashByCurrencyName(currencyName));
}

void CashOutView::InitCashOutItems() {
  ClearRows();
  cashout::DataManager* data = cashout::DataManager::Instance();
  cashOutItemInfos = data->GetCashOutItemInfosByCurrencyName(currencyName);
  const bool payPal = currencyName == cashout::DataManager::P1Name;
  // The PayPal list ends with the special order, which is never a regular row.
  const size_t regular =
      payPal && !cashOutItemInfos.empty() ? cashOutItemInfos.size() - 1 : cashOutItemInfos.size();
  for (size_t i = 0; i < regular && i < static_cast<size_t>(kMaxRows); ++i)
    CreateRow(cashOutItemInfos[i]);
  if (payPal && data->IsSpecialPayPalItem() && !cashOutItemInfos.empty())
    if (CurrencyBtn* special = CreateRow(cashOutItemInfos.back()))
      special->node()->SetAsFirstSibling();
  UpdateCashOutItemLayoutGroup();
}

void CashOutView::UpdateCashOutItemInfo(const MessageEntity* msgEntity) {
  if (!msgEntity) return;
  const std::string* currency = msgEntity->Arg<std::string>(0);
  const int* index = msgEntity->Arg<int>(1);
  if (!currency || !index || *currency != currencyName) return;
  // Rows are found by their order's index, not their place in the list: the special order's
  // row comes after at most four regular rows whatever its index in the order list.
  for (size_t i = 0; i < currencyBtns.size(); ++i) {
    CurrencyBtn* row = Row(i);
    if (!row || row->cashOutItemInfo.index != *index) continue;
    row->Init(cashout::DataManager::Instance()->GetCashOutItemInfoByCurrencyNameIndex(currencyName,
                                                                                      *index));
    UpdateCashOutItemLayoutGroup();
    return;
  }
}

void CashOutView::DestorySpecialCashOutItem(const MessageEntity*) {
  if (currencyName != cashout::DataManager::P1Name || currencyBtns.empty()) return;
  CurrencyBtn* last = Row(currencyBtns.size() - 1);
  // The message repeats at every later check of an expired special order; only a special row
  // goes, never a regular one.
  if (!last || last->cashOutItemInfo.itemName != cashout::DataManager::SpecialItemName) return;
  last->node()->Destroy();
  ForgetLastRow();
  UpdateCashOutItemLayoutGroup();
}

}  // namespace bs
