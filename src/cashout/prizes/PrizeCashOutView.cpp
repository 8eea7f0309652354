/*
 * Builds two parallel lists, a strip of cards and a column of rows, from the order records of one
 * currency. UI_OnEnable sets the currency and balance before Init reads them to build the items.
 * While they exist, a balance message refills every live item and an order message refills one
 * card and one row. Items are kept as raw pointers beside lifetime references, and StripItem and
 * Row are the checked way to reach them. Clear empties the lists on disable and before a rebuild.
 */
#include "cashout/prizes/PrizeCashOutView.h"

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/prizes/BubbleOfPuzzles.h"
#include "cashout/prizes/MyPrizesItem.h"
#include "cashout/prizes/RealPrizesItem.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace bs {

BS_REGISTER_COMPONENT(PrizeCashOutView)

namespace {

// Instantiates a prefab under the layout group and returns its T component, or null. A missing
// parent is passed over silently; a prefab that lacks the component is logged and its node
// destroyed, so no stray item stays in the list.
template <class T>
T* Build(const std::string& prefab, LayoutGroup* parent) {
  if (!parent) return nullptr;
  Node* item = Resources::Instantiate(prefab, parent->node());
  T* component = item ? item->GetComponent<T>() : nullptr;
  if (!component) {
    Log::Error("PrizeCashOutView: \"" + prefab + "\" gives no item of the prize screen");
    if (item) item->Destroy();
  }
  return component;
}

// Returns item i only if it can still be used. The lifetime is tested before the pointer is
// followed, because the component may already be gone; a node already marked for destruction
// counts as gone too. Needs `lives` to be filled in step with `items`.
template <class T>
T* Alive(const std::vector<T*>& items, const std::vector<LifetimeRef>& lives, std::size_t i) {
  if (i >= items.size() || !lives[i].Alive()) return nullptr;
  return items[i]->node()->IsDestroying() ? nullptr : items[i];
}

}  // namespace

void PrizeCashOutView::Configure(Properties& p) {
  p.Get("viewContent", viewContentRef_);
  p.Get("myPrizesItemParent", myParentRef_);
  p.Get("realPrizesItemParent", realParentRef_);
  p.Get("bubbleItemParent", bubbleParentRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("stopPanel", stopRef_);
  p.Get("myPrizesItemPrefab", myPrizesItemPrefab);
  p.Get("realPrizesItemPrefab", realPrizesItemPrefab);
  p.Get("bubbleItemPrefab", bubbleItemPrefab);
}

void PrizeCashOutView::Awake() {
  viewContent = viewContentRef_.Get();
  myPrizesItemParent = ScreenSupport::ComponentOf<LayoutGroup>(myParentRef_);
  realPrizesItemParent = ScreenSupport::ComponentOf<LayoutGroup>(realParentRef_);
  bubbleItemParent = bubbleParentRef_.Get();
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  stopPanel = stopRef_.Get();
  // The bubble area is a part of this screen's template with its own component.
  bubbleOfPuzzles = node()->GetComponentInChildren<BubbleOfPuzzles>(true);
  // Only hides the window; the cards and rows are dropped in OnDisable.
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  // Kept while hidden, so the balance and the records are current at the next show.
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_CashChange,
                                {this, &PrizeCashOutView::RefreshWalletAmount});
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                {this, &PrizeCashOutView::UpdateCashOutItemInfo});
}

void PrizeCashOutView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_CashChange,
                                   {this, &PrizeCashOutView::RefreshWalletAmount});
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                   {this, &PrizeCashOutView::UpdateCashOutItemInfo});
}

void PrizeCashOutView::OnEnable() {
  if (!isCreate) isCreate = true;  // the build's own enable
}

void PrizeCashOutView::OnDisable() { Clear(); }

void PrizeCashOutView::Clear() {
  // Goes through StripItem and Row, so an item that was destroyed elsewhere is skipped rather than
  // destroyed twice.
  for (std::size_t i = 0; i < myPrizesItems.size(); ++i)
    if (MyPrizesItem* item = StripItem(i)) item->node()->Destroy();
  for (std::size_t i = 0; i < realPrizesItems.size(); ++i)
    if (RealPrizesItem* row = Row(i)) row->node()->Destroy();
  myPrizesItems.clear();
  realPrizesItems.clear();
  // Cleared along with the pointers: entry i of a lifetime list must always belong to item i.
  stripLives_.clear();
  rowLives_.clear();
}

void PrizeCashOutView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  // Recomputed at each showing, so a changed parent size is picked up.
  InitViewScale();
  currencyName = ScreenSupport::ArgText(obj, 0);
  cashAmount = cashout::DataManager::Instance()->GetCashByCurrencyName(currencyName);
  Init();
  ScreenSupport::PlayEffect("DL_Btn");
}

void PrizeCashOutView::InitViewScale() {
  if (!viewContent) return;
  // Falls back to the window's own width when it has no parent. Width alone sets the scale: an
  // area 1.5 times kDesignWidth wide gives 1.5.
  const Node* area = node()->parent() ? node()->parent() : node();
  viewContent->SetLocalScale(area->size().x / kDesignWidth);
}

void PrizeCashOutView::Init() {
  // A show while the last one's cards still exist (hidden without a disable) starts afresh.
  Clear();
  cashOutItemInfos =
      cashout::DataManager::Instance()->GetCashOutItemInfosByCurrencyName(currencyName);
  for (const CashOutItemInfo& info : cashOutItemInfos) {
    // Numbered names, so a script reaches each card and row ("//PrizeItem2/Zero/RequestButton").
    const std::string number = std::to_string(info.index);
    if (MyPrizesItem* item = Build<MyPrizesItem>(myPrizesItemPrefab, myPrizesItemParent)) {
      item->node()->SetName("MyPrize" + number);
      myPrizesItems.push_back(item);
      // Pushed together with the pointer, so both lists keep the same length.
      stripLives_.push_back(item->Life());
      item->Init(info, cashAmount);
    }
    if (RealPrizesItem* row = Build<RealPrizesItem>(realPrizesItemPrefab, realPrizesItemParent)) {
      row->node()->SetName("PrizeItem" + number);
      realPrizesItems.push_back(row);
      rowLives_.push_back(row->Life());
      row->Init(info, cashAmount);
    }
  }
  if (myPrizesItemParent) {
    Node* strip = myPrizesItemParent->node();
    const Vec3 at = strip->localPosition();
    // The strip outlives its cards, so an earlier sideways shift would still be there; only x goes
    // back to 0.
    strip->SetLocalPosition({0, at.y, at.z});
  }
  RefreshRowLayout();
}

MyPrizesItem* PrizeCashOutView::StripItem(std::size_t i) const {
  return Alive(myPrizesItems, stripLives_, i);
}

RealPrizesItem* PrizeCashOutView::Row(std::size_t i) const {
  return Alive(realPrizesItems, rowLives_, i);
}

void PrizeCashOutView::RefreshWalletAmount(const MessageEntity* msgEntity) {
  const std::string* currency = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  // Messages about another currency must not touch the balance shown here.
  if (!currency || *currency != currencyName) return;
  const cashout::DataManager* data = cashout::DataManager::Instance();
  cashAmount = data->GetCashByCurrencyName(currencyName);
  // The records are read again with the balance, so both parts of a card come from the same
  // moment.
  cashOutItemInfos = data->GetCashOutItemInfosByCurrencyName(currencyName);
  for (std::size_t i = 0; i < cashOutItemInfos.size(); ++i) {
    // A record beyond the built items gets null from StripItem or Row and is skipped; no item is
    // created here.
    if (MyPrizesItem* item = StripItem(i)) item->Init(cashOutItemInfos[i], cashAmount);
    if (RealPrizesItem* row = Row(i)) row->Init(cashOutItemInfos[i], cashAmount);
  }
  RefreshRowLayout();
}

void PrizeCashOutView::UpdateCashOutItemInfo(const MessageEntity* msgEntity) {
  if (!msgEntity) return;
  const std::string* currency = msgEntity->Arg<std::string>(0);
  // The index serves both as the record number asked of DataManager and as the place in the item
  // lists.
  const int* index = msgEntity->Arg<int>(1);
  // Diamond updates carry their own currency (and a group as the index): never this screen's.
  if (!currency || !index || *currency != currencyName || *index < 0) return;
  const auto i = static_cast<std::size_t>(*index);
  // Also ends the call after Clear, when both lists are empty.
  if (i >= myPrizesItems.size() || i >= realPrizesItems.size()) return;
  const CashOutItemInfo info =
      cashout::DataManager::Instance()->GetCashOutItemInfoByCurrencyNameIndex(currencyName, *index);
  // Keeps the stored record in step with what the card and row are about to show.
  if (i < cashOutItemInfos.size()) cashOutItemInfos[i] = info;
  if (MyPrizesItem* item = StripItem(i)) item->Init(info, cashAmount);
  if (RealPrizesItem* row = Row(i)) row->Init(info, cashAmount);
  // Needed after a single change too, since a refilled row may have another height and move those
  // below it.
  RefreshRowLayout();
}

void PrizeCashOutView::RefreshRowLayout() {
  // Off and on again: the list lays its rows out anew with the changed heights.
  if (!realPrizesItemParent) return;
  realPrizesItemParent->SetEnabled(false);
  realPrizesItemParent->SetEnabled(true);
}

void PrizeCashOutView::SwitchSlide(bool isTrue) {
  // Shows the panel for true and hides it for false; without a panel in the template the call does
  // nothing.
  if (stopPanel) stopPanel->SetActive(isTrue);
}

}  // namespace bs
