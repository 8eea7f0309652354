#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/CAdBase.h"
#include "platform/ads/AdSdk.h"

namespace bs {

// What the cash-reward service is opened with, filled from the ad SDK's device info and the
// install's attribution.
struct RdmInitRecord {
  std::string gameId;
  std::string system;
  std::string idfa;
  std::string appVersion;
  std::string deviceId;
  std::string channel;
  std::string packageName;
};

// The adapter over the publisher's ad SDK (GetAdSdk()): it turns the SDK's notifications into the
// facade's handlers, counts a rewarded video as watched only once the SDK has reported the reward,
// looks once more 5 s later when no video is ready, and opens the cash-reward service when the
// SDK delivers attribution.
class CAdVandle : public CAdBase,
                  public RewardedVideoListener,
                  public InterstitialListener,
                  public BannerListener {
 public:
  static constexpr double kRetrySeconds = 5.0;

  // The cash-reward side of the adapter. The cash-out layer fills these in when it is built;
  // an absent entry is skipped.
  struct CashReward {
    std::string system = "Android";  // the service's own name for the platform
    // Opens the service; exactly one of the two answers follows, on the main thread.
    std::function<void(const RdmInitRecord&, std::function<void(const std::string& config)>,
                       std::function<void(const std::string& message)>)>
        open;
    // After the service opened, in this order: the data store, the window layers, the small
    // reward window on "TipLayer", the cash-out start.
    std::function<void()> initData;
    std::function<void()> initLayers;
    std::function<void()> openSmallRewardView;
    std::function<void()> isInitCashOut;
    // After every paid-out video: the service's ad count, then the open orders' count.
    std::function<void()> incrementAdCount;
    std::function<void()> addAdCount;
    // The service's stored integer under a tag.
    std::function<int(const std::string& tag)> storedInt;
  };
  static CashReward& cashReward();

  CAdVandle();
  ~CAdVandle() override;

  bool isRewardOK = false;

  void Init() override;
  void SetUIInterfaceListen(std::function<void()> successCall,
                            std::function<void()> failCall) override;
  void ShowRewardAd(const std::string& scenes, const std::string& position,
                    Reward_Succe_Call success, Reward_Skip_Call skip,
                    Reward_NoAd_Call noAd) override;
  void ShowAdAnyway(const std::string& scenes, const std::string& position,
                    In_Close_Call close) override;
  void ShowInterstitialAd(const std::string& scenes, const std::string& position,
                          In_Close_Call close) override;
  void ShowBannerAd(const std::string& scenes, const std::string& position) override;
  void HideBannerAd(const std::string& scenes, const std::string& position) override;

  void onRewardedVideoAdPlayStart(const std::string& unitId) override;
  void onRewardedVideoAdPlayFail(const std::string& unitId, int code,
                                 const std::string& message) override;
  void onRewardedVideoAdPlayClosed(const std::string& unitId) override;
  void onRewardedVideoAdPlayClicked(const std::string& unitId) override;
  void onReward(const std::string& unitId) override;
  void onInterstitialAdShow(const std::string& unitId) override;
  void onInterstitialAdClose(const std::string& unitId) override;
  void onInterstitialAdClick(const std::string& unitId) override;
  void onAdImpress(const std::string& unitId) override;
  void onAdClick(const std::string& unitId) override;

  void GetAttribution(const AttributionInfo& info);
  void OpenRdmSuccess(const std::string& config);
  void OpenRdmFail(const std::string& message);
  int getShowAdTimeByTag(const std::string& tag);

 private:
  // Shows a video if one is ready; false otherwise.
  bool TryShowRewarded(const std::string& position);

  AdSdk* sdk_ = nullptr;
  bool rdmOpening_ = false;
  // Identifies the rewarded request a pending retry belongs to: a newer request takes over the
  // callbacks, so the older one's retry must not answer them.
  uint64_t request_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace bs
