#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudService.h"

namespace bs {

// Analytics events of the game, sent to the cloud service. Until the cloud bootstrap has found
// the service usable (isOK) every call does nothing: those events are lost, not queued.
class CData {
 public:
  CData() = delete;

  static inline bool isOK = false;

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view parameterName,
                       std::string_view value);
  static void LogEvent(std::string_view name, std::string_view parameterName, double value);
  static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value);
  static void LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value);
  // Ad events carry where the ad was asked for: "ad_scenes" and "ad_position".
  static void LogAdEvent(std::string_view name, std::string_view scenes, std::string_view position);
  // Level start and end; whether the level was restarted is not sent.
  static void GameBegin(std::string_view gameType, std::string_view levelID, bool isRestart);
  static void GameEnd(std::string_view gameType, std::string_view levelID, int result);

 private:
  static void Send(std::string_view name, std::vector<AnalyticsParameter> parameters);
};

}  // namespace bs
