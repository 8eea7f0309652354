#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptCommands.h"
#include "platform/engine/EventHandlers.h"

namespace bs {

// The script commands a recorded session is written in: raw input at canvas points, each event
// queued for the next frame without a wait of its own, and frame-exact waits between them.
//   at frame N              waits until N frames have run (fails if more already have)
//   wait frames N           lets N frames run
//   press at X Y            the pointer goes down at canvas point X, Y
//   drag to X Y             the held pointer moves there
//   move to X Y             the pointer moves there without being held (a hover)
//   release at X Y          the pointer comes up there
//   key down NAME           one key event, nothing added (no swipe frames, no typed space)
//   text "UTF-8"            typed text as one event, a JSON string (escapes \" \\ \n \uXXXX)
//   compose CURSOR "UTF-8"  an input method's composition so far
// and the header lines, which must run before the first frame:
//   seed N                  the run's seed (the app reads it before the game starts)
//   now YYYY-MM-DD HH:MM:SS the run's start on the wall clock (likewise)
//   ads interstitial close by-hand|itself  whether interstitials wait for their close button
void AddReplayCommands(ScriptCommands& commands);

// The script's name of a key (`key down NAME`), or nothing for a key the scripts cannot name.
std::optional<std::string_view> ScriptKeyName(Key key);
// A canvas coordinate in the shortest text that reads back to the same float.
std::string ScriptNumber(float value);
// Text as a JSON string literal, UTF-8 kept as it is.
std::string ScriptString(std::string_view utf8);

}  // namespace bs
