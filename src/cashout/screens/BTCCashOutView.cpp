/*
 * Fills the bitcoin wallet with its balance, order rows and approximate dollar value. Balance and
 * orders are read from DataManager under currencyName, and messages about other currencies are
 * ignored. The dollar line arrives later: UsConversion starts InternalHttpGet, which awaits the
 * price service and passes the answer to ShowPrice, and an unreachable service leads back to
 * UsConversion after a delay. That loop ends once the screen is hidden, and OnEnable starts it
 * afresh.
 */
#include "cashout/screens/BTCCashOutView.h"

#include <utility>

#include "cashout/core/DataManager.h"
#include "cashout/screens/CurrencyBtn.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/net/AwaitAnswer.h"

namespace bs {

BS_REGISTER_COMPONENT(BTCCashOutView)

void BTCCashOutView::Configure(Properties& p) {
  ConfigureList(p);
  p.Get("usdAmountText", usdRef_);
}

void BTCCashOutView::Awake() {
  OrderListView::Awake();
  usdAmountText = ScreenSupport::ComponentOf<Text>(usdRef_);
}

void BTCCashOutView::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation, nothing to price
    return;
  }
  if (bg) {
    // A pop still running from a quick reopen is stopped first, or two tweens would drive the same
    // scale.
    if (pop_) pop_->Kill();
    bg->SetLocalScale(kPopFrom);
    pop_ = DoScale(bg, kPopTo, kPopSeconds);
    pop_->SetEase(Ease::InOutBack);
  }
  UsConversion();
}

bool BTCCashOutView::Showing() const { return node()->activeInHierarchy(); }

void BTCCashOutView::RefreshWalletAmount(const MessageEntity* msgEntity) {
  const std::string* currency = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  // The dollar value depends on the balance, so only a change in this currency goes on to ask for
  // a new price.
  if (!currency || *currency != currencyName) return;
  if (cashAmountText)
    cashAmountText->text = ScreenSupport::Fixed(
        cashout::DataManager::Instance()->GetCashByCurrencyName(currencyName), 8);
  UsConversion();
}

void BTCCashOutView::InitCashOutItems() {
  // The old rows go first; otherwise each call would add a second set below them.
  ClearRows();
  cashOutItemInfos =
      cashout::DataManager::Instance()->GetCashOutItemInfosByCurrencyName(currencyName);
  for (const CashOutItemInfo& info : cashOutItemInfos) CreateRow(info);
  UpdateCashOutItemLayoutGroup();
}

void BTCCashOutView::UpdateCashOutItemInfo(const MessageEntity* msgEntity) {
  if (!msgEntity) return;
  const std::string* currency = msgEntity->Arg<std::string>(0);
  const int* index = msgEntity->Arg<int>(1);
  // A negative index has to be refused before the cast below, which would turn it into a huge row
  // number.
  if (!currency || !index || *currency != currencyName || *index < 0) return;
  CurrencyBtn* row = Row(static_cast<size_t>(*index));
  if (!row) return;
  row->Init(cashout::DataManager::Instance()->GetCashOutItemInfoByCurrencyNameIndex(currencyName,
                                                                                    *index));
  UpdateCashOutItemLayoutGroup();
}

void BTCCashOutView::UsConversion() {
  // Also ends the retry chain: a retry that fires while the screen is hidden asks nothing and
  // schedules nothing.
  if (!Showing()) return;
  world()->scheduler().StartRoutine(
      Life(), InternalHttpGet([this](const PriceAnswer& answer) { ShowPrice(answer); }));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle by the time the awaited answer arrives.
Routine BTCCashOutView::InternalHttpGet(std::function<void(const PriceAnswer&)> callBack) {
  PriceAnswer answer;
  if (PriceService* prices = GetPriceService()) {
    co_await AwaitBitcoinUsd(*prices, answer);
  } else {
    answer.error = "no price service";
  }
  callBack(answer);
}

void BTCCashOutView::ShowPrice(const PriceAnswer& answer) {
  switch (answer.outcome) {
    case PriceAnswer::Outcome::Price: {
      Log::Warning("获取比特币转换成美刀的数值成功");
      cashout::DataManager* data = cashout::DataManager::Instance();
      // The balance times the price of one bitcoin: 0.002 at 60000 is 120 before formatting.
      if (usdAmountText)
        usdAmountText->text =
            "≈" + data->ShowCashText(data->GetCashByCurrencyName(currencyName) * answer.usd, 2, 1) +
            "USD";
      break;
    }
    case PriceAnswer::Outcome::Missing:
      // The service answered without a usable price: asking again would give the same.
      break;
    case PriceAnswer::Outcome::Unreachable:
      // The service has logged why already.
      Log::Warning("获取比特币转换成美刀的数值失败");
      if (usdAmountText) usdAmountText->text = std::string(kNoPrice);
      // One retry pending at a time, however often the balance changed meanwhile.
      if (priceRetry_.Valid()) world()->scheduler().Cancel(priceRetry_);
      priceRetry_ =
          world()->scheduler().Invoke(Life(), kPriceRetrySeconds, [this] { UsConversion(); });
      break;
  }
}

}  // namespace bs
