#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Interstitials shown, ever. Created and loaded at first use.
class InterstitialAdEA : public EvenAnalyticBase, public SingletonNormal<InterstitialAdEA> {
 public:
  InterstitialAdEA();
};

}  // namespace bs
