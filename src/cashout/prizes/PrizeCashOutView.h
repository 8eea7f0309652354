#pragma once

#include <string>
#include <vector>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class BubbleOfPuzzles;
class Button;
class LayoutGroup;
class MessageEntity;
class MyPrizesItem;
class Properties;
class RealPrizesItem;

// The prize wallet's screen ("iPhone12/PrizeCashOutView" on "NormalLayer"): a strip of the
// devices with the wallet's progress towards each, the prize wheel, the prize bubbles and one
// device order per item of the prize currency. The strip and the rows are rebuilt at every show,
// refreshed by "DataMessage_CashChange" and "DataMessage_UpdateCashOutItemInfo" for this
// currency, and dropped when the screen hides.
//
// Arguments: std::string currencyName. Stable names: "PrizeCloseButton"; the rows are the
// children of "PrizeItems" (each with its "RequestButton"), the strip's cards the children of
// "MyPrizes"; the wheel's area "PrizeSpin", the bubbles' area "PrizeBubbleArea"; "StopPanel"
// covers the screen while the wheel spins.
class PrizeCashOutView : public UIBaseView {
 public:
  // Width the content is laid out for; it is scaled to the width of the screen.
  static constexpr float kDesignWidth = 720;

  std::string currencyName;
  double cashAmount = 0;
  std::vector<CashOutItemInfo> cashOutItemInfos;
  Node* viewContent = nullptr;
  std::string myPrizesItemPrefab{"Prefabs/iPhone12/MyPrizesItem"};
  LayoutGroup* myPrizesItemParent = nullptr;
  std::string realPrizesItemPrefab{"Prefabs/iPhone12/RealPrizesItem"};
  LayoutGroup* realPrizesItemParent = nullptr;
  // The bubble area keeps its own bubble template; these two are not used by the screen.
  std::string bubbleItemPrefab;
  Node* bubbleItemParent = nullptr;
  // In order-list order; an entry may outlive its object until the next Init.
  std::vector<MyPrizesItem*> myPrizesItems;
  std::vector<RealPrizesItem*> realPrizesItems;
  BubbleOfPuzzles* bubbleOfPuzzles = nullptr;
  Button* closeBtn = nullptr;
  Node* stopPanel = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // Scales the content uniformly to the width of the view's parent area.
  void InitViewScale();
  // One strip card and one row per order of the currency, the strip scrolled back to its start.
  void Init();
  // [currency]: for this screen's currency, re-reads the balance and refills every card and row.
  void RefreshWalletAmount(const MessageEntity* msgEntity);
  // [currency, index]: for this screen's currency, refills card and row `index`.
  void UpdateCashOutItemInfo(const MessageEntity* msgEntity);
  // The wheel covers the screen against input while it spins.
  void SwitchSlide(bool isTrue);

  // The card or row at `i` while its object exists; nullptr otherwise.
  MyPrizesItem* StripItem(std::size_t i) const;
  RealPrizesItem* Row(std::size_t i) const;

  // Template properties: "viewContent", "myPrizesItemParent", "realPrizesItemParent",
  // "bubbleItemParent", "closeBtn", "stopPanel" (node paths), "myPrizesItemPrefab",
  // "realPrizesItemPrefab", "bubbleItemPrefab" (template paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Clear();
  void RefreshRowLayout();

  NodeRef viewContentRef_, myParentRef_, realParentRef_, bubbleParentRef_, closeRef_, stopRef_;
  std::vector<LifetimeRef> stripLives_, rowLives_;
};

}  // namespace bs
