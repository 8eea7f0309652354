/*
 * Plays a flight of reward icons into a copy of a wallet button and reports when it is over.
 * UI_OnEnable prepares the matching copy, and OnEnable starts Fly. Each icon then passes through
 * IconBurstDone and IconArrived, which share the counters that Fly resets. The last arrival
 * invokes the callback and schedules the close, while balance messages refresh the copy's text
 * through RefreshWalletAmount.
 */
#include "cashout/screens/FlyAwardView.h"

#include <cmath>
#include <numbers>

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/GameContext.h"
#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(FlyAwardView)

using cashout::DataManager;

namespace {

// The copies in `wallet`, by currency.
constexpr std::string_view kWalletOrder[] = {DataManager::P1Name, DataManager::P2Name,
                                             DataManager::P3Name, DataManager::P4Name,
                                             DataManager::P5Name};

// The result indexes both kWalletOrder and the wallet list, so the two must keep the same order.
// An unknown currency gives -1, and the flight then runs without a copy.
int WalletIndex(std::string_view currency) {
  for (int i = 0; i < 5; ++i)
    if (kWalletOrder[i] == currency) return i;
  return -1;
}

Text* CopyText(const NodeRef& copy) {
  Node* node = copy.Get();
  return node && node->childCount() > 0 ? node->child(0)->GetComponent<Text>() : nullptr;
}

// The extra frame leaves the copy on screen after the callback, long enough for a balance credited
// there to be seen.
Routine CloseNextFrame(Node* view) {
  co_await NextFrame();
  view->SetActive(false);
}

}  // namespace

void FlyAwardView::Configure(Properties& p) {
  ScreenSupport::NodeList(p, "wallet", wallet);
  // An empty list is accepted and simply shows no copy; any other size would break the mapping
  // from currency to index.
  if (!wallet.empty() && wallet.size() != 5) p.Fail("wallet", "needs the five wallet copies");
  ScreenSupport::NodeList(p, "icons", iconNodes_);
}

void FlyAwardView::Awake() {
  icons.clear();
  // Nodes without an Image are left out, so icons.size() is exactly the number of arrivals to wait
  // for.
  for (const NodeRef& ref : iconNodes_)
    if (Node* n = ref.Get())
      if (Image* image = n->GetComponent<Image>()) icons.push_back(image);
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_CashChange,
                                {this, &FlyAwardView::RefreshWalletAmount});
}

void FlyAwardView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_CashChange,
                                   {this, &FlyAwardView::RefreshWalletAmount});
}

void FlyAwardView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  targetPos = ScreenSupport::Arg<Vec3>(obj, 1);
  sprite = ScreenSupport::Arg<SpritePtr>(obj, 2);
  callback = ScreenSupport::Arg<WindowDelegate>(obj, 3);
  // The last show may have been for another currency, so all copies go dark before one is chosen.
  for (const NodeRef& copy : wallet)
    if (Node* n = copy.Get()) n->SetActive(false);

  const int index = WalletIndex(currencyName);
  if (index >= 0 && static_cast<size_t>(index) < wallet.size()) {
    Node* copy = wallet[static_cast<size_t>(index)].Get();
    if (copy) {
      // Only the first two currencies get their picture replaced; the others, or a picture that
      // fails to load, keep the template's sprite.
      const char* picture = index == 0 ? "P1/Btn" : index == 1 ? "P2/Btn" : nullptr;
      if (picture)
        if (Image* image = copy->GetComponent<Image>())
          if (SpritePtr s = ScreenSupport::Img(picture)) image->sprite = s;
      if (Text* text = CopyText(wallet[static_cast<size_t>(index)]))
        text->text = ScreenSupport::WalletAmount(
            currencyName, DataManager::Instance()->GetCashByCurrencyName(currencyName));
      copy->SetLocalPosition(targetPos);
      copy->SetActive(true);
    }
  }
  ScreenSupport::PlayEffect("spcialCoinShow");
}

void FlyAwardView::OnEnable() {
  // As the first activation only sets the flag, no icons fly and nothing is reported on it.
  if (!isCreate) {
    isCreate = true;
    return;
  }
  Fly();
}

void FlyAwardView::Fly() {
  burstsDone_ = 0;
  arrived_ = 0;
  reported_ = false;
  if (icons.empty()) {
    // Nothing to fly: the reward is still handed over.
    reported_ = true;
    callback.Invoke(true);
    LaterClose();
    return;
  }
  Random& random = GameContext::RandomOrFresh();
  for (Image* icon : icons) {
    icon->sprite = sprite;
    // Must follow the sprite assignment, since the native size is taken from the sprite.
    icon->SetNativeSize();
    Node* n = icon->node();
    n->SetLocalPosition(Vec3{});
    n->SetActive(true);
    // A random point in the unit circle scaled by 500: (0.6, -0.5) becomes (300, -250).
    const Vec2 point = random.InsideUnitCircle();
    DoLocalMove(n, Vec3{point.x * kBurstRadius, point.y * kBurstRadius, 0}, kBurstSeconds)
        ->OnComplete([this, icon] { IconBurstDone(icon); });
  }
}

void FlyAwardView::IconBurstDone(Image* icon) {
  // Staggers the icons in the order their bursts end: the first waits 0.2 s, the second 0.25 s,
  // the third 0.3 s. The increment comes after the value is used, so the first icon gets no extra
  // step.
  const double delay = kFirstFlyDelay + kFlyDelayStep * burstsDone_++;
  DoLocalMove(icon->node(), targetPos, kFlySeconds)
      ->SetEase(Ease::InBack)
      .SetDelay(delay)
      .OnComplete([this, icon] { IconArrived(icon); });
}

void FlyAwardView::IconArrived(Image* icon) {
  icon->node()->SetActive(false);
  // With five icons the first four arrivals stop here and the fifth goes on to report.
  if (++arrived_ < static_cast<int>(icons.size()) || reported_) return;
  // Set before the callback runs, so nothing reached from it can cause a second report.
  reported_ = true;
  callback.Invoke(true);
  LaterClose();
}

void FlyAwardView::LaterClose() {
  world()->scheduler().StartRoutine(Life(), CloseNextFrame(node()));
}

void FlyAwardView::RefreshWalletAmount(const MessageEntity* msgEntity) {
  const std::string* named = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  if (!named) return;
  const int index = WalletIndex(*named);
  // BTC copies are left alone: the view only ever shows the balance of its own currency.
  if (index < 0 || index > 3 || static_cast<size_t>(index) >= wallet.size()) return;
  Text* text = CopyText(wallet[static_cast<size_t>(index)]);
  if (!text) return;
  const double balance = DataManager::Instance()->GetCashByCurrencyName(currencyName);
  // The first two wallets use the cash format, the next two plain numbers with two decimals.
  text->text = index <= 1 ? ScreenSupport::Cash(balance) : ScreenSupport::Fixed(balance, 2);
}

}  // namespace bs
