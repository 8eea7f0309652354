#pragma once

#include <string>
#include <vector>

#include "cashout/core/DiamondItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class DiamondCashOutItem;
class DiamondChooseGameItem;
class LayoutGroup;
class MessageEntity;
class Properties;

// The Diamond wallet's screen ("Diamond/DiamondCashOutView" on "NormalLayer"): one tab per game
// (a diamond group) and the selected game's orders, rebuilt at every showing; on the first visit
// after the Diamond hint, a three-page walkthrough over it (a press anywhere turns the page, the
// last one stays until a close button).
//
// Arguments, in order: std::string currencyName ("Diamond"), bool whether the hint was showing.
class DiamondCashOutView : public UIBaseView {
 public:
  static constexpr int kLastNewbieStep = 2;

  std::string currencyName;
  std::string chooseGameItemPrefab{"Prefabs/Diamond/DiamondChooseGameItem"};
  std::string cashOutItemPrefab{"Prefabs/Diamond/DiamondCashOutItem"};
  std::vector<std::vector<DiamondItemInfo>> diamondItemGroups;
  int currentGroupIndex = -1;
  std::vector<DiamondChooseGameItem*> diamondChooseGameItems;
  std::vector<DiamondCashOutItem*> diamondCashOutItems;
  bool isNewbie = false;
  int newbieStep = 0;
  Node* newbiePanel = nullptr;
  Button* closeBtn = nullptr;
  Button* newbieCloseBtn = nullptr;
  LayoutGroup* chooseGameItemLayoutGroup = nullptr;
  LayoutGroup* cashOutItemLayoutGroup = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // Selects a tab: its group's rows replace the shown ones; the selected tab again does nothing.
  void RefreshGroupItems(int index);
  // Shows only the walkthrough page newbieStep.
  void RefreshNewbie();
  // "DataMessage_UpdateCashOutItemInfo" with ["Diamond", group, position]: the row of the
  // selected group at that position shows the rebuilt order.
  void UpdateDiamondCashOutItemInfo(const MessageEntity* msgEntity);

  // Template properties: "chooseGameItemPrefab", "cashOutItemPrefab" (template paths),
  // "newbiePanel", "closeBtn", "newbieCloseBtn", "chooseGameItemLayoutGroup",
  // "cashOutItemLayoutGroup" (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Turns the walkthrough's page at a press.
  void Update() override;

 private:
  void Hide();
  // The text colour name of a group ("Black" or "White").
  std::string TextColor(int group) const;
  void DestroyRows();

  NodeRef newbiePanelRef_, closeRef_, newbieCloseRef_, tabsRef_, rowsRef_;
};

}  // namespace bs
