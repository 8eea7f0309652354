#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Rewarded videos watched to the end in the player's first 24 hours. Created and loaded at first
// use.
class RewardAd24EA : public EvenAnalyticBase, public SingletonNormal<RewardAd24EA> {
 public:
  RewardAd24EA();
};

}  // namespace bs
