/*
 * Selects the first-24-hours mode, as in "fly_int_show_0015_in24hours", then loads the record.
 */
#include "ads/InterstitialAd24EA.h"

namespace bs {

InterstitialAd24EA::InterstitialAd24EA()
    : EvenAnalyticBase("fly_int_show_", "_in24hours", false, false, true, AdSteps()) {
  Init();
}

}  // namespace bs
