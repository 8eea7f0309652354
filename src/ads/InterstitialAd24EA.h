#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Interstitials shown in the player's first 24 hours. Created and loaded at first use.
class InterstitialAd24EA : public EvenAnalyticBase, public SingletonNormal<InterstitialAd24EA> {
 public:
  InterstitialAd24EA();
};

}  // namespace bs
