#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Rewarded videos watched to the end, ever. Created and loaded at first use.
class RewardAdEA : public EvenAnalyticBase, public SingletonNormal<RewardAdEA> {
 public:
  RewardAdEA();
};

}  // namespace bs
