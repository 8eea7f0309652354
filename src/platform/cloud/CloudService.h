#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bs {

// Whether the cloud service can be used on this device. Anything but Available means no
// analytics, remote values or push for the run.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// The outcome of an asynchronous operation. `errors` holds the inner failures of a faulted task;
// `result` is the operation's answer where it has one (the push token).
struct CloudTask {
  enum class State { Completed, Cancelled, Faulted };
  State state = State::Completed;
  std::vector<std::string> errors;
  std::string result;

  bool IsCompleted() const { return state == State::Completed; }
  bool IsCanceled() const { return state == State::Cancelled; }
  bool IsFaulted() const { return state == State::Faulted; }
};
using CloudTaskCallback = std::function<void(const CloudTask&)>;

// One parameter of an analytics event. 32-bit integers are sent as 64-bit ones.
using AnalyticsValue = std::variant<std::string, double, std::int64_t>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

// A registered default of the remote configuration.
using RemoteValue = std::variant<std::int64_t, double, std::string, bool>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct RemoteFetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  // Unix milliseconds: no fetch is served before the throttle ends; when the last fetch succeeded.
  std::int64_t throttledEndTime = 0;
  std::int64_t fetchTime = 0;
};

// A push message as the service hands it over.
struct PushMessage {
  std::string from;
  std::string title;
  std::string body;
  std::string channelId;
  std::string link;
  std::vector<std::pair<std::string, std::string>> data;
};

// Analytics, remote configuration and push messaging. Every callback runs on the main thread,
// before it touches game state; an implementation with its own threads queues them.
class CloudService {
 public:
  virtual ~CloudService() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

  // Analytics.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(std::int64_t seconds) = 0;
  virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
  void LogEvent(std::string_view name) { LogEvent(name, {}); }

  // Remote configuration: defaults, then fetched values once activated.
  virtual void SetDefaults(std::map<std::string, RemoteValue> defaults, CloudTaskCallback done) = 0;
  virtual void Fetch(std::int64_t cacheExpirationSeconds, CloudTaskCallback done) = 0;
  virtual RemoteFetchInfo FetchInfo() const = 0;
  // Completes with result "true" when fetched values were newly activated.
  virtual void Activate(CloudTaskCallback done) = 0;
  virtual std::int64_t GetLong(std::string_view key) const = 0;
  virtual double GetDouble(std::string_view key) const = 0;

  // Push messaging.
  virtual void RequestToken(CloudTaskCallback done) = 0;
  virtual void SetTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual void SetMessageReceived(std::function<void(const PushMessage&)> handler) = 0;
  virtual void RequestPermission(CloudTaskCallback done) = 0;
};

// The process-wide service the game uses. The app installs the local service over its data
// directory; tests install their own. If nothing was installed, the first Cloud() call installs a
// local service that keeps everything in memory, and says so once in the log.
CloudService& Cloud();
std::unique_ptr<CloudService> SetCloud(std::unique_ptr<CloudService> service);

}  // namespace bs
