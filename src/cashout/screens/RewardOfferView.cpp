/*
 * Holds the steps both reward popups share. ConfigureOffer stores node references, BindOffer turns
 * them into components, ReadArguments fills in the request, and BeginShow decides from
 * canShowResult whether the popup stays open. The concrete view must set canShowResult before
 * BeginShow, and it supplies GetReward, which the nopop path and watched ads both call.
 */
#include "cashout/screens/RewardOfferView.h"

#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

void RewardOfferView::ConfigureOffer(Properties& p) {
  p.Get("particle", particleRef_);
  p.Get("getButton", getRef_);
  p.Get("getAdButton", adRef_);
  p.Get("getDoubleButton", doubleBtnRef_);
  p.Get("noThanksButton", noThanksRef_);
}

void RewardOfferView::BindOffer() {
  particle = particleRef_;
  getButton = ScreenSupport::ComponentOf<Button>(getRef_);
  getAdButton = ScreenSupport::ComponentOf<Button>(adRef_);
  getDoubleButton = ScreenSupport::ComponentOf<Button>(doubleBtnRef_);
  noThanksButton = ScreenSupport::ComponentOf<Button>(noThanksRef_);
  if (noThanksButton) noThanksButton->onClick.AddListener([this] { OnNoThanks(); }, Life());
  ScreenSupport::GiveLayerSorting(node(), particle.Get());
}

void RewardOfferView::ReadArguments(const WindowArgs& obj) {
  // The positions are the contract with whoever opens the window. A missing name becomes an empty
  // string.
  currencyName = ScreenSupport::ArgText(obj, 0);
  eventName = ScreenSupport::ArgText(obj, 1);
  callback = ScreenSupport::Arg<WindowDelegate>(obj, 2);
}

bool RewardOfferView::BeginShow() {
  // A timer left from an earlier show could otherwise bring the no-thanks button up in the middle
  // of this one.
  ScreenSupport::Cancel(noThanksShow_, *this);
  if (!canShowResult.canShow) {
    // The service refused the offer: no popup, and the opener hears that nothing was taken.
    Hide();
    callback.Invoke(false);
    return false;
  }
  if (canShowResult.pickCondition == PickCondition::nopop) {
    GetReward(1);
    Hide();
    return false;
  }
  return true;
}

void RewardOfferView::ShowNoThanksBtn() {
  ScreenSupport::RestartDelayedShow(
      noThanksShow_, *this, noThanksButton ? noThanksButton->node() : nullptr, kNoThanksDelay);
}

void RewardOfferView::Hide() { node()->SetActive(false); }

void RewardOfferView::OnAd(std::string_view position, int count) {
  // The count travels with the callback, so the doubling button's 2 reaches GetReward only after
  // the video was watched.
  ScreenSupport::OfferRewardAd(node(), adScenes_, position, callback,
                               [this, count] { GetReward(count); });
}

void RewardOfferView::OnNoThanks() { ScreenSupport::NoThanks(node(), adScenes_, callback); }

}  // namespace bs
