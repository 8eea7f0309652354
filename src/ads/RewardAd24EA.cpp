/*
 * Selects the first-24-hours mode, as in "fly_rv_show_0015_in24hours", then loads the record.
 */
#include "ads/RewardAd24EA.h"

namespace bs {

RewardAd24EA::RewardAd24EA()
    : EvenAnalyticBase("fly_rv_show_", "_in24hours", false, false, true, AdSteps()) {
  Init();
}

}  // namespace bs
