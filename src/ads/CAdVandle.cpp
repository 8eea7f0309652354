/*
 * Connects the ad SDK to the shared request handling in CAdBase. A Show call first records the
 * request in the base and then asks the SDK; the SDK's notifications come back through the on...
 * methods, which pick the base handler that answers the caller. Init has to run before anything
 * can be shown, since it fetches the SDK and registers this object as listener. Attribution
 * arrives separately and opens the cash-reward service through the hooks in cashReward().
 */
#include "ads/CAdVandle.h"

#include <utility>

#include "framework/WaitToDoSomething.h"

namespace bs {

// Created at first use and shared by all adapters, so the hooks can be filled in before an adapter
// exists.
CAdVandle::CashReward& CAdVandle::cashReward() {
  static CashReward hooks;
  return hooks;
}

CAdVandle::CAdVandle() { TAG = "Brimtel CAdVandle"; }

CAdVandle::~CAdVandle() {
  // The SDK is not owned here. If another one has been installed since Init, the old pointer may
  // no longer be valid and is left alone; otherwise the listeners must go, because they point to
  // this object.
  if (sdk_ && sdk_ == GetAdSdk()) {
    sdk_->SetAttributionListener(nullptr);
    sdk_->SetRewardedVideoListener(nullptr);
    sdk_->SetInterstitialListener(nullptr);
    sdk_->SetBannerListener(nullptr);
  }
}

void CAdVandle::Init() {
  CAdBase::Init();
  sdk_ = GetAdSdk();
  if (!sdk_) {
    Log(" no ad SDK installed: every request ends without an ad");
    return;
  }
  sdk_->SetAttributionListener([this](const AttributionInfo& info) { GetAttribution(info); });
  sdk_->SetRewardedVideoListener(this);
  sdk_->SetInterstitialListener(this);
  sdk_->SetBannerListener(this);
  // Requested last, so that the attribution listener is already in place when the answer comes.
  sdk_->RequestAttributionInfo();
}

void CAdVandle::SetUIInterfaceListen(std::function<void()> successCall,
                                     std::function<void()> failCall) {
  CAdBase::SetUIInterfaceListen(std::move(successCall), std::move(failCall));
}

bool CAdVandle::TryShowRewarded(const std::string& position) {
  if (!sdk_ || !sdk_->IsRewardedVideoReady()) return false;
  sdk_->ShowRewardedVideo(position);
  return true;
}

void CAdVandle::ShowRewardAd(const std::string& scenes, const std::string& position,
                             Reward_Succe_Call success, Reward_Skip_Call skip,
                             Reward_NoAd_Call noAd) {
  CAdBase::ShowRewardAd(scenes, position, std::move(success), std::move(skip), std::move(noAd));
  // Each request gets a new number, and the retry remembers its own. If request 4 is waiting and
  // request 5 arrives, the retry for 4 finds 5 in request_ and does nothing.
  const uint64_t request = ++request_;
  if (TryShowRewarded(position)) return;
  auto retry = [this, request, position, alive = std::weak_ptr<char>(alive_)] {
    // The alive check has to come first: once the adapter is gone, even reading request_ would
    // touch freed memory.
    if (alive.expired() || request != request_) return;
    if (!TryShowRewarded(position)) RewardAdNoAd();
  };
  if (WaitToDoSomething* waiter = WaitToDoSomething::Instance()) {
    // The loading overlay opened by the base stays up during this wait, until the video starts or
    // RewardAdNoAd closes it.
    waiter->WaitForTimeToDo(kRetrySeconds, std::move(retry));
  } else {
    RewardAdNoAd();  // no running game to wait in
  }
}

void CAdVandle::ShowAdAnyway(const std::string& scenes, const std::string& position,
                             In_Close_Call close) {
  // The base gets a copy of close because ShowInterstitialAd stores the callback again. The
  // request therefore sends two events, its own and the usual interstitial one.
  CAdBase::ShowAdAnyway(scenes, position, close);
  ShowInterstitialAd(scenes, position, std::move(close));
}

void CAdVandle::ShowInterstitialAd(const std::string& scenes, const std::string& position,
                                   In_Close_Call close) {
  CAdBase::ShowInterstitialAd(scenes, position, std::move(close));
  if (sdk_ && sdk_->IsInterstitialReady()) {
    sdk_->ShowInterstitial(position);
  } else {
    // There is no second look as for rewarded videos: the close callback runs before this call
    // returns.
    InterstitialAdNoAd();
  }
}

void CAdVandle::ShowBannerAd(const std::string& scenes, const std::string& position) {
  CAdBase::ShowBannerAd(scenes, position);
  if (sdk_) sdk_->ShowBanner(position);
}

void CAdVandle::HideBannerAd(const std::string& scenes, const std::string& position) {
  CAdBase::HideBannerAd(scenes, position);
  if (sdk_) sdk_->HideBanner();
}

void CAdVandle::onRewardedVideoAdPlayStart(const std::string&) { RewardAdShowSucce(); }

void CAdVandle::onRewardedVideoAdPlayFail(const std::string& unitId, int code,
                                          const std::string& message) {
  Log(" rewarded video " + unitId + " failed to play (" + std::to_string(code) + "): " + message);
  RewardAdShowError();
}

void CAdVandle::onRewardedVideoAdPlayClosed(const std::string&) {
  // The outcome is decided when the video closes, so onReward must have arrived by then; a close
  // without it is a skip.
  if (!isRewardOK) {
    RewardAdSkip();
    return;
  }
  // Cleared before the payout, so that the next video has to earn its own reward. The two counting
  // hooks run after the caller's success callback.
  isRewardOK = false;
  RewardAdReward();
  const CashReward& cash = cashReward();
  if (cash.incrementAdCount) cash.incrementAdCount();
  if (cash.addAdCount) cash.addAdCount();
}

void CAdVandle::onRewardedVideoAdPlayClicked(const std::string&) { RewardAdClicked(); }

// Only notes the reward; the caller is paid in onRewardedVideoAdPlayClosed.
void CAdVandle::onReward(const std::string&) { isRewardOK = true; }

void CAdVandle::onInterstitialAdShow(const std::string&) { InterstitialAdShowSucce(); }
void CAdVandle::onInterstitialAdClose(const std::string&) { InterstitialAdClose(); }
void CAdVandle::onInterstitialAdClick(const std::string&) { InterstitialAdClicked(); }
void CAdVandle::onAdImpress(const std::string&) { BannerAdShowSucce(); }
void CAdVandle::onAdClick(const std::string&) {}

void CAdVandle::GetAttribution(const AttributionInfo& info) {
  // The service opens once per run, on the first attribution.
  if (rdmOpening_ || !sdk_) return;
  // Stays set even when opening fails, so a later attribution does not try again.
  rdmOpening_ = true;
  const AdDeviceInfo device = sdk_->GetDeviceInfo();
  const CashReward& cash = cashReward();
  // The fields are filled by position and are all strings, so reordering RdmInitRecord would still
  // compile but put values in the wrong fields.
  RdmInitRecord record{device.gameName, cash.system,  device.advertisingId, device.appVersion,
                       device.deviceId, info.network, device.packageName};
  if (!cash.open) {
    OpenRdmFail("no cash-reward service in this build");
    return;
  }
  // The service may answer after the adapter has been destroyed; both callbacks check this before
  // they use it.
  std::weak_ptr<char> alive = alive_;
  cash.open(
      record,
      [this, alive](const std::string& config) {
        if (!alive.expired()) OpenRdmSuccess(config);
      },
      [this, alive](const std::string& message) {
        if (!alive.expired()) OpenRdmFail(message);
      });
}

void CAdVandle::OpenRdmSuccess(const std::string& config) {
  Log(" cash-reward service open: " + config);
  const CashReward& cash = cashReward();
  // The list order is the running order. Each hook is looked up when its turn comes, so one that
  // an earlier step fills in still runs, and an empty one is passed over.
  for (const std::function<void()>* step :
       {&cash.initData, &cash.initLayers, &cash.openSmallRewardView, &cash.isInitCashOut})
    if (*step) (*step)();
}

void CAdVandle::OpenRdmFail(const std::string& message) {
  Log(" cash-reward service did not open: " + message);
}

// Without a storedInt hook the answer is 0, which a caller cannot tell from a stored 0.
int CAdVandle::getShowAdTimeByTag(const std::string& tag) {
  const CashReward& cash = cashReward();
  return cash.storedInt ? cash.storedInt(tag) : 0;
}

}  // namespace bs
