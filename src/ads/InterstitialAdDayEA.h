#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Interstitials shown, per day. Created and loaded at first use.
class InterstitialAdDayEA : public EvenAnalyticBase, public SingletonNormal<InterstitialAdDayEA> {
 public:
  InterstitialAdDayEA();
};

}  // namespace bs
