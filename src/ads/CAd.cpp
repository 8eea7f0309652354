/*
 * Starts the ad adapter and connects it to the rest of the game. Init creates the adapter, hands
 * TipsView callbacks that forward its ad requests, and hooks the swipe signal. Those callbacks
 * look the facade up again on each call and use its adapter, so Init has to come first. The rating
 * prompt passes two gates, a flag for this run and a stored count.
 */
#include "ads/CAd.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ads/CData.h"
#include "ads/CDataEvenName.h"
#include "ads/GamePlayer.h"
#include "framework/GameContext.h"
#include "framework/MessageCenter.h"
#include "framework/TipsView.h"
#include "game/TouchControl.h"
#include "platform/engine/World.h"
#include "platform/native/NativePlugin.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

// "pt_BR.UTF-8@euro" -> {"pt", "BR"}, from the first locale variable that is set.
std::pair<std::string, std::string> SystemLocale() {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // The suffix goes first so that "C.UTF-8" is recognised as "C" below and answers English. With
  // no variable set the text stays empty, and so do both parts.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale == "C" || locale == "POSIX") return {"en", ""};
  // Only the first separator splits: "zh-Hans-CN" gives "zh" and "Hans-CN".
  const size_t sep = locale.find_first_of("_-");
  if (sep == std::string::npos) return {locale, ""};
  return {locale.substr(0, sep), locale.substr(sep + 1)};
}

}  // namespace

void CAd::Init() {
  CData::LogEvent(CDataEvenName::C_Init);
  // The adapter's constructor asks the player record how long the first wait is, so the record
  // comes first.
  GamePlayer::Instance();
  ad = std::make_unique<CAdVandle>();
  ad->Init();
  isOK = true;

  TipsView::AdCalls calls;
  calls.showInterstitial = [](const std::string& tag, const std::string& placement,
                              std::function<void()> close) {
    CAd::instance().ad->ShowInterstitialAd(tag, placement, std::move(close));
  };
  calls.showRewarded = [](const std::string& tag, const std::string& placement,
                          std::function<void(TipsView::RewardAdResult)> done) {
    using R = TipsView::RewardAdResult;
    // TipsView passes one callback that takes a result, while the adapter wants three without one;
    // each gets its own copy of done.
    CAd::instance().ad->ShowRewardAd(
        tag, placement, [done] { done(R::Success); }, [done] { done(R::Skip); },
        [done] { done(R::NoAd); });
  };
  TipsView::SetAdCalls(std::move(calls));

  if (World* world = GameContext::world())
    if (auto* touch = world->root()->GetComponentInChildren<TouchControl>(true))
      ListenToSwipes(*touch);
}

void CAd::ListenToSwipes(TouchControl& touch) {
  touch.onAskForReview.AddListener(
      [] {
        CAd& facade = CAd::instance();
        facade.AskForReviewNow();
        // The banner is requested on every signal, even when the rating gate says no. The adapter
        // is null until Init has created it.
        if (facade.ad) facade.ad->ShowBannerAd("", "");
      },
      touch.Life());
}

std::string CAd::getISO3Country() {
  std::string country = Native().getISO3Country();
  CData::LogEvent("ISO3Country_" + country);
  return country;
}

std::string CAd::countryLanguageCodeAndroid() const { return SystemLocale().first; }
std::string CAd::countryCodeAndroid() const { return SystemLocale().second; }

void CAd::openURL(std::string_view url) { Native().openURL(url); }
void CAd::navigateToMarket() { Native().navigateToMarket(); }
void CAd::shareApp() { Native().shareApp(); }
void CAd::vibrateLong() { Native().vibrateLong(); }
void CAd::vibrateShort() { HapticsDevice().Selection(); }

// Marks the run as asked before reading the count, so a used-up count also settles the question
// for this run. Stored counts 0, 1 and 2 pass and 3 does not, which makes three prompts.
bool CAd::ReviewPromptDue() {
  if (isReview) return false;
  isReview = true;
  return Prefs().GetInt(kReviewCountKey, 0) <= 2;
}

void CAd::CountReviewPrompt() {
  // Past three the count no longer matters; it stops growing instead of wrapping.
  const std::int32_t count = Prefs().GetInt(kReviewCountKey, 0);
  // A negative stored value restarts at 1. Otherwise 2 becomes 3, and both 1000 and 1001 give
  // 1001.
  Prefs().SetInt(kReviewCountKey, count < 0 ? 1 : std::min(count, 1000) + 1);
}

void CAd::AskForReviewNow() {
  if (!ReviewPromptDue()) return;
  // A prompt that nobody shows (no rating view, no reward layer) must not use up one of the
  // player's three.
  reviewViewOpened_ = false;
  MessageCenter::DispatchMessage(kOpenEvaluationView);
  if (reviewViewOpened_) CountReviewPrompt();
  reviewViewOpened_ = false;
}

void CAd::AskForReviewNowDeful() {
  if (!ReviewPromptDue()) return;
  CountReviewPrompt();
  navigateToMarket();
}

}  // namespace bs
