#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Rewarded videos watched to the end, per day. Created and loaded at first use.
class RewardAdDayEA : public EvenAnalyticBase, public SingletonNormal<RewardAdDayEA> {
 public:
  RewardAdDayEA();
};

}  // namespace bs
