#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/CAdVandle.h"
#include "framework/SingletonNormal.h"

namespace bs {

class TouchControl;

// The one way into advertising: the ad adapter (`ad`, there once Init has run), the device's own
// services (store page, links, sharing, vibration, country) and the rating prompt.
class CAd : public SingletonNormal<CAd> {
 public:
  static constexpr std::string_view TAG = "Brimtel CAd";
  static constexpr std::string_view kReviewCountKey = "BrimtelAskForReviewNowNum";
  static constexpr std::string_view kOpenEvaluationView = "OpenEvaluationView";

  // The shared facade, created at first use.
  static CAd& instance() { return *Instance(); }

  std::unique_ptr<CAdVandle> ad;
  bool isOK = false;      // the adapter exists; the banner component waits for it
  bool isReview = false;  // this run has asked for a rating

  // Sends C_Init, makes sure the player record exists, creates and starts the adapter, and hooks
  // the swipes' rating and banner moment when the game scene is there.
  void Init();
  // The rating prompt and the banner on the swipes' every 20th swipe.
  void ListenToSwipes(TouchControl& touch);

  // Always "US": the first run starts in English.
  std::string getCountry() const { return "US"; }
  // The device's country as three letters; also sent as the event "ISO3Country_" + answer.
  std::string getISO3Country();
  // Language and country of the system locale ("pt" and "BR" for pt_BR.UTF-8).
  std::string countryLanguageCodeAndroid() const;
  std::string countryCodeAndroid() const;

  void openURL(std::string_view url);
  void navigateToMarket();
  void shareApp();
  void vibrateLong();
  void vibrateShort();
  // The rating view's confirm button: the store page.
  void RequestReview() { navigateToMarket(); }

  // Only the first call of a run does anything: while fewer than three prompts were shown on
  // this installation, dispatch "OpenEvaluationView"; the prompt counts only if the rating view
  // reports, while the message is handled, that it opened.
  void AskForReviewNow();
  // The same gate, but straight to the store page, which always counts.
  void AskForReviewNowDeful();
  // Called by whoever opens the rating view for "OpenEvaluationView", once it shows.
  void ReviewViewOpened() { reviewViewOpened_ = true; }

 private:
  // The first call of a run with prompts left answers true.
  bool ReviewPromptDue();
  void CountReviewPrompt();

  bool reviewViewOpened_ = false;
};

}  // namespace bs
