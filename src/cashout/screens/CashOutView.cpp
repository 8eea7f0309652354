#include "cashout/screens/CashOutView.h"

#include "cashout/core/DataManager.h"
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

BS_REGISTER_COMPONENT(CashOutView)

void CashOutView::Configure(Properties& p) {
  p.Get("bg", bgRef_);
  p.Get("cashOutItemParent", parentRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("cashAmountText", cashAmountRef_);
  p.Get("cashOutItemPrefab", cashOutItemPrefab);
}

void CashOutView::Awake() {
  bg = bgRef_.Get();
  cashOutItemParent = parentRef_.Get();
  if (cashOutItemParent) verticalLayoutGroup = cashOutItemParent->GetComponent<LayoutGroup>();
  if (Node* n = closeRef_.Get()) closeBtn = n->GetComponent<Button>();
  if (Node* n = cashAmountRef_.Get()) cashAmountText = n->GetComponent<Text>();
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  // Kept while hidden: the cached balance and records must be current on the next show.
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_CashChange,
                                {this, &CashOutView::RefreshWalletAmount});
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                {this, &CashOutView::UpdateCashOutItemInfo});
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_DestorySpecialCashOutItem,
                                {this, &CashOutView::DestorySpecialCashOutItem});
}

void CashOutView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_CashChange,
                                   {this, &CashOutView::RefreshWalletAmount});
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                   {this, &CashOutView::UpdateCashOutItemInfo});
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

void CashOutView::OnDisable() {
  if (!cashOutItemParent) return;
  for (const auto& row : cashOutItemParent->children()) row->Destroy();
}

void CashOutView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  const MessageEntity own = MessageEntity::Of(currencyName);
  RefreshWalletAmount(&own);
  InitCashOutItems();
  ScreenSupport::PlayEffect("DL_Btn");
}

void CashOutView::RefreshWalletAmount(const MessageEntity* msgEntity) {
  const std::string* currency = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  if (!currency || *currency != currencyName || !cashAmountText) return;
  cashAmountText->text =
      ScreenSupport::Cash(cashout::DataManager::Instance()->GetCashByCurrencyName(currencyName));
}

CurrencyBtn* CashOutView::CreateRow(const CashOutItemInfo& info) {
  if (!cashOutItemParent) return nullptr;
  Node* row = Resources::Instantiate(cashOutItemPrefab, cashOutItemParent);
  CurrencyBtn* btn = row ? row->GetComponent<CurrencyBtn>() : nullptr;
  if (!btn) {
    Log::Error("CashOutView: \"" + cashOutItemPrefab + "\" gives no CurrencyBtn row");
    if (row) row->Destroy();
    return nullptr;
  }
  btn->cashOutItemHeight = cashOutItemHeight;
  currencyBtns.push_back(btn);
  rowLives_.push_back(btn->Life());
  btn->Init(info);
  return btn;
}

void CashOutView::InitCashOutItems() {
  currencyBtns.clear();
  rowLives_.clear();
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

CurrencyBtn* CashOutView::Row(size_t i) const {
  if (i >= currencyBtns.size() || !rowLives_[i].Alive()) return nullptr;
  CurrencyBtn* row = currencyBtns[i];
  return row->node()->IsDestroying() ? nullptr : row;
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
  currencyBtns.pop_back();
  rowLives_.pop_back();
  UpdateCashOutItemLayoutGroup();
}

void CashOutView::UpdateCashOutItemLayoutGroup() {
  if (verticalLayoutGroup) verticalLayoutGroup->Rebuild();
}

}  // namespace bs
