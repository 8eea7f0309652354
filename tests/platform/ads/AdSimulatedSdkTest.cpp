/*
 * Drives SimulatedAdSdk inside a World stepped at 60 frames a second and checks what its listeners
 * hear, and in which order. The fixture registers one Recorder for rewarded videos, interstitials
 * and banners, and the Recorder turns each notification into a "what:id" string for the tests to
 * compare. What a show call sets off is reported on a later world step, so tests step before they
 * look, while a press on an overlay button is reported within the press. Make has to run before a
 * test touches sdk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/SimulatedAdSdk.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// Length of one simulated frame in seconds; Run turns a duration into whole steps of this size.
constexpr double kFrame = 1.0 / 60.0;

// Writes down every notification, and whether an overlay was still on screen when it came.
class Recorder : public RewardedVideoListener, public InterstitialListener, public BannerListener {
 public:
  // Takes a reference to the fixture's pointer, not to an SDK: the recorder is built while that
  // pointer is still null, and Make changes it later, so each lookup sees the current SDK.
  explicit Recorder(SimulatedAdSdk*& sdk) : sdk_(sdk) {}

  void onRewardedVideoAdPlayStart(const std::string& id) override { Add("start", id); }
  void onRewardedVideoAdPlayFail(const std::string& id, int, const std::string&) override {
    Add("fail", id);
  }
  void onRewardedVideoAdPlayClosed(const std::string& id) override { Add("closed", id); }
  void onRewardedVideoAdPlayClicked(const std::string& id) override { Add("clicked", id); }
  void onReward(const std::string& id) override { Add("reward", id); }
  void onInterstitialAdShow(const std::string& id) override { Add("inter-show", id); }
  void onInterstitialAdClose(const std::string& id) override { Add("inter-close", id); }
  void onInterstitialAdClick(const std::string& id) override { Add("inter-click", id); }
  void onAdImpress(const std::string& id) override { Add("impress", id); }
  void onAdClick(const std::string& id) override { Add("banner-click", id); }

  std::vector<std::string> events;
  // For each "closed"/"inter-close": whether its overlay was still drawn at that moment.
  std::vector<bool> overlayVisibleAtClose;

 private:
  // Asks for the overlay during the closing notification itself, because a look after the call
  // could not tell which came first. A null overlay and an inactive one both count as no longer
  // visible.
  void Add(const std::string& what, const std::string& id) {
    events.push_back(what + ":" + id);
    if (what == "closed" || what == "inter-close") {
      Node* overlay = what == "closed" ? sdk_->rewardedOverlay() : sdk_->interstitialOverlay();
      overlayVisibleAtClose.push_back(overlay && overlay->activeInHierarchy());
    }
  }
  SimulatedAdSdk*& sdk_;
};

class SimulatedAdSdkTest : public ::testing::Test {
 protected:
  // Runs before any test body, so the asset root is in place by the time Make builds an SDK.
  SimulatedAdSdkTest() { Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets"); }

  // May be called again within a test. The new SDK is built in the same world before the
  // assignment destroys the old one, so both exist for a moment; scripted outcomes left in the old
  // one go with it.
  void Make(SimulatedAdSettings settings = {}, uint64_t seed = 1) {
    owned = std::make_unique<SimulatedAdSdk>(world, settings, seed);
    sdk = owned.get();
    sdk->SetRewardedVideoListener(&recorder);
    sdk->SetInterstitialListener(&recorder);
    sdk->SetBannerListener(&recorder);
  }
  void Run(double seconds) {
    // Rounds to the nearest frame. The added 0.5 keeps a quotient that lands just under a whole
    // number from losing a frame: 4.5 s gives 270 steps, not 269.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Shows a video the way the game does: only when it is ready.
  bool Request(const std::string& placement) {
    // With no video ready nothing is shown, so the recorder hears nothing, not even a failure.
    if (!sdk->IsRewardedVideoReady()) return false;
    sdk->ShowRewardedVideo(placement);
    return true;
  }
  // A failed ASSERT returns from this function only, so the calling test carries on after it. The
  // check for an active node stops a test from pressing a button that the player could not see.
  static void Press(Node* overlay, std::string_view path) {
    Node* node = overlay ? overlay->Find(path) : nullptr;
    ASSERT_NE(node, nullptr) << path;
    ASSERT_TRUE(node->activeInHierarchy()) << path;
    node->GetComponent<Button>()->Press();
  }

  // The order of these members matters. recorder binds to sdk, which stands before it, and owned
  // comes last so that the SDK is destroyed first, while the world and the listener it was given
  // still exist.
  World world;
  SimulatedAdSdk* sdk = nullptr;
  Recorder recorder{sdk};
  std::unique_ptr<SimulatedAdSdk> owned;
};

TEST_F(SimulatedAdSdkTest, VideoWatchedToTheEndRewardsThenClosesAfterTheOverlayIsGone) {
  Make();
  ASSERT_TRUE(Request("Boost"));
  Node* overlay = sdk->rewardedOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(recorder.events.empty()) << "notifications never come back inside the call";
  EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder, 3000);
  EXPECT_TRUE(overlay->Find("AdClose")->activeInHierarchy()) << "closable from the start";
  EXPECT_EQ(overlay->Find("AdLabel")->GetComponent<Text>()->text, "SAMPLE ADVERT");

  world.Step(kFrame);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start:Boost"}));
  EXPECT_EQ(overlay->Find("AdCountdown")->GetComponent<Text>()->text, "Reward in 5 s");
  Run(4.5);
  // By now 271 frames, about 4.52 s, have gone by and the label still reads 1, so the time left is
  // rounded up and does not show 0 during the last second.
  EXPECT_EQ(overlay->Find("AdCountdown")->GetComponent<Text>()->text, "Reward in 1 s");
  EXPECT_EQ(recorder.events.size(), 1u) << "no reward before the end";
  // Brings the total to 301 frames, one more than 5 s needs, so the end does not hang on a
  // rounding error in the last step.
  Run(0.5);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"start:Boost", "reward:Boost", "closed:Boost"}));
  EXPECT_EQ(recorder.overlayVisibleAtClose, std::vector<bool>{false});
  EXPECT_EQ(sdk->rewardedOverlay(), nullptr);
}

TEST_F(SimulatedAdSdkTest, ClosingBeforeTheEndIsASkipAndAClickIsReported) {
  Make();
  ASSERT_TRUE(Request("Wheel"));
  Run(1);
  // No step follows these two presses before the events are compared, so the click and the close
  // must both be reported from inside the press.
  Press(sdk->rewardedOverlay(), "AdCreative");
  Press(sdk->rewardedOverlay(), "AdClose");
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"start:Wheel", "clicked:Wheel", "closed:Wheel"}));
  EXPECT_EQ(recorder.overlayVisibleAtClose, std::vector<bool>{false});
  // Runs past the point where the video would have ended; a countdown left running would add a
  // reward here.
  Run(6);
  EXPECT_EQ(recorder.events.size(), 3u) << "a closed video reports nothing more";
  EXPECT_TRUE(Request("Again")) << "the next request finds a video";
}

TEST_F(SimulatedAdSdkTest, ScriptedOutcomesDecideRequestsInOrder) {
  struct Case {
    RewardedOutcome outcome;
    bool ready;
    std::vector<std::string> events;  // after 6 s
  };
  // Fail and NoAd differ in where the request stops. Fail passes the readiness check and then
  // reports only "fail", with no start or close, while NoAd is turned away at the check, so
  // nothing is shown or reported.
  const Case cases[] = {
      {RewardedOutcome::Reward, true, {"start:P", "reward:P", "closed:P"}},
      {RewardedOutcome::Skip, true, {"start:P", "closed:P"}},
      {RewardedOutcome::Fail, true, {"fail:P"}},
      {RewardedOutcome::NoAd, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    recorder.events.clear();
    // A fresh SDK for each case, since the previous one still holds its second, unused outcome,
    // which would decide this case's request.
    Make();
    // Queues two outcomes so that the count can show that the readiness check and the show
    // together use up one, not one each.
    sdk->ScriptRewarded(c.outcome, 2);
    EXPECT_EQ(sdk->scriptedRewardedCount(), 2u);
    EXPECT_EQ(Request("P"), c.ready);
    Run(6);
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(sdk->rewardedOverlay(), nullptr);
    EXPECT_EQ(sdk->scriptedRewardedCount(), 1u) << "one request takes one outcome";
  }
}

TEST_F(SimulatedAdSdkTest, ANoFillLastsForTheRetryFiveSecondsLaterAndNoLonger) {
  Make();
  sdk->ScriptRewarded(RewardedOutcome::NoAd, 1);
  // This query takes the scripted outcome and starts the spell without a video.
  EXPECT_FALSE(sdk->IsRewardedVideoReady());
  Run(2);
  EXPECT_FALSE(sdk->IsRewardedVideoReady()) << "another look within the spell";
  Run(3);
  // Two and three seconds make the full 5 s, and this query is still refused. The next one
  // succeeds with no step in between, so it is the refused retry, not the clock alone, that ends
  // the spell.
  EXPECT_FALSE(sdk->IsRewardedVideoReady()) << "the retry 5 s later still finds nothing";
  EXPECT_TRUE(sdk->IsRewardedVideoReady()) << "the next request is decided afresh";
}

TEST_F(SimulatedAdSdkTest, FillRateDecidesRequestsWithoutAScript) {
  SimulatedAdSettings none;
  none.fill = 0;
  Make(none);
  EXPECT_FALSE(sdk->IsRewardedVideoReady());
  EXPECT_FALSE(sdk->IsInterstitialReady());
  // Shows without regard to readiness: the call is answered with a failure on the next step
  // instead of being ignored.
  sdk->ShowRewardedVideo("X");
  world.Step(kFrame);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"fail:X"});

  SimulatedAdSettings half;
  half.fill = 0.5;
  // The fixed seed keeps the draws, and so the number of videos found, the same from run to run.
  Make(half, 7);
  int found = 0;
  for (int i = 0; i < 40; ++i) {
    if (sdk->IsRewardedVideoReady()) {
      ++found;
      sdk->ShowRewardedVideo("H");
      Press(sdk->rewardedOverlay(), "AdClose");
    } else {
      // Waits out the spell and then uses up its last refusal, so that the next pass of the loop
      // gets a new draw and not an echo of this one.
      Run(SimulatedAdSdk::kNoFillSeconds);
      EXPECT_FALSE(sdk->IsRewardedVideoReady());
    }
  }
  // Forty draws at a fill of 0.5 give 20 on average; accepting 9 to 31 leaves wide room for chance
  // but still catches a rate that is ignored.
  EXPECT_GT(found, 8);
  EXPECT_LT(found, 32);
}

TEST_F(SimulatedAdSdkTest, InterstitialCanBeClosedAfterTwoSeconds) {
  Make();
  ASSERT_TRUE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("Exit");
  Node* overlay = sdk->interstitialOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(sdk->IsInterstitialReady()) << "one at a time";
  world.Step(kFrame);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"inter-show:Exit"});
  EXPECT_FALSE(overlay->Find("AdClose")->activeInHierarchy());
  // With the step above this makes 115 frames, about 1.92 s, so the close button is still hidden.
  // The 6 frames that follow bring it to 121, just past 2 s.
  Run(1.9);
  EXPECT_FALSE(overlay->Find("AdClose")->activeInHierarchy());
  Run(0.1);
  Press(overlay, "AdClose");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"inter-show:Exit", "inter-close:Exit"}));
  EXPECT_EQ(recorder.overlayVisibleAtClose, std::vector<bool>{false});

  // The scripted refusal decides both the readiness query and the show after it, which creates no
  // overlay.
  sdk->ScriptInterstitial(false);
  EXPECT_FALSE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("None");
  EXPECT_EQ(sdk->interstitialOverlay(), nullptr);
  sdk->ScriptInterstitial(true);
  EXPECT_TRUE(sdk->IsInterstitialReady());
}

TEST_F(SimulatedAdSdkTest, UnattendedInterstitialClosesItself) {
  SimulatedAdSettings settings;
  settings.autoCloseInterstitial = true;
  Make(settings);
  sdk->ShowInterstitial("Exit");
  Run(1.9);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"inter-show:Exit"});
  // Moves from 1.9 s to 2.1 s after the show; the close arrives between the two without a press.
  Run(0.2);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"inter-show:Exit", "inter-close:Exit"}));
}

TEST_F(SimulatedAdSdkTest, BannerIsOneStripAlongTheBottomEdgeUntilHidden) {
  Make();
  sdk->ShowBanner("Game");
  // Showing a banner that is already up must add neither a second strip nor a second impression;
  // both are checked below.
  sdk->ShowBanner("Game");
  world.Step(kFrame);
  Node* strip = sdk->bannerStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"impress:Game"});
  Node* bar = strip->Find("AdBanner");
  // The canvas is 2340 units high with its origin in the centre, so its bottom edge lies at -1170.
  // A bar 100 units high would have to sit at y = -1120.
  EXPECT_FLOAT_EQ(bar->localPosition().y - bar->size().y / 2, -2340.0f / 2)
      << "flush with the bottom";
  int strips = 0;
  for (const auto& child : world.root()->children()) strips += child->name() == "Banner";
  EXPECT_EQ(strips, 1);
  Press(strip, "AdBanner");
  EXPECT_EQ(recorder.events.back(), "banner-click:Game");

  sdk->HideBanner();
  EXPECT_EQ(sdk->bannerStrip(), nullptr);
  world.Step(kFrame);
  sdk->ShowBanner("Again");
  world.Step(kFrame);
  EXPECT_EQ(recorder.events.back(), "impress:Again");
}

TEST_F(SimulatedAdSdkTest, AttributionArrivesAfterTheDelayAndDeviceInfoIsFixed) {
  SimulatedAdSettings settings;
  settings.attributionDelay = 0.5;
  settings.network = "test-network";
  Make(settings);
  std::vector<std::string> networks;
  sdk->SetAttributionListener(
      [&](const AttributionInfo& info) { networks.push_back(info.network); });
  sdk->RequestAttributionInfo();
  // 27 frames, 0.45 s, stay short of the 0.5 s delay; the 6 after them reach 0.55 s.
  Run(0.45);
  EXPECT_TRUE(networks.empty());
  Run(0.1);
  EXPECT_EQ(networks, std::vector<std::string>{"test-network"});
  EXPECT_EQ(sdk->GetDeviceInfo().gameName, "Billstack");
  EXPECT_FALSE(sdk->GetDeviceInfo().deviceId.empty());
}

TEST_F(SimulatedAdSdkTest, DestroyedSdkTakesItsOverlaysAndPendingCallsAlong) {
  Make();
  Request("P");
  sdk->ShowBanner("B");
  sdk->RequestAttributionInfo();
  bool attributed = false;
  sdk->SetAttributionListener([&](const AttributionInfo&) { attributed = true; });
  Node* overlay = sdk->rewardedOverlay();
  ASSERT_NE(overlay, nullptr);
  // No step has run yet, so the video start, the banner impression and the attribution are all
  // still due when the SDK goes. From here on sdk and overlay point to destroyed objects and must
  // not be used.
  owned.reset();
  Run(6);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(attributed);
  for (const auto& child : world.root()->children())
    EXPECT_TRUE(child->name() != "RewardedAd" && child->name() != "Banner") << "left behind";
}

}  // namespace
}  // namespace bs
