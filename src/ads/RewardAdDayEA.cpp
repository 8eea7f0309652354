/*
 * Selects the once-per-day mode, as in "fly_rv_show_0015_day", then loads the record.
 */
#include "ads/RewardAdDayEA.h"

namespace bs {

RewardAdDayEA::RewardAdDayEA()
    : EvenAnalyticBase("fly_rv_show_", "_day", false, true, false, AdSteps()) {
  Init();
}

}  // namespace bs
