#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudService.h"

namespace bs {

// One analytics event as the local service recorded it.
struct AnalyticsEvent {
  double time = 0;  // Unix seconds
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

// The cloud service of a machine without one: it answers at once, on the caller's thread.
// - Events are kept in memory and appended to `analytics.jsonl` in the data directory, one JSON
//   object a line: {"time": <Unix seconds>, "name": ..., "parameters": {...}}.
// - Remote values are the registered defaults; a fetch reads `remote-config.json` from the data
//   directory (a JSON object of numbers, optional) and activation puts its values over them.
// - Push registration gives a token made up on the device; no message ever arrives by itself.
// Without a data directory nothing is written or read.
class LocalCloudService : public CloudService {
 public:
  static constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
  static constexpr std::string_view kRemoteConfigFile = "remote-config.json";

  struct Options {
    std::filesystem::path dataDir;
    // What the dependency check answers; a developer can turn the service off to try the game
    // without it.
    bool available = true;
    // The wall clock stamped on events; the machine's when absent.
    std::function<double()> unixNow;
  };

  explicit LocalCloudService(Options options);

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;

  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void SetSessionTimeout(std::int64_t seconds) override { sessionTimeout_ = seconds; }
  using CloudService::LogEvent;
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

  void SetDefaults(std::map<std::string, RemoteValue> defaults, CloudTaskCallback done) override;
  void Fetch(std::int64_t cacheExpirationSeconds, CloudTaskCallback done) override;
  RemoteFetchInfo FetchInfo() const override { return fetchInfo_; }
  void Activate(CloudTaskCallback done) override;
  std::int64_t GetLong(std::string_view key) const override;
  double GetDouble(std::string_view key) const override;

  void RequestToken(CloudTaskCallback done) override;
  void SetTokenReceived(std::function<void(const std::string& token)> handler) override;
  void SetMessageReceived(std::function<void(const PushMessage&)> handler) override;
  void RequestPermission(CloudTaskCallback done) override;

  // Hands a message to the subscriber, as a push from outside would arrive.
  void DeliverMessage(const PushMessage& message);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  bool collectionEnabled() const { return collectionEnabled_; }
  std::int64_t sessionTimeout() const { return sessionTimeout_; }
  // One line of the analytics file.
  static std::string EventLine(const AnalyticsEvent& event);

 private:
  double Now() const;
  // The active value of a key, else its default; nothing when neither is a number.
  const nlohmann::json* NumberFor(std::string_view key) const;

  Options options_;
  bool collectionEnabled_ = true;
  std::int64_t sessionTimeout_ = 30 * 60;
  std::vector<AnalyticsEvent> events_;
  bool writeFailureReported_ = false;

  std::map<std::string, nlohmann::json, std::less<>> defaults_;
  std::map<std::string, nlohmann::json, std::less<>> fetched_;
  std::map<std::string, nlohmann::json, std::less<>> active_;
  bool fetchedPending_ = false;
  RemoteFetchInfo fetchInfo_;

  std::string token_;
  std::function<void(const std::string&)> tokenReceived_;
  std::function<void(const PushMessage&)> messageReceived_;
};

}  // namespace bs
