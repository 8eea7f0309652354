#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bs {

// What every ad caller relies on, shared by the adapters: a rewarded request answers exactly one
// of success, skip or no-ad, always after the "Show Ad" overlay has closed; skips and missing
// ads get their toast whether or not the caller passed that callback; ad events go to analytics
// with the scenes and position of the request.
//
// The callbacks live in static slots shared by every adapter: a second request replaces the
// first one's callbacks, and only the second caller is answered.
class CAdBase {
 public:
  using Reward_Succe_Call = std::function<void()>;
  using Reward_Skip_Call = std::function<void()>;
  using Reward_NoAd_Call = std::function<void()>;
  using In_Close_Call = std::function<void()>;

  static constexpr std::string_view kSkipToast = "Skip ads, lose rewards.";
  static constexpr std::string_view kNoAdToast = "Ad is not ready yet, please try again later.";

  // Writes the first next-ad time: twice AD_Between_Rew ahead for a player in the first 24
  // hours, AD_Between_Rew ahead otherwise.
  CAdBase();
  virtual ~CAdBase() = default;
  CAdBase(const CAdBase&) = delete;
  CAdBase& operator=(const CAdBase&) = delete;

  std::string AD_LAST_TIME_KEY = "BRIMTEL_AD_LAST_TIME_KEY";

  static inline Reward_Succe_Call Ad_Succed_Call;
  static inline Reward_Skip_Call Ad_Fail_Call;
  static inline Reward_NoAd_Call Ad_Noad_Call;
  static inline In_Close_Call Ad_Close_Call;
  // Kept for whoever asks; the ad flow never calls them.
  static inline std::function<void()> OpenUiInterface_successCall;
  static inline std::function<void()> OpenUiInterface_failCall;

  std::string rewardAdScenes;
  std::string rewardAdPosition;
  std::string interstitialAdScenes;
  std::string interstitialAdPosition;
  std::string bannerAdScenes;
  std::string bannerAdPosition;

  int AD_Between = 1;      // seconds to the next ad after an interstitial closes
  int AD_Between_Rew = 1;  // seconds to the next ad after a rewarded payout
  int AD_Level = 1;
  double AD_Random = 1.0;
  std::string AD_Last_time;  // "yyyy-MM-dd HH:mm:ss", the last next-ad time written or read
  std::string TAG = "Brimtel CAdBase ";

  virtual void Init();
  virtual void SetUIInterfaceListen(std::function<void()> successCall,
                                    std::function<void()> failCall);
  virtual void ShowRewardAd(const std::string& scenes, const std::string& position,
                            Reward_Succe_Call success, Reward_Skip_Call skip,
                            Reward_NoAd_Call noAd);
  virtual void RewardAdWillLoad();
  virtual void RewardAdLoadSucce();
  virtual void RewardAdLoadError();
  virtual void RewardAdShowSucce();
  virtual void RewardAdShowError();
  virtual void RewardAdNoAd();
  virtual void RewardAdClicked();
  virtual void RewardAdClose();
  virtual void RewardAdSkip();
  virtual void RewardAdReward();
  virtual void ShowAdAnyway(const std::string& scenes, const std::string& position,
                            In_Close_Call close);
  virtual void ShowInterstitialAd(const std::string& scenes, const std::string& position,
                                  In_Close_Call close);
  virtual void InterstitialAdWillLoad();
  virtual void InterstitialAdLoadSucce();
  virtual void InterstitialAdLoadError();
  virtual void InterstitialAdShowSucce();
  virtual void InterstitialAdShowError();
  virtual void InterstitialAdClicked();
  virtual void InterstitialAdClose();
  virtual void InterstitialAdNoAd();
  virtual void InterstitialAdCD();
  virtual void BannerAdShowSucce();
  virtual void ShowBannerAd(const std::string& scenes, const std::string& position);
  virtual void HideBannerAd(const std::string& scenes, const std::string& position);
  virtual void DestroyBanner();
  // Whether the banner was last asked to show (and not hidden since).
  bool BannerRequested() const { return bannerRequested_; }

  // The next-ad time: now plus `seconds`, kept, stored and saved at once.
  void setAdLastTime(int seconds);
  // The stored next-ad time, or now when none is stored.
  std::string getAdLastTime();
  // Whether the next-ad time has come (it is not later than now).
  bool checkAdTimeOut();

 protected:
  void Log(std::string_view line) const;
  void RewardedEvent(std::string_view name) const;
  void InterstitialEvent(std::string_view name) const;
  static void OpenLoading();
  static void CloseLoading();
  static void Toast(std::string_view text);
  // Runs a slot's callback if there is one. The callback may start the next request.
  static void Call(const std::function<void()>& slot);

 private:
  bool bannerRequested_ = false;
};

}  // namespace bs
