#pragma once

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "app/ScriptRunner.h"

namespace bs {

// The SDL window: 540 x 1170 by default, resizable, the canvas letterboxed; the mouse is the
// finger. The game steps in frames of 1/60 s of game time, paced by the real clock.
//
// With --screenshot the window is offscreen (SDL's offscreen driver, software renderer, set here
// before SDL starts, so no display is needed): frames run back to back until --after seconds of
// game time (and the script, if any) have passed, then the screen is written as a PNG.
// With a script the run ends when the script ends.
int RunDesktop(GameHost& host, const AppOptions& options, ScriptRunner* script);

}  // namespace bs
