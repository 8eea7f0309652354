#include "cashout/screens/PrizeReceiveView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

BS_REGISTER_COMPONENT(PrizeReceiveView)

using cashout::DataManager;

void PrizeReceiveView::Configure(Properties& p) {
  p.Get("particle", particleRef_);
  p.Get("panel", panelRef_);
  p.Get("getButton", getRef_);
  p.Get("getAdButton", adRef_);
  p.Get("getDoubleButton", doubleBtnRef_);
  p.Get("noThanksButton", noThanksRef_);
  p.Get("coinSprite", coinSprite);
}

void PrizeReceiveView::Awake() {
  particle = particleRef_;
  getButton = ScreenSupport::ComponentOf<Button>(getRef_);
  getAdButton = ScreenSupport::ComponentOf<Button>(adRef_);
  getDoubleButton = ScreenSupport::ComponentOf<Button>(doubleBtnRef_);
  noThanksButton = ScreenSupport::ComponentOf<Button>(noThanksRef_);
  if (getButton) getButton->onClick.AddListener([this] { OnGet(); }, Life());
  if (getAdButton)
    getAdButton->onClick.AddListener(
        [this] {
          if (isCanClick) OnAd("getAdButton", 1);
        },
        Life());
  if (getDoubleButton)
    getDoubleButton->onClick.AddListener([this] { OnAd("getDoubleButton", 2); }, Life());
  if (noThanksButton) noThanksButton->onClick.AddListener([this] { OnNoThanks(); }, Life());

  ScreenSupport::GiveLayerSorting(node(), particle.Get());
}

void PrizeReceiveView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  eventName = ScreenSupport::ArgText(obj, 1);
  callback = ScreenSupport::Arg<WindowDelegate>(obj, 2);
  canShowResult = DataManager::Instance()->GetCanShowResultOfCollect(currencyName, eventName);
}

void PrizeReceiveView::OnEnable() {
  if (!isCreate) {
    isCreate = true;
    return;
  }
  isCanClick = false;
  ScreenSupport::Cancel(noThanksShow_, *this);
  if (!canShowResult.canShow) {
    // The service refused the offer: no popup, and the opener hears that nothing was taken.
    Hide();
    callback.Invoke(false);
    return;
  }
  if (canShowResult.pickCondition == PickCondition::nopop) {
    GetReward(1);
    Hide();
    return;
  }
  ScreenSupport::ShowOffer(*this, canShowResult.pickCondition);
  PlayOpening();
}

void PrizeReceiveView::PlayOpening() {
  Node* panel = panelRef_.Get();
  if (!panel) {
    AnimEvent();
    return;
  }
  panel->SetLocalScale(kOpenFromScale);
  DoScale(panel, 1.0f, kOpenSeconds)->SetEase(Ease::OutBack).OnComplete([this] { AnimEvent(); });
}

void PrizeReceiveView::AnimEvent() { isCanClick = true; }

void PrizeReceiveView::ShowNoThanksBtn() {
  ScreenSupport::RestartDelayedShow(
      noThanksShow_, *this, noThanksButton ? noThanksButton->node() : nullptr, kNoThanksDelay);
}

void PrizeReceiveView::Hide() { node()->SetActive(false); }

void PrizeReceiveView::OnGet() {
  if (!isCanClick) return;
  Hide();
  GetReward(1);
  ScreenSupport::PlayEffect("DL_Btn");
}

void PrizeReceiveView::OnAd(std::string_view position, int count) {
  ScreenSupport::OfferRewardAd(node(), kAdScenes, position, callback,
                               [this, count] { GetReward(count); });
}

void PrizeReceiveView::OnNoThanks() { ScreenSupport::NoThanks(node(), kAdScenes, callback); }

void PrizeReceiveView::GetReward(int count) {
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // One outcome per reward: true once the flight has credited it (openers count it).
  manager->OpenFlyRewardView(currencyName, DataManager::Instance()->P4Pos(), coinSprite,
                             ScreenSupport::CollectOnLanding(canShowResult, count, callback));
}

}  // namespace bs
