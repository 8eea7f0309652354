/*
 * Selects the once-ever mode without an ending, as in "fly_int_show_0015", then loads the record.
 */
#include "ads/InterstitialAdEA.h"

namespace bs {

InterstitialAdEA::InterstitialAdEA()
    : EvenAnalyticBase("fly_int_show_", "", true, false, false, AdSteps()) {
  Init();
}

}  // namespace bs
