/*
 * Selects the once-ever mode without an ending, as in "fly_game_end_0005", then loads the record.
 */
#include "ads/GamePassEA.h"

namespace bs {

GamePassEA::GamePassEA() : EvenAnalyticBase("fly_game_end_", "", true, false, false, GameSteps()) {
  Init();
}

}  // namespace bs
