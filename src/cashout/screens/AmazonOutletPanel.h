#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"

namespace bs {

class AmazonOutletInfo;
class AmazonOutletItem;
class Button;
class LayoutGroup;
class MessageEntity;
class Properties;
class Text;

// One outlet product of the panel's template: its name (a key of the language sheet) and icon.
struct ItemType {
  std::string Name;
  SpritePtr Icon;
};

// The Amazon outlet ("PP_AM/AmazonOutletPanel" on "NormalLayer"): the Amazon balance, the sale's
// countdown to the end of the week, the delivery address and one row per outlet item. A row's
// buy button opens the address form, whose answer submits the purchase; the row then waits
// through its stages and finally pays the amount back. The banner ad is hidden while the panel
// shows.
//
// Stable names: "OutletTimeLeftText", "OutletAddressButton", "OutletCloseButton"; row n is child
// n of "OutletItems", with its "BuyButton" and "ClaimButton".
class AmazonOutletPanel : public UIBaseView {
 public:
  static constexpr std::string_view kBannerPlacement = "AmazonOutlet";
  static constexpr double kLoadingSeconds = 2.0;

  // The shared outlet record, created on first use.
  static AmazonOutletInfo& Am_Info();
  // The outlet's operations, each followed by "RefreshItemAmazonOutsUI".
  static void AddAdCount(int count);
  static void ReduceTwoStageTime(int hours);
  static void ReduceThreeStageTime(int days);
  // The stored delivery address ("Address"); "" when none was entered.
  static std::string Address();
  static void SetAddress(std::string_view address);

  Node* Loading = nullptr;
  std::string ItemPre{"Prefabs/PP_AM/AmazonOutletItem"};
  LayoutGroup* Content = nullptr;
  Text* AmountText = nullptr;
  Text* TimeLeftText = nullptr;
  Text* AddressText = nullptr;
  Button* CloseBtn = nullptr;
  Button* AddressBtn = nullptr;
  std::vector<ItemType> ItemName;
  bool _isSendReview = false;
  std::vector<AmazonOutletItem*> _itemAmazonOuts;
  int64_t _timeValue = 0;  // seconds left in the sale

  // The address form's answer for item `index` (-1: the address only). A purchase waits
  // kLoadingSeconds behind the busy overlay, then is submitted; the item moves to its pending
  // stage once the service has taken it.
  void SaveEvent(std::string_view email, std::string_view address, int index);
  void RefreshWalletAmount(const MessageEntity* msgEntity);
  void RefreshItemAmazonOutsUI(const MessageEntity* msgEntity = nullptr);
  void CountDown();
  // The stage handler of row `i`: 1 opens the address form for it, 2 to 5 move it on by one.
  void ItemStage(int i, int code);

  // Row `i` while its object exists.
  AmazonOutletItem* Row(std::size_t i) const;
  // "Time left: 05 Day 07:08:09" for that many seconds.
  static std::string TimeLeftLine(int64_t seconds);

  // Template properties: "loading", "content", "amountText", "timeLeftText", "addressText",
  // "closeBtn", "addressBtn" (node paths), "itemPre" (template path), "itemNames" and
  // "itemIcons" (lists, one entry per outlet item).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowRows();

  NodeRef loadingRef_, contentRef_, amountRef_, timeLeftRef_, addressRef_, closeRef_, addressBtnRef_;
  std::vector<LifetimeRef> rowLives_;
  std::shared_ptr<Sequence> countDown_;
  bool bannerHidden_ = false;
};

}  // namespace bs
