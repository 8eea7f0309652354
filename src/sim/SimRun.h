#pragma once

#include <functional>
#include <string>

#include "sim/SimOptions.h"
#include "sim/SimRecord.h"

namespace bs {

// Exit codes of the simulator (0, 2 and 3 as the game's).
enum SimExit : int {
  kSimOk = 0,
  kSimBotFailed = 1,     // an input of the bot could not run (a fault of the bot)
  kSimUsage = 2,         // a bad flag or value
  kSimStartFailed = 3,   // the game could not start, or the report folder cannot be made
  kSimReportFailed = 4,  // the run went through but part of the report could not be written
};

// What one run leaves for its report.
struct SimResult {
  int exitCode = kSimOk;
  std::string error;
  long frames = 0;
  double wallSeconds = 0;
  std::vector<TimelineRow> timeline;
  std::vector<SimEvent> events;
  int popups = 0;
  int ads = 0;
};

// Plays one run of `options`: the game's own start-up (RunGame, headless, its store in
// OUT/data started afresh), the bot's inputs through the automation script's commands and
// runner, frames of 1/60 s until the simulated hours have passed. `progress` hears the
// simulated seconds now and then. With --write-script the inputs go to that file as they run.
SimResult RunSimulation(const SimOptions& options,
                        const std::function<void(double simulatedSeconds)>& progress);

}  // namespace bs
