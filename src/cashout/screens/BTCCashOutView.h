#pragma once

#include <functional>
#include <string_view>

#include "cashout/screens/OrderListView.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"
#include "platform/net/PriceService.h"

namespace bs {

class MessageEntity;
class Properties;
class Text;

// The bitcoin wallet ("BTC/BTCCashOutView" on "NormalLayer"): the balance with eight decimals,
// its value in US dollars from the bitcoin price service, and one CurrencyBtn row for every BTC
// order. The rows are rebuilt on every show, refreshed by "DataMessage_UpdateCashOutItemInfo"
// and dropped when the screen hides. The price is asked on every show and every balance change
// while the screen shows; an unreachable service shows " ≈ 0 USD" and is asked again 4 s later
// while the screen still shows. The service's address is the price service's own (`--price-url`).
//
// Arguments: std::string currencyName ("BTC"). Stable names: "BTCAmountText", "BTCUsdText",
// "BTCCloseButton"; row n is child n of "BTCCashOutItems" (its request button "RequestButton").
class BTCCashOutView : public OrderListView {
 public:
  static constexpr double kPopSeconds = 0.5;
  static constexpr float kPopFrom = 0.5f;
  // The panel is drawn at two thirds of its size on screen: it pops up to one and a half.
  static constexpr float kPopTo = 1.5f;
  static constexpr double kPriceRetrySeconds = 4;
  static constexpr std::string_view kNoPrice = " ≈ 0 USD";

  BTCCashOutView() : OrderListView("BTCCashOutView") {}

  Text* usdAmountText = nullptr;

  // The balance again when argument 0 of the message is this screen's currency, then its price.
  void RefreshWalletAmount(const MessageEntity* msgEntity) override;
  // One row per order of the currency, however many there are.
  void InitCashOutItems() override;
  // [currency, index]: re-reads that order into its row, if the row is showing.
  void UpdateCashOutItemInfo(const MessageEntity* msgEntity) override;
  // The dollar line from the bitcoin price, while the screen shows.
  void UsConversion();
  // Asks the price service and waits in game time for its answer.
  Routine InternalHttpGet(std::function<void(const PriceAnswer&)> callBack);

  // Template properties: "bg", "cashOutItemParent", "closeBtn", "cashAmountText",
  // "usdAmountText" (node paths from this node), "cashOutItemPrefab" (template path).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool Showing() const;
  void ShowPrice(const PriceAnswer& answer);

  NodeRef usdRef_;
  Vec3Tween pop_;
  Scheduler::Handle priceRetry_;
};

}  // namespace bs
