/*
 * Runs the game's one-time start-up of the ad facade and the cloud service. Awake lets one object
 * claim the role, and its Start asks for the cloud dependencies; only an Available answer leads to
 * InitializeCloudService and then FetchDataAsync. The fetch ends in FetchComplete, which activates
 * the new values, and DisplayData copies the remote values into the ad settings. Answers arrive
 * through callbacks that may outlive the object, so those using it hold a Life() token and test it
 * first.
 */
#include "ads/BrimtelSDK.h"

#include <map>

#include "ads/CAd.h"
#include "ads/CData.h"
#include "ads/LogUtility.h"
#include "framework/GameContext.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {
namespace {

void Log(std::string_view line) {
  LogUtility::instance.Log(std::string(BrimtelSDK::TAG) + std::string(line));
}
void LogError(std::string_view line) {
  LogUtility::instance.LogError(std::string(BrimtelSDK::TAG) + std::string(line));
}

// A push token lets anyone who has it message this device: only its first characters go to the
// diagnostics.
std::string Redacted(const std::string& token) {
  // A token of 6 characters or fewer would be shown whole, so it is masked entirely.
  return token.size() <= 6 ? std::string("***") : token.substr(0, 6) + "...";
}

}  // namespace

void BrimtelSDK::Awake() {
  // The flag is shared by all objects of this type: a later one destroys itself and returns
  // without setting first_.
  if (IsBrimtelSDK) {
    node()->Destroy();
    return;
  }
  IsBrimtelSDK = true;
  first_ = true;
  GameContext::DontDestroyOnLoad(node());
}

// Only the object that claimed the flag clears it, so the end of a duplicate does not let another
// start-up run.
void BrimtelSDK::OnDestroy() {
  // Torn down with the rest of the game: a fresh game gets a start-up object of its own.
  if (first_) IsBrimtelSDK = false;
}

void BrimtelSDK::Start() {
  // A duplicate must not run the start-up a second time.
  if (!first_) return;
  CAd::instance().Init();
  Cloud().CheckDependencies([this, life = Life()](DependencyStatus status) {
    // Tested before any member is touched, as the object may be gone when the answer comes.
    if (!life.Alive()) return;
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
      CData::isOK = true;
      InitializeCloudService();
      FetchDataAsync();
    } else {
      LogError("Could not resolve all cloud dependencies: " +
               std::string(DependencyStatusName(status)));
    }
  });
}

void BrimtelSDK::InitializeCloudService() {
  CloudService& cloud = Cloud();
  cloud.SetAnalyticsCollectionEnabled(true);
  cloud.SetSessionTimeout(kSessionTimeoutSeconds);
  // The value types match the later reads: the integers go with GetLong, 0.9 with GetDouble.
  std::map<std::string, RemoteValue> defaults{
      {std::string(kRewardTimeoutKey), std::int64_t{5}},
      {std::string(kAdsTimeoutKey), std::int64_t{5}},
      {std::string(kLevelNumberKey), std::int64_t{2}},
      {std::string(kAdsRandomKey), 0.9},
  };
  cloud.SetDefaults(std::move(defaults), [this, life = Life()](const CloudTask& task) {
    if (life.Alive() && task.IsCompleted()) isDefaultsSet = true;
  });
  cloud.RequestToken([this, life = Life()](const CloudTask& task) {
    if (life.Alive()) LogTaskCompletion(task, "GetTokenAsync");
  });
  cloud.SetMessageReceived([this, life = Life()](const PushMessage& message) {
    if (life.Alive()) OnMessageReceived(Cloud(), message);
  });
  cloud.SetTokenReceived([this, life = Life()](const std::string& token) {
    if (life.Alive()) OnTokenReceived(Cloud(), token);
  });
  cloud.RequestPermission([this, life = Life()](const CloudTask& task) {
    if (life.Alive()) LogTaskCompletion(task, "RequestPermissionAsync");
  });
}

void BrimtelSDK::FetchDataAsync() {
  Log("Fetching data...");
  Cloud().Fetch(0, [this, life = Life()](const CloudTask& task) {
    if (life.Alive()) FetchComplete(task);
  });
}

void BrimtelSDK::FetchComplete(const CloudTask& task) {
  // This only logs. What happens next depends on the service's own fetch status, not on the task.
  if (!task.IsCompleted()) LogError("Fetch did not complete");
  const RemoteFetchInfo info = Cloud().FetchInfo();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // The callback captures nothing, so it needs no life check.
      Cloud().Activate([](const CloudTask&) { Log("Remote data loaded and ready"); });
      break;
    case LastFetchStatus::Failure:
      LogError(info.lastFetchFailureReason == FetchFailureReason::Throttled
                   ? "Fetch throttled until " + std::to_string(info.throttledEndTime)
                   : std::string("Fetch failed"));
      break;
    case LastFetchStatus::Pending:
      Log("Latest fetch call still pending");
      break;
  }
}

// Without an ad object nothing is copied. The remote integers are narrowed to int on the way.
void BrimtelSDK::DisplayData() {
  CAdVandle* ad = CAd::instance().ad.get();
  if (!ad) return;
  CloudService& cloud = Cloud();
  ad->AD_Level = static_cast<int>(cloud.GetLong(kLevelNumberKey));
  ad->AD_Between_Rew = static_cast<int>(cloud.GetLong(kRewardTimeoutKey));
  ad->AD_Between = static_cast<int>(cloud.GetLong(kAdsTimeoutKey));
  ad->AD_Random = cloud.GetDouble(kAdsRandomKey);
}

// Returns true only for a task neither cancelled nor faulted; a faulted one also logs each of its
// errors.
bool BrimtelSDK::LogTaskCompletion(const CloudTask& task, std::string_view operation) {
  if (task.IsCanceled()) {
    Log(std::string(operation) + " canceled");
    return false;
  }
  if (task.IsFaulted()) {
    Log(std::string(operation) + " encountered an error");
    for (const std::string& error : task.errors) LogError(error);
    return false;
  }
  Log(std::string(operation) + " completed");
  return true;
}

void BrimtelSDK::OnTokenReceived(const CloudService&, const std::string& token) {
  Log("Received Registration Token: " + Redacted(token));
}

// A message is only logged and changes no state here.
void BrimtelSDK::OnMessageReceived(const CloudService&, const PushMessage& message) {
  Log("Received a new message");
  Log("from: " + message.from);
  Log("title: " + message.title);
  Log("body: " + message.body);
  Log("channel: " + message.channelId);
  Log("link: " + message.link);
  for (const auto& [key, value] : message.data) Log("data: " + key + ": " + value);
}

BS_REGISTER_COMPONENT(BrimtelSDK)

}  // namespace bs
