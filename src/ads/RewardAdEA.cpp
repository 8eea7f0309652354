/*
 * Selects the once-ever mode without an ending, as in "fly_rv_show_0015", then loads the record.
 */
#include "ads/RewardAdEA.h"

namespace bs {

RewardAdEA::RewardAdEA() : EvenAnalyticBase("fly_rv_show_", "", true, false, false, AdSteps()) {
  Init();
}

}  // namespace bs
