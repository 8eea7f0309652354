#pragma once

#include <string>
#include <string_view>

#include "platform/cloud/CloudService.h"
#include "platform/engine/Component.h"

namespace bs {

// The service layer's start-up object. The first one survives scene changes; a later copy
// destroys itself when created. When the first scene starts it brings up the ad facade, then
// checks the cloud service: if usable, analytics opens, the remote-configuration defaults are
// registered, push is subscribed and the remote values are fetched and activated.
class BrimtelSDK : public Component {
 public:
  static inline bool IsBrimtelSDK = false;
  static constexpr std::string_view TAG = "BrimtelSDK ";
  static constexpr std::int64_t kSessionTimeoutSeconds = 30 * 60;

  static constexpr std::string_view kRewardTimeoutKey =
      "Brimtel_timeout_after_reward_video_before_next_interstitial";
  static constexpr std::string_view kAdsTimeoutKey = "Brimtel_timeout_between_ads";
  static constexpr std::string_view kLevelNumberKey = "Brimtel_level_number";
  static constexpr std::string_view kAdsRandomKey = "Brimtel_ads_Random";

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool isDefaultsSet = false;  // the remote-configuration defaults are in place

  // Copies the four remote values into the ad adapter.
  void DisplayData();
  void InitializeCloudService();
  void FetchDataAsync();
  void FetchComplete(const CloudTask& task);
  // False (with each inner failure logged) when the task was cancelled or failed.
  bool LogTaskCompletion(const CloudTask& task, std::string_view operation);
  void OnTokenReceived(const CloudService& sender, const std::string& token);
  void OnMessageReceived(const CloudService& sender, const PushMessage& message);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool first_ = false;  // this is the object that survives; copies never start
};

}  // namespace bs
