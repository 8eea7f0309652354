/*
 * Steps the game scene in process, one frame at a time, and checks the simulated ads, the reward
 * service and the hooks that join them to the game. A test changes its options first, then calls
 * Start, which boots the run, loads the scene and adds the start-up object. Script lines given to
 * Run choose how later ad requests end. Callbacks append words to vectors, which the tests compare
 * around calls to Advance, and the analytics events kept by the cloud service give a second record
 * of names, order and timing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/BannerView.h"
#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "framework/GameContext.h"
#include "framework/LanguageTool.h"
#include "framework/TipsView.h"
#include "game/DataManager.h"
#include "game/RewardAdHook.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// The game scene with the services of a headless run installed over it, driven like the
// headless loop drives it.
class AppServicesTest : public HeadlessRunTest {
 protected:
  AppServicesTest() : HeadlessRunTest("billstack-services-") {}

  // Returns void because gtest's ASSERT macros need it. It can run more than once in a test,
  // provided the earlier services and host were released first.
  void Start() {
    Boot(1);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    // Attribution and the cloud check come within the first second.
    Advance(1.5);
  }
  // Turns the time into a number of frames up front and steps each by the same fixed length, so
  // results depend on simulated time and not on how fast the machine is.
  void Advance(double seconds) {
    for (int i = host->FramesFor(seconds); i > 0; --i) host->Step(GameHost::kFrameSeconds);
  }

  // Asks for a rewarded video as the game's screens do; the answer lands in `answers`.
  void Request() {
    // Each callback adds its own word, so a request answered twice, or through the wrong callback,
    // changes the list a test compares.
    RewardAdHook::ShowRewardAd(
        "Test", "Slot", [this] { answers.push_back("success"); },
        [this] { answers.push_back("skip"); }, [this] { answers.push_back("noad"); });
  }

  // The rewarded-video events sent so far, with the seconds since the previous one.
  struct Sent {
    std::string name;
    // Stays 0 for the first event kept, which has no predecessor.
    double after = 0;
  };
  // Gaps run between the events that pass the name filter, whatever else was logged in between.
  // Kept events at 3, 3 and 8 seconds get 0, 0 and 5.
  std::vector<Sent> RewardedEvents() const {
    std::vector<Sent> sent;
    double last = 0;
    // The cast to a reference throws std::bad_cast if another cloud implementation is installed,
    // so a wrong setup cannot look like an empty event list.
    for (const AnalyticsEvent& e : dynamic_cast<LocalCloudService&>(Cloud()).events()) {
      if (!e.name.starts_with("C_Ad_Rewarded")) continue;
      sent.push_back({e.name, sent.empty() ? 0 : e.time - last});
      last = e.time;
    }
    return sent;
  }

  // Grows over the whole test; a test that starts a second run must clear it.
  std::vector<std::string> answers;
};

TEST_F(AppServicesTest, ScriptedOutcomesDecideTheNextRewardedRequestsInOrder) {
  struct Case {
    const char* script;
    double videoSeconds;
    std::vector<std::string> answers;
    std::vector<std::string> events;  // after each request's C_Ad_Rewarded_WillDidShow
    double lastAfter;                 // seconds from the previous event to the last one
  };
  const Case cases[] = {
      // Unscripted: a full video, paid at its end.
      {"", 5, {"success"}, {"C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Reward"}, 5},
      {"", 2, {"success"}, {"C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Reward"}, 2},
      {"ads reward", 3, {"success"}, {"C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Reward"}, 3},
      // Closed halfway, before the reward.
      {"ads skip", 4, {"skip"}, {"C_Ad_Rewarded_Show_Succed", "C_Ad_Rewarded_Skip"}, 2},
      // No video now nor at the game's one look 5 s later.
      {"ads noad", 5, {"noad"}, {"C_Ad_Rewarded_Show_NoAd"}, 5},
      {"ads fail", 5, {"noad"}, {"C_Ad_Rewarded_Show_Error"}, 0},
  };
  // Each case gets a fresh run, so a scripted outcome or a logged event cannot reach the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("script \"") + c.script + "\", video " +
                 std::to_string(c.videoSeconds));
    options.adVideoSeconds = c.videoSeconds;
    Start();
    ASSERT_TRUE(Run(c.script));
    Request();
    // Six seconds beyond the video cover both slow endings: a video played to its end and the
    // second look for an ad after 5 s. The 2 s video, for example, gets 8 s.
    Advance(c.videoSeconds + 6);
    EXPECT_EQ(answers, c.answers);
    std::vector<Sent> sent = RewardedEvents();
    // The extra one is the WillDidShow event that opens every request; the table leaves it out.
    ASSERT_EQ(sent.size(), c.events.size() + 1);
    EXPECT_EQ(sent[0].name, "C_Ad_Rewarded_WillDidShow");
    for (size_t i = 0; i < c.events.size(); ++i) EXPECT_EQ(sent[i + 1].name, c.events[i]);
    // For the skip case the 4 s video is closed at its half, so the last event comes 2 s after the
    // show event. The tolerance allows for endings that fall on a frame.
    EXPECT_NEAR(sent.back().after, c.lastAfter, 0.05);
    EXPECT_EQ(services->ads().rewardedOverlay(), nullptr);
    // The services go before the host, whose scene they are installed over, and both go before the
    // next Start.
    services.reset();
    host.reset();
    answers.clear();
  }
}

TEST_F(AppServicesTest, ACountScriptsThatManyRequestsThenTheFillRateDecidesAgain) {
  Start();
  ASSERT_TRUE(Run("ads skip 2\nads noad"));
  // Two skips and one noad use up the first three requests. The fourth finds nothing scripted and
  // is paid.
  for (int i = 0; i < 4; ++i) {
    Request();
    // Long enough for a request to end before the next is made, including the noad one, which
    // waits 5 s for its second look.
    Advance(12);
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"skip", "skip", "noad", "success"}));
}

TEST_F(AppServicesTest, TheShowAdOverlayAndTheToastsAreOnScreen) {
  Start();
  auto* tips = host->world().root()->GetComponentInChildren<TipsView>(true);
  ASSERT_NE(tips, nullptr);
  Node* loading = tips->node()->Find("LoadUI");
  ASSERT_NE(loading, nullptr);
  // Reads the text of each active child of the tips node except the loading overlay, in child
  // order; children without a Text are passed over.
  auto toasts = [&] {
    std::vector<std::string> texts;
    for (auto& child : tips->node()->children())
      if (child->activeSelf() && child.get() != loading)
        if (auto* text = child->GetComponentInChildren<Text>(true)) texts.push_back(text->text);
    return texts;
  };
  ASSERT_TRUE(Run("ads noad"));
  Request();
  // No frame has run since the request, so the overlay must be shown within the request call
  // itself.
  EXPECT_TRUE(loading->activeInHierarchy()) << "no Show Ad overlay while the game waits";
  // Just past the second look at 5 s: the overlay has gone and the toast is still up.
  Advance(5.1);
  EXPECT_FALSE(loading->activeInHierarchy());
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Ad is not ready yet, please try again later."}));
}

TEST_F(AppServicesTest, InterstitialsAreThereOrNotAsScriptedAndCloseThemselvesHeadless) {
  Start();
  std::vector<std::string> interstitial;
  // Calls the ad object directly, since the hook's request above is for rewarded videos. The
  // callback holds a reference to the list, which outlives every frame stepped here.
  auto show = [&] {
    RewardAdHook::Callback close = [&] { interstitial.push_back("closed"); };
    CAdVandle* ad = CAd::instance().ad.get();
    ASSERT_NE(ad, nullptr);
    ad->ShowInterstitialAd("Test", "Slot", close);
  };
  ASSERT_TRUE(Run("ads interstitial none"));
  show();
  // None there: the caller goes on at once.
  EXPECT_EQ(interstitial, (std::vector<std::string>{"closed"}));

  ASSERT_TRUE(Run("ads interstitial ready"));
  // Drops the answer of the first call, so the next comparisons see the second one alone.
  interstitial.clear();
  show();
  EXPECT_NE(services->ads().interstitialOverlay(), nullptr);
  Advance(1.5);
  EXPECT_TRUE(interstitial.empty()) << "closed before its close button was there";
  // Brings the total to 2.5 s after the show, so the overlay has to close itself between 1.5 s and
  // 2.5 s.
  Advance(1);
  EXPECT_EQ(interstitial, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(services->ads().interstitialOverlay(), nullptr);

  std::vector<std::string> names;
  for (const AnalyticsEvent& e : dynamic_cast<LocalCloudService&>(Cloud()).events())
    if (e.name.starts_with("C_Ad_Interstitial")) names.push_back(e.name);
  // The first call leaves two events and the second three. Without an ad there is no Close event,
  // although the caller's callback runs in both cases.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "C_Ad_Interstitial_WillDidShow", "C_Ad_Interstitial_Show_NoAd",
                       "C_Ad_Interstitial_WillDidShow", "C_Ad_Interstitial_Show_Succed",
                       "C_Ad_Interstitial_Close"}));
}

TEST_F(AppServicesTest, AdLinesAreCheckedWhenTheScriptLoads) {
  struct Case {
    const char* line;
    bool ok;
  };
  // An outcome takes at most one count, a whole number from 1 up, while interstitial needs exactly
  // ready or none.
  const Case cases[] = {
      {"ads reward", true},
      {"ads skip 3", true},
      {"ads noad 1", true},
      {"ads fail", true},
      {"ads interstitial ready", true},
      {"ads interstitial none", true},
      {"ads", false},
      {"ads pay", false},
      {"ads reward 0", false},
      {"ads reward -1", false},
      {"ads reward two", false},
      {"ads skip 2 3", false},
      {"ads interstitial", false},
      {"ads interstitial maybe", false},
  };
  for (const Case& c : cases) {
    std::string error;
    // Only parses, with no Start before it, so a bad line is rejected without a game running.
    EXPECT_EQ(ScriptRunner::Parse(c.line, ScriptCommands::Standard(), error).has_value(), c.ok)
        << c.line << ": " << error;
  }
}

TEST_F(AppServicesTest, WithoutTheSimulatorAnAdLineFailsTheScript) {
  Start();
  // SetAdSdk hands back the simulator it replaces; holding it here keeps it alive while none is
  // installed.
  std::unique_ptr<AdSdk> simulator = SetAdSdk(nullptr);
  ::testing::AssertionResult run = Run("ads reward");
  EXPECT_FALSE(run);
  EXPECT_NE(std::string(run.message()).find("not the built-in simulator"), std::string::npos)
      << run.message();
  // Put back before the fixture takes the run down.
  SetAdSdk(std::move(simulator));
}

TEST_F(AppServicesTest, TheRewardServiceAnswersDuringFrames) {
  options.rewardService = RewardServiceSetting::Open;
  // No attribution during the test: the open below is the only one.
  options.adAttributionDelay = 1000;
  Start();
  CashRewardService* rewards = GetCashRewardService();
  ASSERT_NE(rewards, nullptr);
  std::vector<std::string> opened;
  rewards->Open(
      RewardInitConfig{}, [&](const RewardConfig&) { opened.push_back("open"); },
      [&](const std::string& message) { opened.push_back("fail: " + message); });
  // Open must not call back from inside the call; the answer is due in the single frame stepped
  // next.
  EXPECT_TRUE(opened.empty()) << "answered before a frame ran";
  Advance(GameHost::kFrameSeconds);
  EXPECT_EQ(opened, (std::vector<std::string>{"open"}));
  EXPECT_EQ(rewards->GetStatus(), RewardServiceStatus::Open);
}

// The start-up object's attribution opens the service during the first frames; the reward layer
// then builds its data and its layers, and the entry points that follow the flag appear.
TEST_F(AppServicesTest, AnOpenServiceOpensTheRewardLayerAfterAttribution) {
  options.rewardService = RewardServiceSetting::Open;
  Start();
  CashRewardService* rewards = GetCashRewardService();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->GetStatus(), RewardServiceStatus::Open);
  // The flag the game reads must agree with the service's own status.
  EXPECT_TRUE(DataManager::Instance().CashOutBool);
  ASSERT_NE(host->world().Find("//TipLayer"), nullptr);
  const Node* bar = host->world().Find("//FixBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->activeInHierarchy());
}

TEST_F(AppServicesTest, AClosedServiceLeavesThePlainGame) {
  options.rewardService = RewardServiceSetting::Closed;
  Start();
  CashRewardService* rewards = GetCashRewardService();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->GetStatus(), RewardServiceStatus::Closed);
  EXPECT_FALSE(DataManager::Instance().CashOutBool);
  // Its layers and its invisible burst window may exist; nothing of it is drawn.
  const Node* layers = host->world().Find("//CashOutUIManager");
  ASSERT_NE(layers, nullptr);
  // Checks what would be drawn and not which nodes exist: from each drawn node it climbs the
  // parents to the root, so an item at any depth under the reward layers fails.
  for (const DrawItem& item : CollectDrawList(host->world())) {
    for (const Node* n = item.node; n; n = n->parent()) {
      EXPECT_NE(n, layers) << item.node->Path();
    }
  }
  const Node* bar = host->world().Find("//FixBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->activeInHierarchy());
}

TEST_F(AppServicesTest, EverythingInstalledIsGoneAfterTheRun) {
  // A source with a recognisable answer, so the end of the test can tell that this very one was
  // restored.
  std::function<std::string()> before = [] { return std::string("before"); };
  LanguageTool::CountrySource = before;
  Start();
  EXPECT_NE(GetAdSdk(), nullptr);
  EXPECT_NE(GetCashRewardService(), nullptr);
  EXPECT_TRUE(RewardAdHook::IsSet());
  // The first run's language comes from the facade's country.
  EXPECT_EQ(LanguageTool::CountrySource(), "US");
  EXPECT_EQ(GameContext::world(), &host->world());
  // The banner component reaches the simulator through the facade.
  host->world().CreateNode("Banner")->AddComponent<BannerView>();
  Advance(0.1);
  ASSERT_NE(services->ads().bannerStrip(), nullptr);

  // Only the services go; the host stays alive so that its world can be searched for leftovers.
  services.reset();
  EXPECT_EQ(GetAdSdk(), nullptr);
  EXPECT_EQ(GetCashRewardService(), nullptr);
  EXPECT_FALSE(RewardAdHook::IsSet());
  EXPECT_EQ(LanguageTool::CountrySource(), "before");
  // The staging node alone may remain under the root.
  for (const auto& child : host->world().root()->children())
    EXPECT_EQ(child.get(), host->world().staging()) << child->Path() << " outlived the game";
  // CountrySource is static and outlives this test, so it is left with a plain answer for tests
  // that run later in the same process.
  LanguageTool::CountrySource = [] { return std::string("US"); };
}

}  // namespace
}  // namespace bs
