/*
 * Plays sample adverts as overlay nodes in the game world and reports to the registered listeners
 * what happens to them. For a rewarded video, a readiness check decides an outcome and stores it,
 * showing takes that outcome and opens the overlay, and a per-frame tick counts up until the video
 * ends by itself or its close button ends it. Interstitials follow the same path with their own
 * state, while the banner has no timer. Start, failure and impression notices are posted to the
 * scheduler, whereas rewards, closes and clicks reach the listener directly. All timing is
 * unscaled.
 */
#include "platform/ads/SimulatedAdSdk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

constexpr int kCodeNotReady = 1;
constexpr int kCodePlayFailed = 2;

// A missing node or Text component is passed over, so an overlay template may leave the label out.
void SetText(Node* root, std::string_view path, std::string text) {
  Node* node = root ? root->Find(path) : nullptr;
  if (auto* label = node ? node->GetComponent<Text>() : nullptr) label->text = std::move(text);
}

Button* ButtonAt(Node* root, std::string_view path) {
  Node* node = root ? root->Find(path) : nullptr;
  return node ? node->GetComponent<Button>() : nullptr;
}

// Whole seconds left, as a countdown shows them: 4.2 s left reads 5.
int SecondsLeft(double total, double elapsed) {
  // The epsilon absorbs rounding: a remainder a hair above 4 still reads 4, not 5. Running past
  // the end reads 0.
  return std::max(0, static_cast<int>(std::ceil(total - elapsed - kTimeEpsilon)));
}

// Hidden at once, gone at the end of the frame: a notification sent right after never finds the
// overlay on screen.
void Remove(NodeRef& ref) {
  if (Node* node = ref.Get()) {
    node->SetActive(false);
    node->Destroy();
  }
  ref = {};
}

}  // namespace

SimulatedAdSdk::SimulatedAdSdk(World& world, SimulatedAdSettings settings, uint64_t seed)
    : world_(world), settings_(std::move(settings)), random_(seed) {
  settings_.fill = std::clamp(settings_.fill, 0.0, 1.0);
  settings_.videoSeconds = std::max(0.0, settings_.videoSeconds);
  // The no-fill wait is measured on this clock, which moves only with the world's frames.
  world_.scheduler().OnUpdate(
      life_.Ref(), [this](double dt) { now_ += dt; }, TimeMode::Unscaled);
}

SimulatedAdSdk::~SimulatedAdSdk() {
  // The overlays are nodes of the world, so they would stay on screen after this object is gone.
  // No close notification is sent here.
  Remove(rewardedNode_);
  Remove(interstitialNode_);
  Remove(bannerNode_);
}

void SimulatedAdSdk::SetAttributionListener(AttributionListener listener) {
  attribution_ = std::move(listener);
}

void SimulatedAdSdk::RequestAttributionInfo() {
  world_.scheduler().Invoke(
      life_.Ref(), settings_.attributionDelay,
      [this] {
        // The listener is looked up when the delay ends, so one set after the request still gets
        // the answer.
        if (attribution_) attribution_(AttributionInfo{settings_.network});
      },
      TimeMode::Unscaled);
}

void SimulatedAdSdk::Post(std::function<void()> fn) {
  world_.scheduler().Invoke(life_.Ref(), 0, std::move(fn), TimeMode::Unscaled);
}

bool SimulatedAdSdk::DrawFill() {
  // At 0 and 1 the answer is certain and no random number is used up.
  if (settings_.fill >= 1) return true;
  if (settings_.fill <= 0) return false;
  return random_.Chance(settings_.fill);
}

void SimulatedAdSdk::ScriptRewarded(RewardedOutcome outcome, int count) {
  for (int i = 0; i < count; ++i) script_.push_back(outcome);
}

bool SimulatedAdSdk::IsRewardedVideoReady() {
  // While a video plays the answer is no, and no scripted outcome is consumed.
  if (playing_) return false;
  if (noFillSince_) {
    // The call that finds the wait over still answers no and only clears it. After a miss at 10 s,
    // a call at 15 s returns false and the one after it decides afresh.
    if (now_ - *noFillSince_ >= kNoFillSeconds - kTimeEpsilon) noFillSince_.reset();
    return false;
  }
  // A decided outcome is kept until it is shown, so polling repeatedly takes just one script
  // entry. Fail counts as ready too, because it only comes out on showing.
  if (loaded_) return true;
  RewardedOutcome next = RewardedOutcome::Reward;
  if (!script_.empty()) {
    next = script_.front();
    script_.pop_front();
  } else if (!DrawFill()) {
    next = RewardedOutcome::NoAd;
  }
  if (next == RewardedOutcome::NoAd) {
    noFillSince_ = now_;
    return false;
  }
  loaded_ = next;
  return true;
}

Node* SimulatedAdSdk::Spawn(const char* templatePath) {
  Node* node = Resources::Instantiate(templatePath, world_);
  if (!node) {
    Log::Error("Ad simulator: " + Resources::LastError());
    return nullptr;
  }
  // Sized like the game's own canvas, so the overlay lines up with the screen under it.
  std::vector<CanvasScaler*> scalers;
  world_.root()->GetComponentsInChildren(scalers, false);
  auto* own = node->GetComponent<CanvasScaler>();
  for (CanvasScaler* other : scalers) {
    // Scalers belonging to the new overlay itself are skipped; the first other one supplies the
    // viewport.
    if (other == own || other->node()->IsChildOf(node)) continue;
    if (own) own->SetViewport(other->mapping().viewport);
    break;
  }
  return node;
}

void SimulatedAdSdk::ShowRewardedVideo(const std::string& placement) {
  // Only IsRewardedVideoReady fills loaded_, so showing without asking first ends in this failure.
  if (playing_ || !loaded_) {
    Post([this, placement] {
      // Checked when the post runs, so a listener cleared in the meantime is not called.
      if (rewarded_)
        rewarded_->onRewardedVideoAdPlayFail(placement, kCodeNotReady, "no video ready");
    });
    return;
  }
  RewardedOutcome outcome = *loaded_;
  // Taken before the outcome is examined, so a video that fails to play is used up as well.
  loaded_.reset();
  if (outcome == RewardedOutcome::Fail) {
    Post([this, placement] {
      if (rewarded_)
        rewarded_->onRewardedVideoAdPlayFail(placement, kCodePlayFailed,
                                             "the video could not play");
    });
    return;
  }
  Node* overlay = Spawn(kRewardedTemplate);
  if (!overlay) {
    Post([this, placement] {
      if (rewarded_)
        rewarded_->onRewardedVideoAdPlayFail(placement, kCodePlayFailed, "no advert template");
    });
    return;
  }
  rewardedNode_ = overlay;
  // Must be set before the first tick, which returns at once when nothing is playing.
  playing_ = Playing{placement, outcome, 0, {}};
  if (Button* close = ButtonAt(overlay, "AdClose"))
    close->onClick.AddListener([this] { CloseRewarded(); }, life_.Ref());
  if (Button* creative = ButtonAt(overlay, "AdCreative"))
    creative->onClick.AddListener(
        [this] {
          if (playing_ && rewarded_) rewarded_->onRewardedVideoAdPlayClicked(playing_->placement);
        },
        life_.Ref());
  TickRewarded(0);
  playing_->ticker = world_.scheduler().OnUpdate(
      life_.Ref(), [this](double dt) { TickRewarded(dt); }, TimeMode::Unscaled);
  Post([this, placement] {
    if (rewarded_) rewarded_->onRewardedVideoAdPlayStart(placement);
  });
}

void SimulatedAdSdk::TickRewarded(double dt) {
  if (!playing_) return;
  playing_->elapsed += dt;
  const double total = settings_.videoSeconds;
  Node* overlay = rewardedNode_.Get();
  SetText(overlay, "AdCountdown",
          "Reward in " + std::to_string(SecondsLeft(total, playing_->elapsed)) + " s");
  if (Node* bar = overlay ? overlay->Find("AdProgress") : nullptr)
    if (auto* fill = bar->GetComponent<Image>())
      fill->SetFillAmount(total > 0 ? static_cast<float>(playing_->elapsed / total) : 1.0f);
  // Tested before the normal end, so one long frame cannot turn a skip into a reward: a 5 s video
  // going from 2.4 s to 5.1 s still closes unpaid.
  if (playing_->outcome == RewardedOutcome::Skip && playing_->elapsed >= total / 2 - kTimeEpsilon) {
    FinishRewarded(false);
  } else if (playing_->elapsed >= total - kTimeEpsilon && dt > 0) {
    FinishRewarded(true);
  }
}

void SimulatedAdSdk::CloseRewarded() {
  if (playing_) FinishRewarded(false);
}

// Callers must make sure a video is playing. State is moved out and cleared before the listener
// runs, so calling CloseRewarded from onReward does nothing.
void SimulatedAdSdk::FinishRewarded(bool rewarded) {
  Playing done = std::move(*playing_);
  playing_.reset();
  world_.scheduler().Cancel(done.ticker);
  // The reward comes before the close, so a listener already knows at closing whether it was
  // earned.
  if (rewarded && rewarded_) rewarded_->onReward(done.placement);
  Remove(rewardedNode_);
  if (rewarded_) rewarded_->onRewardedVideoAdPlayClosed(done.placement);
}

bool SimulatedAdSdk::IsInterstitialReady() {
  if (interstitialNode_) return false;
  // A scripted answer wins and leaves the fill draw untouched.
  if (interstitialScript_) return *interstitialScript_;
  if (!interstitialLoaded_) interstitialLoaded_ = DrawFill();
  return *interstitialLoaded_;
}

void SimulatedAdSdk::ShowInterstitial(const std::string& placement) {
  // Readiness is asked here, so unlike a rewarded video no earlier check is needed.
  if (!IsInterstitialReady()) return;
  Node* overlay = Spawn(kInterstitialTemplate);
  if (!overlay) return;
  interstitialLoaded_.reset();  // the next one is a new load
  interstitialNode_ = overlay;
  interstitialPlacement_ = placement;
  interstitialElapsed_ = 0;
  if (Button* close = ButtonAt(overlay, "AdClose"))
    close->onClick.AddListener([this] { CloseInterstitial(); }, life_.Ref());
  if (Button* creative = ButtonAt(overlay, "AdCreative"))
    creative->onClick.AddListener(
        [this] {
          if (interstitial_) interstitial_->onInterstitialAdClick(interstitialPlacement_);
        },
        life_.Ref());
  // Sets the countdown text and the close button's visibility before the first frame's tick.
  TickInterstitial(0);
  interstitialTicker_ = world_.scheduler().OnUpdate(
      life_.Ref(), [this](double dt) { TickInterstitial(dt); }, TimeMode::Unscaled);
  Post([this, placement] {
    if (interstitial_) interstitial_->onInterstitialAdShow(placement);
  });
}

void SimulatedAdSdk::TickInterstitial(double dt) {
  Node* overlay = interstitialNode_.Get();
  if (!overlay) return;
  interstitialElapsed_ += dt;
  const int left = SecondsLeft(settings_.interstitialCloseAfter, interstitialElapsed_);
  const bool closable = left == 0;
  SetText(overlay, "AdCountdown",
          closable ? std::string() : "You can close this in " + std::to_string(left) + " s");
  if (Node* close = overlay->Find("AdClose")) close->SetActive(closable);
  // Needing dt > 0 keeps the setup tick from closing the overlay before its ticker is stored, even
  // with a delay of 0.
  if (closable && settings_.autoCloseInterstitial && dt > 0) CloseInterstitial();
}

void SimulatedAdSdk::CloseInterstitial() {
  if (!interstitialNode_) return;
  world_.scheduler().Cancel(interstitialTicker_);
  Remove(interstitialNode_);
  if (interstitial_) interstitial_->onInterstitialAdClose(interstitialPlacement_);
}

void SimulatedAdSdk::ShowBanner(const std::string& placement) {
  // Updated even when the strip is already up: later clicks report the new placement, but no
  // second impression is posted.
  bannerPlacement_ = placement;
  if (bannerNode_) return;
  Node* strip = Spawn(kBannerTemplate);
  if (!strip) return;
  bannerNode_ = strip;
  if (Button* click = ButtonAt(strip, "AdBanner"))
    click->onClick.AddListener(
        [this] {
          if (banner_) banner_->onAdClick(bannerPlacement_);
        },
        life_.Ref());
  Post([this, placement] {
    // A banner hidden before this runs reports no impression.
    if (banner_ && bannerNode_) banner_->onAdImpress(placement);
  });
}

void SimulatedAdSdk::HideBanner() { Remove(bannerNode_); }

}  // namespace bs
