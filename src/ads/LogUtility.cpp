/*
 * Forwards text to the game's log at info or error level; the shared instance holds no state.
 */
#include "ads/LogUtility.h"

#include "platform/engine/Log.h"

namespace bs {

LogUtility LogUtility::instance;

void LogUtility::Log(std::string_view text) { bs::Log::Info(text); }

void LogUtility::LogError(std::string_view text) { bs::Log::Error(text); }

}  // namespace bs
