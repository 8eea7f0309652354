/*
 * Does the bookkeeping for ad requests: who asked, whom to answer, which event to send and when
 * the next ad may come. A Show call stores the scenes, position and callbacks; the adapter then
 * shows the ad and reports through the handlers, which log with the stored names and empty a slot
 * before calling back. The slots are static, so a newer request of the same kind replaces the
 * older one's callbacks. The next-ad time is kept as text in the preference store; checkAdTimeOut
 * answers whether it has come, but the Show methods here do not consult it.
 */
#include "ads/CAdBase.h"

#include <optional>
#include <utility>

#include "ads/CData.h"
#include "ads/CDataEvenName.h"
#include "ads/GamePlayer.h"
#include "ads/InterstitialAd24EA.h"
#include "ads/InterstitialAdDayEA.h"
#include "ads/InterstitialAdEA.h"
#include "ads/LogUtility.h"
#include "ads/RewardAd24EA.h"
#include "ads/RewardAdDayEA.h"
#include "ads/RewardAdEA.h"
#include "framework/TipsView.h"
#include "framework/Tool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

LocalDateTime LocalNow() { return Tool::ConverIntDataTime(Tool::GetStamp()); }

// Empties the slot and hands back what it held, so that an answered request is never answered
// again, and a callback that starts a new request fills the slot afresh.
std::function<void()> Take(std::function<void()>& slot) { return std::exchange(slot, nullptr); }

// Moves the chosen callback into keep and drops the other two, because one outcome settles the
// whole request: after a skip, neither success nor no-ad can still fire. The move has to come
// first, since slot is itself one of the three cleared here.
void TakeRewardSlots(std::function<void()>& keep, std::function<void()>& slot) {
  keep = Take(slot);
  CAdBase::Ad_Succed_Call = nullptr;
  CAdBase::Ad_Fail_Call = nullptr;
  CAdBase::Ad_Noad_Call = nullptr;
}

}  // namespace

// Each new adapter overwrites the stored next-ad time, so a wait left over from an earlier run
// does not carry on. With AD_Between_Rew at 1, a new player waits 2 seconds and anyone else 1.
CAdBase::CAdBase() {
  AD_Last_time = FormatDateTime(LocalNow());
  setAdLastTime(GamePlayer::Instance()->is24NewPlayer() ? AD_Between_Rew * 2 : AD_Between_Rew);
}

// TAG belongs to the object, so a derived adapter can put its own name on these lines by assigning
// it.
void CAdBase::Log(std::string_view line) const {
  LogUtility::instance.Log(TAG + std::string(line));
}

void CAdBase::RewardedEvent(std::string_view name) const {
  CData::LogAdEvent(name, rewardAdScenes, rewardAdPosition);
}

void CAdBase::InterstitialEvent(std::string_view name) const {
  CData::LogAdEvent(name, interstitialAdScenes, interstitialAdPosition);
}

// This and the next two helpers do nothing without a TipsView, so requests are still answered when
// there is no screen to draw on.
void CAdBase::OpenLoading() {
  if (TipsView* tips = TipsView::Instance()) tips->OpenLoadUI("Show Ad");
}

void CAdBase::CloseLoading() {
  if (TipsView* tips = TipsView::Instance()) tips->CloseLoadUI();
}

void CAdBase::Toast(std::string_view text) {
  if (TipsView* tips = TipsView::Instance()) tips->OpenTipsView(text);
}

// Callers pass a function already moved out of its slot. If the slot itself were run, a callback
// that starts a new request would overwrite the function while it is still executing.
void CAdBase::Call(const std::function<void()>& slot) {
  if (slot) slot();
}

void CAdBase::Init() { Log("Init"); }

void CAdBase::SetUIInterfaceListen(std::function<void()> successCall,
                                   std::function<void()> failCall) {
  OpenUiInterface_successCall = std::move(successCall);
  OpenUiInterface_failCall = std::move(failCall);
}

void CAdBase::ShowRewardAd(const std::string& scenes, const std::string& position,
                           Reward_Succe_Call success, Reward_Skip_Call skip,
                           Reward_NoAd_Call noAd) {
  // The overlay stays up until a handler takes it down; the show, error, no-ad, close, skip and
  // reward handlers all do.
  OpenLoading();
  rewardAdScenes = scenes;
  rewardAdPosition = position;
  Ad_Succed_Call = std::move(success);
  Ad_Fail_Call = std::move(skip);
  Ad_Noad_Call = std::move(noAd);
  // Sent last because RewardedEvent reads the scenes and position stored above.
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_WillDidShow);
}

void CAdBase::RewardAdWillLoad() { RewardedEvent(CDataEvenName::C_Ad_Rewarded_Loading); }
void CAdBase::RewardAdLoadSucce() { RewardedEvent(CDataEvenName::C_Ad_Rewarded_Load_Succed); }
void CAdBase::RewardAdLoadError() { RewardedEvent(CDataEvenName::C_Ad_Rewarded_Load_Error); }

void CAdBase::RewardAdShowSucce() {
  CloseLoading();
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_Show_Succed);
}

// A video that fails to play is answered through the no-ad callback, like a missing one, but with
// its own event. The event goes out before the callback, because a callback that starts a new
// request overwrites the scenes and position.
void CAdBase::RewardAdShowError() {
  CloseLoading();
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_Show_Error);
  std::function<void()> noAd;
  TakeRewardSlots(noAd, Ad_Noad_Call);
  Call(noAd);
  Toast(kNoAdToast);
}

void CAdBase::RewardAdNoAd() {
  CloseLoading();
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_Show_NoAd);
  std::function<void()> noAd;
  TakeRewardSlots(noAd, Ad_Noad_Call);
  Call(noAd);
  Toast(kNoAdToast);
}

void CAdBase::RewardAdClicked() { RewardedEvent(CDataEvenName::C_Ad_Rewarded_Clicked); }

// Answers nobody: the three slots stay filled until a skip, reward, error or no-ad handler empties
// them.
void CAdBase::RewardAdClose() {
  CloseLoading();
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_Close);
}

void CAdBase::RewardAdSkip() {
  CloseLoading();
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_Skip);
  std::function<void()> skip;
  TakeRewardSlots(skip, Ad_Fail_Call);
  Call(skip);
  Toast(kSkipToast);
}

// The only rewarded outcome that restarts the wait and raises the three counters; a skipped,
// failed or missing video changes neither.
void CAdBase::RewardAdReward() {
  CloseLoading();
  RewardedEvent(CDataEvenName::C_Ad_Rewarded_Reward);
  std::function<void()> success;
  TakeRewardSlots(success, Ad_Succed_Call);
  Call(success);
  setAdLastTime(AD_Between_Rew);
  RewardAdEA::Instance()->addTime(1);
  RewardAd24EA::Instance()->addTime(1);
  RewardAdDayEA::Instance()->addTime(1);
}

void CAdBase::ShowAdAnyway(const std::string& scenes, const std::string& position,
                           In_Close_Call close) {
  CData::LogAdEvent(CDataEvenName::C_Ad_showAdAnyway, scenes, position);
  interstitialAdScenes = scenes;
  interstitialAdPosition = position;
  Ad_Close_Call = std::move(close);
}

// Only records the request; showing the ad is left to the adapter's override. Unlike a rewarded
// request it opens no loading overlay.
void CAdBase::ShowInterstitialAd(const std::string& scenes, const std::string& position,
                                 In_Close_Call close) {
  interstitialAdScenes = scenes;
  interstitialAdPosition = position;
  // A close callback still waiting from an earlier request is dropped here without being called.
  Ad_Close_Call = std::move(close);
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_WillDidShow);
}

void CAdBase::InterstitialAdWillLoad() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Loading);
}
void CAdBase::InterstitialAdLoadSucce() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Load_Succed);
}
void CAdBase::InterstitialAdLoadError() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Load_Error);
}

// Interstitials are counted when they appear, whereas rewarded videos are counted at the payout.
void CAdBase::InterstitialAdShowSucce() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Show_Succed);
  InterstitialAd24EA::Instance()->addTime(1);
  InterstitialAdEA::Instance()->addTime(1);
  InterstitialAdDayEA::Instance()->addTime(1);
}

void CAdBase::InterstitialAdShowError() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Show_Error);
}

void CAdBase::InterstitialAdClicked() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Clicked);
}

void CAdBase::InterstitialAdClose() {
  // The new wait is stored before the callback runs, so a callback that asks checkAdTimeOut
  // already sees it.
  setAdLastTime(AD_Between);
  Call(Take(Ad_Close_Call));
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Close);
}

// The close callback runs although nothing was shown, so a caller that continues its flow from
// there is not left waiting. No new wait begins, as no ad was seen.
void CAdBase::InterstitialAdNoAd() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Show_NoAd);
  Call(Take(Ad_Close_Call));
}

void CAdBase::InterstitialAdCD() {
  InterstitialEvent(CDataEvenName::C_Ad_Interstitial_Show_CD);
  Call(Take(Ad_Close_Call));
}

void CAdBase::BannerAdShowSucce() {
  CData::LogAdEvent(CDataEvenName::C_Ad_Banner_Show_Succed, bannerAdScenes, bannerAdPosition);
}

void CAdBase::ShowBannerAd(const std::string& scenes, const std::string& position) {
  bannerAdScenes = scenes;
  bannerAdPosition = position;
  bannerRequested_ = true;
  CData::LogAdEvent(CDataEvenName::C_Ad_Banner_Load_Succed, scenes, position);
}

// The stored scenes and position are kept, so a later BannerAdShowSucce still reports those of the
// last ShowBannerAd.
void CAdBase::HideBannerAd(const std::string& scenes, const std::string& position) {
  bannerRequested_ = false;
  CData::LogAdEvent(CDataEvenName::C_Ad_Banner_DidHide, scenes, position);
}

void CAdBase::DestroyBanner() { Log("DestroyBanner"); }

// The sum is done in seconds and turned back into a date, so it carries over midnight: 23:59:59
// plus 2 becomes 00:00:01 on the next day.
void CAdBase::setAdLastTime(int seconds) {
  const LocalDateTime next = FromCivilSeconds(CivilSeconds(LocalNow()) + seconds);
  AD_Last_time = FormatDateTime(next);
  Prefs().SetString(AD_LAST_TIME_KEY, AD_Last_time);
  Prefs().Save();
}

std::string CAdBase::getAdLastTime() {
  // A stored value may have another type than text. In that case text stays null and the value is
  // handled like unreadable text.
  const std::optional<PrefValue> stored = Prefs().Get(AD_LAST_TIME_KEY);
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (text && ParseDateTime(*text)) {
    AD_Last_time = *text;
  } else {
    // Only setAdLastTime writes the key; anything else there is no time to wait for.
    AD_Last_time = FormatDateTime(LocalNow());
    if (stored) {
      // The namespace is spelled out because a plain Log here would mean the member function.
      bs::Log::Warning(
          FormatIndexed("CAdBase: stored \"{0}\" = \"{1}\" is not a time; no ad waits",
                        {AD_LAST_TIME_KEY, PrefValueDiagnostic(*stored)}));
      // Replacing the bad value lets the next read find a proper time instead of warning again.
      Prefs().SetString(AD_LAST_TIME_KEY, AD_Last_time);
    }
  }
  return AD_Last_time;
}

// A time equal to now counts as reached: with 12:00:05 stored, the answer is false at 12:00:04 and
// true at 12:00:05. With nothing stored, getAdLastTime gives the current time, so an ad is due
// straight away.
bool CAdBase::checkAdTimeOut() {
  const std::string text = getAdLastTime();
  std::optional<LocalDateTime> next = ParseDateTime(text);
  if (!next) {
    // Only setAdLastTime writes the key; anything else there is not a time to wait for.
    Log("unreadable next-ad time \"" + text + "\"");
    return true;
  }
  return CivilSeconds(*next) <= CivilSeconds(LocalNow());
}

}  // namespace bs
