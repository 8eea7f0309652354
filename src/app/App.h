#pragma once

#include <string>
#include <vector>

namespace bs {

// The composition root: reads the options, installs the store, the clock and the log, loads the
// start scene and hands the game to the headless or the desktop loop. Returns the exit code.
int RunApp(const std::vector<std::string>& args);

}  // namespace bs
