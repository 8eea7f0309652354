#pragma once

#include <functional>
#include <memory>
#include <string>

namespace bs {

// What the publisher's ad SDK tells about a rewarded video. `unitId` is the placement name the
// video was shown with.
class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onRewardedVideoAdPlayStart(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdPlayFail(const std::string& unitId, int code,
                                         const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayClosed(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& unitId) = 0;
  // The video has been watched far enough to earn its reward; it is still on screen.
  virtual void onReward(const std::string& unitId) = 0;
};

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void onInterstitialAdShow(const std::string& unitId) = 0;
  virtual void onInterstitialAdClose(const std::string& unitId) = 0;
  virtual void onInterstitialAdClick(const std::string& unitId) = 0;
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void onAdImpress(const std::string& unitId) = 0;
  virtual void onAdClick(const std::string& unitId) = 0;
};

// Where the install came from, as the SDK's attribution partner reports it.
struct AttributionInfo {
  std::string network;
};

// Fixed facts about the app and the device, the same for the whole run.
struct AdDeviceInfo {
  std::string gameName;
  std::string advertisingId;
  std::string appVersion;
  std::string deviceId;
  std::string packageName;
};

// The publisher's ad SDK: rewarded videos, interstitials, a banner along the bottom edge of the
// screen and attribution. Every notification arrives on the main thread, during a frame. The
// listeners are not owned and must outlive their registration (register nullptr to stop).
class AdSdk {
 public:
  using AttributionListener = std::function<void(const AttributionInfo&)>;

  virtual ~AdSdk() = default;

  virtual void SetAttributionListener(AttributionListener listener) = 0;
  // The answer comes later, through the attribution listener.
  virtual void RequestAttributionInfo() = 0;
  virtual AdDeviceInfo GetDeviceInfo() const = 0;

  virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
  virtual void SetInterstitialListener(InterstitialListener* listener) = 0;
  virtual void SetBannerListener(BannerListener* listener) = 0;

  virtual bool IsRewardedVideoReady() = 0;
  // Without a ready video the listener hears onRewardedVideoAdPlayFail.
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual bool IsInterstitialReady() = 0;
  // Without a ready interstitial nothing happens.
  virtual void ShowInterstitial(const std::string& placement) = 0;
  // Shows the banner along the bottom edge of the screen (the band the game's layout keeps free
  // of controls), or shows it again if it is already there.
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
};

// The process-wide SDK the game's ad code uses; the composition root installs it. Returns the
// one installed before. Absent (nullptr) until installed.
AdSdk* GetAdSdk();
std::unique_ptr<AdSdk> SetAdSdk(std::unique_ptr<AdSdk> sdk);

}  // namespace bs
