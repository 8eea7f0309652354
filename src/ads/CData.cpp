/*
 * Turns each typed call into a list of name and value parameters and passes it through Send, the
 * one place that checks isOK and hands the event to the cloud service. Text arguments are copied
 * into std::string on the way, so a caller may pass views of temporary strings.
 */
#include "ads/CData.h"

#include <string>
#include <utility>

#include "ads/CDataEvenName.h"

namespace bs {

void CData::Send(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  // Checked before Cloud() is called, so nothing here touches the service while isOK is false.
  if (!isOK) return;
  Cloud().LogEvent(name, std::move(parameters));
}

void CData::LogEvent(std::string_view name) { Send(name, {}); }

void CData::LogEvent(std::string_view name, std::string_view parameterName,
                     std::string_view value) {
  Send(name, {{std::string(parameterName), std::string(value)}});
}

void CData::LogEvent(std::string_view name, std::string_view parameterName, double value) {
  Send(name, {{std::string(parameterName), value}});
}

void CData::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) {
  Send(name, {{std::string(parameterName), value}});
}

void CData::LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value) {
  // Widened so that 32-bit and 64-bit integers arrive as the same parameter type; the braces
  // accept it because no value can be lost.
  Send(name, {{std::string(parameterName), std::int64_t{value}}});
}

void CData::LogAdEvent(std::string_view name, std::string_view scenes, std::string_view position) {
  Send(name, {{"ad_scenes", std::string(scenes)}, {"ad_position", std::string(position)}});
}

void CData::GameBegin(std::string_view gameType, std::string_view levelID, bool /*isRestart*/) {
  Send(CDataEvenName::C_Game_Level_Start,
       {{"gameType", std::string(gameType)}, {"levelID", std::string(levelID)}});
}

void CData::GameEnd(std::string_view gameType, std::string_view levelID, int result) {
  // The result goes out as a plain integer, with no check of its range.
  Send(CDataEvenName::C_Game_Level_End, {{"gameType", std::string(gameType)},
                                         {"levelID", std::string(levelID)},
                                         {"result", std::int64_t{result}}});
}

}  // namespace bs
