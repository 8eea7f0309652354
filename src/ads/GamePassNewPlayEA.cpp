/*
 * Selects the first-24-hours mode, as in "fly_game_end_0005_in24hours", then loads the record.
 */
#include "ads/GamePassNewPlayEA.h"

namespace bs {

GamePassNewPlayEA::GamePassNewPlayEA()
    : EvenAnalyticBase("fly_game_end_", "_in24hours", false, false, true, GameSteps()) {
  Init();
}

}  // namespace bs
