/*
 * Fills the tabs and rows of one wallet window from the order groups held by DataManager.
 * UI_OnEnable copies the groups, builds a tab for each and clicks the first; a tab's click calls
 * back into RefreshGroupItems, which swaps the rows. Tab number, group number and
 * currentGroupIndex are the same index, and a row's place in diamondCashOutItems is its order's
 * place in the group. A message about a changed order refreshes the copy and refills the one row
 * concerned. OnDisable drops tabs, rows and selection, so the next showing builds from nothing.
 */
#include "cashout/prizes/DiamondCashOutView.h"

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/prizes/DiamondCashOutItem.h"
#include "cashout/prizes/DiamondChooseGameItem.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "framework/MessageEntity.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace bs {

BS_REGISTER_COMPONENT(DiamondCashOutView)

using cashout::DataManager;

void DiamondCashOutView::Configure(Properties& p) {
  p.Get("chooseGameItemPrefab", chooseGameItemPrefab);
  p.Get("cashOutItemPrefab", cashOutItemPrefab);
  p.Get("newbiePanel", newbiePanelRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("newbieCloseBtn", newbieCloseRef_);
  p.Get("chooseGameItemLayoutGroup", tabsRef_);
  p.Get("cashOutItemLayoutGroup", rowsRef_);
}

void DiamondCashOutView::Awake() {
  newbiePanel = newbiePanelRef_.Get();
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  newbieCloseBtn = ScreenSupport::ComponentOf<Button>(newbieCloseRef_);
  chooseGameItemLayoutGroup = ScreenSupport::ComponentOf<LayoutGroup>(tabsRef_);
  cashOutItemLayoutGroup = ScreenSupport::ComponentOf<LayoutGroup>(rowsRef_);
  // Both buttons hide the whole window, so closing the walkthrough closes the order list with it.
  // Life() ties the listeners to this component, which the lambda captures as a raw pointer.
  for (Button* close : {closeBtn, newbieCloseBtn})
    if (close) close->onClick.AddListener([this] { Hide(); }, Life());
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                {this, &DiamondCashOutView::UpdateDiamondCashOutItemInfo});
}

void DiamondCashOutView::OnDestroy() {
  // Must name the same message and method as the registration in Awake, which lasts while the
  // window is hidden.
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                   {this, &DiamondCashOutView::UpdateDiamondCashOutItemInfo});
}

void DiamondCashOutView::OnEnable() {
  if (!isCreate) isCreate = true;
}

void DiamondCashOutView::OnDisable() {
  // The list holds raw pointers, so it is emptied as soon as the nodes are destroyed.
  for (DiamondChooseGameItem* tab : diamondChooseGameItems) tab->node()->Destroy();
  diamondChooseGameItems.clear();
  DestroyRows();
  // Without this reset, the click on tab 0 at the next showing would match the old selection 0,
  // and RefreshGroupItems would return before building a row.
  currentGroupIndex = -1;
}

void DiamondCashOutView::Hide() { node()->SetActive(false); }

void DiamondCashOutView::DestroyRows() {
  for (DiamondCashOutItem* row : diamondCashOutItems) row->node()->Destroy();
  diamondCashOutItems.clear();
}

std::string DiamondCashOutView::TextColor(int group) const {
  const std::vector<std::string>& colors = DataManager::Instance()->DiamondItemTextColors();
  // A group without a colour entry gets an empty name instead of a read past the end: with two
  // colours, group 2 gives "".
  return group >= 0 && group < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(group)]
                                                               : std::string();
}

void DiamondCashOutView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  isNewbie = ScreenSupport::Arg<bool>(obj, 1);
  if (isNewbie) {
    newbieStep = 0;
    if (newbiePanel) newbiePanel->SetActive(true);
    RefreshNewbie();
  } else if (newbiePanel) {
    // The panel keeps its state from an earlier showing, so it is switched off explicitly when
    // there is no walkthrough.
    newbiePanel->SetActive(false);
  }

  diamondItemGroups = DataManager::Instance()->DiamondItemGroups();
  if (chooseGameItemLayoutGroup) {
    for (int i = 0; i < static_cast<int>(diamondItemGroups.size()); ++i) {
      Node* node = Resources::Instantiate(chooseGameItemPrefab, chooseGameItemLayoutGroup->node());
      DiamondChooseGameItem* tab = node ? node->GetComponent<DiamondChooseGameItem>() : nullptr;
      if (!tab) {
        Log::Error("DiamondCashOutView: \"" + chooseGameItemPrefab + "\" gives no game tab");
        if (node) node->Destroy();
        // Stopping at the first failure, not skipping it, keeps a tab's place in
        // diamondChooseGameItems equal to its group number, which RefreshGroupItems relies on.
        break;
      }
      node->SetName("Tab" + std::to_string(i));
      tab->Init(i, [this](int index) { RefreshGroupItems(index); });
      diamondChooseGameItems.push_back(tab);
    }
  }
  // The first selection takes the same path as a press: the callback builds the rows of group 0,
  // then the tab takes its selected look.
  if (!diamondChooseGameItems.empty()) diamondChooseGameItems.front()->Click();
  ScreenSupport::PlayEffect("DL_Btn");
}

void DiamondCashOutView::RefreshNewbie() {
  if (!newbiePanel) return;
  // The panel's direct children are the pages, in child order: with newbieStep 1, child 1 is shown
  // and the others are hidden.
  for (size_t k = 0; k < newbiePanel->childCount(); ++k)
    newbiePanel->child(k)->SetActive(static_cast<int>(k) == newbieStep);
}

void DiamondCashOutView::Update() {
  // Steps run 0, 1, 2: two presses reach kLastNewbieStep, and later ones change nothing here.
  if (!isNewbie || newbieStep >= kLastNewbieStep) return;
  const Input* input = Input::Of(node()->world());
  if (!input || !input->GetPointerDown()) return;
  ++newbieStep;
  RefreshNewbie();
}

void DiamondCashOutView::RefreshGroupItems(int index) {
  if (index == currentGroupIndex) return;
  // At the first selection currentGroupIndex is still -1, so there is no earlier tab to shrink
  // back.
  if (currentGroupIndex >= 0 && currentGroupIndex < static_cast<int>(diamondChooseGameItems.size()))
    diamondChooseGameItems[static_cast<size_t>(currentGroupIndex)]->CloseOutline();
  currentGroupIndex = index;
  DestroyRows();
  if (!cashOutItemLayoutGroup || index < 0 || index >= static_cast<int>(diamondItemGroups.size()))
    return;
  const std::string color = TextColor(index);
  const std::vector<DiamondItemInfo>& group = diamondItemGroups[static_cast<size_t>(index)];
  for (size_t n = 0; n < group.size(); ++n) {
    Node* node = Resources::Instantiate(cashOutItemPrefab, cashOutItemLayoutGroup->node());
    DiamondCashOutItem* row = node ? node->GetComponent<DiamondCashOutItem>() : nullptr;
    if (!row) {
      Log::Error("DiamondCashOutView: \"" + cashOutItemPrefab + "\" gives no order row");
      if (node) node->Destroy();
      return;
    }
    node->SetName("Row" + std::to_string(n));
    row->Init(group[n], color);
    diamondCashOutItems.push_back(row);
  }
  // One layout pass after the loop covers all the new rows.
  cashOutItemLayoutGroup->Rebuild();
}

void DiamondCashOutView::UpdateDiamondCashOutItemInfo(const MessageEntity* msgEntity) {
  const std::string* currency = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  // Other wallets send the same message with [currency, index].
  if (!currency || *currency != currencyName) return;
  const int* group = msgEntity->Arg<int>(1);
  const int* position = msgEntity->Arg<int>(2);
  if (!group || !position) return;
  // The copy is refreshed before the selected group is checked, so a change in another group is
  // already there when its tab is chosen later.
  diamondItemGroups = DataManager::Instance()->DiamondItemGroups();
  if (*group != currentGroupIndex || *group >= static_cast<int>(diamondItemGroups.size())) return;
  const std::vector<DiamondItemInfo>& records = diamondItemGroups[static_cast<size_t>(*group)];
  // The rows date from the last tab selection while the records were just read, so both sizes
  // count: with 3 rows and 5 records, position 3 is dropped.
  if (*position < 0 || *position >= static_cast<int>(diamondCashOutItems.size()) ||
      *position >= static_cast<int>(records.size()))
    return;
  // Refills the existing row instead of rebuilding the list, so the other rows stay as they are.
  diamondCashOutItems[static_cast<size_t>(*position)]->Init(records[static_cast<size_t>(*position)],
                                                            TextColor(*group));
}

}  // namespace bs
