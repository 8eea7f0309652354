#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class World;

// How the built-in ad simulator behaves. Times are seconds of unscaled game time.
struct SimulatedAdSettings {
  // Share of rewarded requests (and of interstitial loads) that find an advert, 0..1.
  double fill = 1.0;
  double videoSeconds = 5.0;
  // From RequestAttributionInfo to the attribution listener.
  double attributionDelay = 1.0;
  // An interstitial can be closed this long after it appears.
  double interstitialCloseAfter = 2.0;
  // Close interstitials by themselves as soon as they may be closed (runs with nobody to press).
  bool autoCloseInterstitial = false;
  std::string network = "organic";
  AdDeviceInfo device{"Billstack", "00000000-0000-0000-0000-000000000000", "1.0.0",
                      "billstack-desktop", "com.billstack.game"};
};

// How a rewarded request ends, when a script decides it rather than a player.
enum class RewardedOutcome {
  Reward,  // plays to the end and pays
  Skip,    // closed halfway, before the reward
  NoAd,    // no video for this request
  Fail,    // a video was ready but could not be played
};

// The ad SDK of this build: no network, adverts drawn by the engine on top of everything.
//
// A rewarded video is a full-screen overlay (template "Prefabs/Ads/RewardedAd"): a labelled
// sample advert, a countdown and a close button that is there from the start. Closing it before
// the countdown ends is a skip; at the end the reward is reported and the overlay closes itself.
// An interstitial ("Prefabs/Ads/InterstitialAd") gets its close button after
// interstitialCloseAfter; the banner ("Prefabs/Ads/Banner") is a strip along the bottom edge.
//
// Whether a request finds a video is decided when readiness is first asked for it: by the next
// scripted outcome if there is one, else by the fill rate. A request that finds none keeps finding
// none until it is asked again at least kNoFillSeconds later, so the game's one retry after 5 s
// sees the same answer and a later request gets a fresh decision.
class SimulatedAdSdk : public AdSdk {
 public:
  static constexpr double kNoFillSeconds = 5.0;
  static constexpr const char* kRewardedTemplate = "Prefabs/Ads/RewardedAd";
  static constexpr const char* kInterstitialTemplate = "Prefabs/Ads/InterstitialAd";
  static constexpr const char* kBannerTemplate = "Prefabs/Ads/Banner";

  // The world the overlays live in and whose frames drive the countdowns; it must outlive this.
  SimulatedAdSdk(World& world, SimulatedAdSettings settings, uint64_t seed);
  ~SimulatedAdSdk() override;
  SimulatedAdSdk(const SimulatedAdSdk&) = delete;
  SimulatedAdSdk& operator=(const SimulatedAdSdk&) = delete;

  void SetAttributionListener(AttributionListener listener) override;
  void RequestAttributionInfo() override;
  AdDeviceInfo GetDeviceInfo() const override { return settings_.device; }

  void SetRewardedVideoListener(RewardedVideoListener* listener) override { rewarded_ = listener; }
  void SetInterstitialListener(InterstitialListener* listener) override {
    interstitial_ = listener;
  }
  void SetBannerListener(BannerListener* listener) override { banner_ = listener; }

  bool IsRewardedVideoReady() override;
  void ShowRewardedVideo(const std::string& placement) override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override;

  // The next `count` rewarded requests end as given (after any already scripted).
  void ScriptRewarded(RewardedOutcome outcome, int count = 1);
  // Interstitials ready or not from now on; nothing returns to the fill rate.
  void ScriptInterstitial(std::optional<bool> ready) { interstitialScript_ = ready; }
  // Whether a shown interstitial closes itself once it may (headless) or waits for its close
  // button (a window, and the replay of a window's recording).
  void SetAutoCloseInterstitial(bool autoClose) { settings_.autoCloseInterstitial = autoClose; }
  size_t scriptedRewardedCount() const { return script_.size(); }

  const SimulatedAdSettings& settings() const { return settings_; }
  // The overlays on screen now, or nullptr.
  Node* rewardedOverlay() const { return rewardedNode_.Get(); }
  Node* interstitialOverlay() const { return interstitialNode_.Get(); }
  Node* bannerStrip() const { return bannerNode_.Get(); }

  // What the overlays' buttons do.
  void CloseRewarded();
  void CloseInterstitial();

 private:
  struct Playing {
    std::string placement;
    RewardedOutcome outcome = RewardedOutcome::Reward;
    double elapsed = 0;
    Scheduler::Handle ticker;
  };

  bool DrawFill();
  // Runs fn on the next timer pass, so a call never hears back before it returns.
  void Post(std::function<void()> fn);
  // A copy of a template on top of the world, sized like the game's canvas; nullptr on failure.
  Node* Spawn(const char* templatePath);
  void TickRewarded(double dt);
  void FinishRewarded(bool rewarded);
  void TickInterstitial(double dt);

  World& world_;
  SimulatedAdSettings settings_;
  Random random_;
  Lifetime life_;

  AttributionListener attribution_;
  RewardedVideoListener* rewarded_ = nullptr;
  InterstitialListener* interstitial_ = nullptr;
  BannerListener* banner_ = nullptr;

  std::deque<RewardedOutcome> script_;
  std::optional<RewardedOutcome> loaded_;  // the decided outcome of a request that found a video
  std::optional<double> noFillSince_;      // a request that found none, since this time
  double now_ = 0;                         // unscaled seconds since construction

  std::optional<Playing> playing_;
  NodeRef rewardedNode_;

  std::optional<bool> interstitialScript_;
  std::optional<bool> interstitialLoaded_;
  std::string interstitialPlacement_;
  double interstitialElapsed_ = 0;
  Scheduler::Handle interstitialTicker_;
  NodeRef interstitialNode_;

  std::string bannerPlacement_;
  NodeRef bannerNode_;
};

}  // namespace bs
