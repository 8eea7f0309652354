#pragma once

#include <string>
#include <vector>

#include "cashout/core/CollectingDebrisItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class CollectingDebrisItem;
class Image;
class MessageEntity;
class Properties;
class Text;

// The puzzle screen ("Diamond/CollectingDebrisView" on "NormalLayer", no arguments): one page of
// item rows per group of the tuning table, side by side, and a button per group above them
// that slides its page in. A row's claim button opens the buy panel for its item: a piece for a
// rewarded video or for the item's diamond price, confirmed by the reward panel for
// kRewardPanelSeconds.
//
// The screen is built at its first showing and kept; rows change only through
// "DataMessage_UpdateCollectingDebrisItemInfo". Stable names: the group buttons are the
// children of "PuzzleGroups" ("PuzzleGroup0", ...), the rows of group g the children of
// "PuzzleItems" + g ("PuzzleItem0", ...); "AdBuyButton", "DiamondBuyButton",
// "PuzzleBuyCloseButton" on the buy panel ("PuzzleBuyPanel"), "PuzzleRewardPanel",
// "PuzzleCloseButton".
class CollectingDebrisView : public UIBaseView {
 public:
  static constexpr double kSwitchSeconds = 0.3;
  static constexpr float kSelectedScale = 1.2f;
  static constexpr double kRewardPanelSeconds = 2;

  // Width of one page: the width of the area that shows the pages.
  float canvasWidth = 0;
  std::string switchBtnPrefab, pagePrefab, itemPrefab;
  Node* switchBtnsParent = nullptr;
  Node* pagesParent = nullptr;
  // Child 0 of a group button is its selection mark.
  std::vector<Node*> switchBtns;
  std::vector<Node*> pages;
  std::vector<std::vector<CollectingDebrisItem*>> collectingDebrisItems;
  int currentGroupIndex = 0;
  Image* skinBg = nullptr;
  Button* closeBtn = nullptr;
  Node* buyPanel = nullptr;
  Image* buyPanelCard = nullptr;
  Button* diamondBuyBtn = nullptr;
  Button* adBuyBtn = nullptr;
  int buyIndex = 0;
  Node* rewardPanel = nullptr;
  Image* rewardCard = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // A group button, page and rows per group; group 0 shown.
  void InitGroups();
  // Shows group btnIndex; the shown one changes nothing.
  void SwitchBtnEvent(int btnIndex);
  void SwitchTwoGroups(int oldIndex, int newIndex);
  void RefreshBg();
  // The buy panel for row `index` of the shown group.
  void OpenBuyPanel(int index);
  // "DataMessage_UpdateCollectingDebrisItemInfo" with [g, n]: row n of group g again.
  void UpdateCollectingDebrisItemInfo(const MessageEntity* msgEntity);

  // Template properties: "switchBtnPrefab", "pagePrefab", "itemPrefab" (template paths); node
  // paths "switchBtnsParent", "pagesParent", "skinBg", "closeBtn", "buyPanel", "buyPanelCard",
  // "diamondBuyBtn", "adBuyBtn", "rewardPanel", "rewardCard", and "buyCloseBtn" (the buy panel's
  // own close button) and "diamondCostText" (the diamond button's price).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The record at buyIndex of the shown group; nullptr when there is none.
  const CollectingDebrisItemInfo* BuyRecord() const;
  void PieceTaken();

  NodeRef switchParentRef_, pagesParentRef_, skinBgRef_, closeRef_, buyPanelRef_, buyCardRef_,
      diamondBuyRef_, adBuyRef_, rewardPanelRef_, rewardCardRef_, buyCloseRef_, costTextRef_;
  Text* costText_ = nullptr;
  Vec3Tween slide_;
  std::vector<Vec3Tween> scales_;
};

}  // namespace bs
