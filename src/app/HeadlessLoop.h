#pragma once

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "app/ScriptRunner.h"

namespace bs {

// Exit codes of a run, shared by both loops.
enum ExitCode : int {
  kExitOk = 0,
  kExitScriptFailed = 1,  // a script line could not run
  kExitUsage = 2,         // a bad flag or value
  kExitStartFailed = 3,   // the scene, the window or a screenshot could not be made
  kExitSaveRefused = 4,   // a save could not be exported, or a save file was refused
  kExitDataInUse = 5,     // another game is running with the same data directory
};

// No window, no audio: frames of exactly 1/60 s of game time, as fast as the CPU allows. Ends
// when the script ends (and --after has passed, if given); with neither, when interrupted.
// Script screenshots are drawn by a software renderer into memory.
int RunHeadless(GameHost& host, const AppOptions& options, ScriptRunner* script);

}  // namespace bs
