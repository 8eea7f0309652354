/*
 * Selects the once-per-day mode, as in "fly_int_show_0015_day", then loads the record.
 */
#include "ads/InterstitialAdDayEA.h"

namespace bs {

InterstitialAdDayEA::InterstitialAdDayEA()
    : EvenAnalyticBase("fly_int_show_", "_day", false, true, false, AdSteps()) {
  Init();
}

}  // namespace bs
