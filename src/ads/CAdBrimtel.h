#pragma once

#include "ads/CAdBase.h"

namespace bs {

// An adapter for the test screen: adverts are TestAdView's buttons, answered at once.
class CAdBrimtel : public CAdBase {
 public:
  void Init() override;
  void ShowRewardAd(const std::string& scenes, const std::string& position,
                    Reward_Succe_Call success, Reward_Skip_Call skip,
                    Reward_NoAd_Call noAd) override;
  void ShowAdAnyway(const std::string& scenes, const std::string& position,
                    In_Close_Call close) override;
};

}  // namespace bs
