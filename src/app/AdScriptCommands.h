#pragma once

#include "app/ScriptCommands.h"

namespace bs {

// Script commands over the built-in ad simulator, for runs with nobody to watch the adverts:
//   ads reward|skip|noad|fail [COUNT]  how the next COUNT (default 1) rewarded requests end;
//                                      unscripted requests follow the fill rate and, when they
//                                      find a video, pay after its full length
//   ads interstitial ready|none        whether interstitials are there from now on
// A run whose ad SDK is not the simulator fails the line.
void AddAdCommands(ScriptCommands& commands);

}  // namespace bs
