/*
 * Passes enabling and disabling on to the ad facade; while isOK is false the request is dropped,
 * not kept for later.
 */
#include "ads/BannerView.h"

#include "ads/CAd.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

void BannerView::OnEnable() {
  CAd& facade = CAd::instance();
  if (facade.isOK) facade.ad->ShowBannerAd("Game", "Bottom");
}

void BannerView::OnDisable() {
  CAd& facade = CAd::instance();
  if (facade.isOK) facade.ad->HideBannerAd("Game", "Bottom");
}

BS_REGISTER_COMPONENT(BannerView)

}  // namespace bs
