/*
 * Selects the once-per-day mode, as in "fly_game_end_0005_day", then loads the record.
 */
#include "ads/GamePassDayEA.h"

namespace bs {

GamePassDayEA::GamePassDayEA()
    : EvenAnalyticBase("fly_game_end_", "_day", false, true, false, GameSteps()) {
  Init();
}

}  // namespace bs
