#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace bs {

class AppServices;
class GameHost;

// The composition root: reads the options, installs the store, the clock and the log, loads the
// start scene and hands the game to the headless or the desktop loop. Returns the exit code.
int RunApp(const std::vector<std::string>& args);

// What runs the game once it has started: a loop over the host, returning the exit code.
using GameLoop = std::function<int(GameHost& host, AppServices& services)>;
// The start-up every run of the game shares, whoever drives it: the SQLite store in the data
// directory, the speakers (windowed runs), the clock (headless: moving with game time only, from
// --now or the machine's time), the services, the scene and, on the game scene, the service
// layer's start-up; then `loop`. Returns the loop's code, or kExitStartFailed (with the reason on
// stderr, after `program`) when the scene cannot be loaded.
int RunGame(const AppOptions& options, const char* program, const GameLoop& loop);

}  // namespace bs
