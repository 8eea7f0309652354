/*
 * Stands in for a real ad source by handing each request's callbacks to the test screen's buttons.
 */
#include "ads/CAdBrimtel.h"

#include <utility>

#include "ads/TestAdView.h"

namespace bs {

void CAdBrimtel::Init() {
  CAdBase::Init();
  Log("test adapter: adverts come from the test screen");
}

void CAdBrimtel::ShowRewardAd(const std::string& scenes, const std::string& position,
                              Reward_Succe_Call success, Reward_Skip_Call skip,
                              Reward_NoAd_Call noAd) {
  // The base gets copies, because the originals are still needed for the test screen.
  CAdBase::ShowRewardAd(scenes, position, success, skip, noAd);
  // Reported at once so that the overlay the base has just opened is closed before the test
  // screen's buttons are offered.
  RewardAdShowSucce();
  if (TestAdView::Instance)
    TestAdView::Instance->ShowReward(std::move(success), std::move(skip), std::move(noAd));
}

void CAdBrimtel::ShowAdAnyway(const std::string& scenes, const std::string& position,
                              In_Close_Call close) {
  CAdBase::ShowAdAnyway(scenes, position, close);
  if (TestAdView::Instance) TestAdView::Instance->ShowInter(std::move(close));
}

}  // namespace bs
