// The sign-in and online rewards screen on its shipped template, over the shipped reward data and
// tuning table, opened and claimed the way the player does it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreensTestSupport.h"
#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/DayText.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/CashOutSignInView.h"
#include "cashout/screens/ReceiveView.h"
#include "game/DataManager.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Text.h"
#include "platform/reward/LocalCashRewardService.h"
#include "support/HeldAd.h"

namespace bs::screenstest {
namespace {

using cashout::DataManager;

// The reward layer open over the game's own reward data and tuning table (online thresholds 60,
// 180, 300 and 600 s), with the shipped layers and templates.
struct SignInViewTest : ScreensTest {
  // The order matters: the reward service is installed, opened and pumped before any manager
  // exists, and the managers exist before InitData and InitLayers run. The window is opened last
  // because it needs its layer.
  SignInViewTest() {
    LocalCashRewardService::Options options;
    options.dataFile = BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json";
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    // The raw pointer is taken before the move, because ownership then passes to the global slot.
    // It stays valid until the destructor puts the previous service back.
    service = local.get();
    previousService = SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();

    world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    manager = world.CreateNode("CashOutManager")->AddComponent<CashOutManager>();
    auto held = std::make_unique<HeldAd>();
    // The previous ad object is kept so that the destructor can restore it; the held one belongs
    // to the global from here on.
    previousAd = std::exchange(CAd::instance().ad, std::move(held));
    Data().InitData();
    ui->InitLayers();
    ui->OpenWindow("SmallRewardView", LayerNames::TipLayer);
  }
  ~SignInViewTest() override {
    // The singletons go first, while the fixture's ad, service and audio device are still
    // installed. Restoring those earlier would leave the managers to shut down against the
    // previous ones.
    SingletonRegistry::TearDownAll();
    ::bs::DataManager::Instance().CashOutBool = false;
    CAd::instance().ad = std::move(previousAd);
    SetCashRewardService(std::move(previousService));
    SetAudio(std::move(previousAudio));
  }

  // This is the cashout data manager, chosen by the using declaration above. The game has a class
  // of the same name, which has to be written as ::bs::DataManager, as in the destructor.
  DataManager& Data() { return *DataManager::Instance(); }

  // A cycle that began `daysAgo` days before today with `count` sign-ins claimed.
  void SignedIn(int count, int daysAgo) {
    // Only preferences are written here, with no update call like the one in Online, so tests call
    // this before opening the screen.
    Prefs().SetString(std::string(DataNames::Data_SignInFirstTimeDate),
                      DayText::Format(DayText::AddDays(clock.LocalNow(), -daysAgo)));
    Prefs().SetInt(std::string(DataNames::Data_SignInCount), count);
  }
  // `seconds` online with `claimed` online rewards taken.
  void Online(int seconds, int claimed) {
    Prefs().SetInt(std::string(DataNames::Data_SignInOnlineTimeHasPassed), seconds);
    Prefs().SetInt(std::string(DataNames::Data_HadGetOnlineAwardCount), claimed);
    // The update call has to follow both writes. A screen that is already open redraws its bar
    // from it without a frame being stepped.
    Data().UpdateCashOutOnlineData();
  }
  // Opens the screen through the manager and steps one frame, so any animation is already one
  // kFrame old when this returns; timed checks subtract that frame. The result is null if the
  // window is absent or of another type.
  CashOutSignInView* Show() {
    manager->OpenSignInView();
    world.Step(kFrame);
    const auto it = ui->windows.find(WindowNames::CashOutSignInView);
    return it == ui->windows.end() ? nullptr : dynamic_cast<CashOutSignInView*>(it->second.Get());
  }
  // A window can stay in the map while hidden, so being found is not enough: the popup counts only
  // while it is active in the hierarchy.
  ReceiveView* Popup() {
    const auto it = ui->windows.find(WindowNames::ReceiveView);
    if (it == ui->windows.end() || !it->second.Get()) return nullptr;
    auto* popup = dynamic_cast<ReceiveView*>(it->second.Get());
    return popup && popup->node()->activeInHierarchy() ? popup : nullptr;
  }
  // Takes the popup's reward with its plain button and lets the coins land.
  void TakePopup(std::string_view eventName) {
    // A failed ASSERT returns only from this helper, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop there as well.
    ReceiveView* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->eventName, eventName);
    Node* get = popup->node()->FindDeep("getButton");
    ASSERT_TRUE(get && get->activeInHierarchy());
    get->GetComponent<Button>()->Press();
    Run(3);
    ASSERT_EQ(Popup(), nullptr);
  }
  // Tests the whole chain of parents, so a mark under a hidden parent counts as not shown, and so
  // does a null node.
  static bool Shown(const Node* n) { return n && n->activeInHierarchy(); }
  static bool Pulsing(const CashOutSignInView& view, int k) {
    return view.onlineItemsSequence.at(k)->IsPlaying();
  }

  // Members are initialised in declaration order, so the silent device is installed before the
  // next line asks for Audio() and casts it. Swapping the two lines would cast whichever device
  // was there before.
  std::unique_ptr<AudioDevice> previousAudio = SetAudio(std::make_unique<SilentAudioDevice>());
  SilentAudioDevice* audio = static_cast<SilentAudioDevice*>(&Audio());
  std::unique_ptr<CashRewardService> previousService;
  std::unique_ptr<CAdVandle> previousAd;
  LocalCashRewardService* service = nullptr;
  CashOutUIManager* ui = nullptr;
  CashOutManager* manager = nullptr;
};

TEST_F(SignInViewTest, DayTilesShowClaimedDaysTodayAndCoveredDays) {
  // With the cycle begun `daysAgo` days back, today is day daysAgo + 1. A count equal to daysAgo
  // means today is due (3 and 3: day four), one more means today is already claimed (3 and 2), and
  // fewer means a day was missed (2 and 4), which starts again from day one.
  struct Case {
    const char* what;
    int count, daysAgo;
    bool claimButton;
    const char* tiles;  // per day: M claimed mark, T today (no mark, no cover), C covered
  } cases[] = {
      {"three claimed, the fourth due", 3, 3, true, "MMMTCCC"},
      {"a fresh cycle", 0, 0, true, "TCCCCCC"},
      {"today's already claimed", 3, 2, false, "MMMCCCC"},
      {"a missed day restarts the cycle", 2, 4, true, "TCCCCCC"},
      {"all seven claimed today", 7, 6, false, "MMMMMMM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SignedIn(c.count, c.daysAgo);
    CashOutSignInView* view = Show();
    ASSERT_NE(view, nullptr) << Resources::LastError();
    ASSERT_EQ(view->signInItems.size(), 7u);
    EXPECT_EQ(Shown(view->signInClaimBtn->node()), c.claimButton);
    std::string tiles;
    for (Node* tile : view->signInItems) {
      const bool mark = Shown(tile->child(0)->child(0));
      const bool cover = Shown(tile->child(1));
      // A tile with both mark and cover becomes '?', which occurs in no expected string, so that
      // state fails the comparison.
      tiles += mark && !cover ? 'M' : !mark && !cover ? 'T' : !mark && cover ? 'C' : '?';
    }
    EXPECT_EQ(tiles, c.tiles);
    view->closeBtn->onClick.Invoke();
    EXPECT_FALSE(ui->ViewIsActive(WindowNames::CashOutSignInView));
  }
}

TEST_F(SignInViewTest, AClaimMarksTheDayAndTakesTheButtonAwayWhileTheScreenStaysOpen) {
  SignedIn(3, 3);
  CashOutSignInView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  // Tiles count from zero: index 3 is day four, the one due after three claims, and index 4 is day
  // five, which must stay covered after the claim.
  Node* day4 = view->signInItems.at(3);
  ASSERT_FALSE(Shown(day4->child(0)->child(0)));
  ASSERT_EQ(view->signInClaimBtn->node()->name(), "SignInClaimButton");
  ASSERT_EQ(view->closeBtn->node()->name(), "SignInCloseButton");
  ASSERT_EQ(view->onlineClaimBtn->node()->name(), "OnlineClaimButton");

  view->signInClaimBtn->Press();
  world.Step(kFrame);
  // The amount is read while the popup is still up, because taking the reward closes it. Without a
  // popup the value is 0 and the next check stops the test.
  const double decided = Popup() ? Popup()->canShowResult.value : 0;
  ASSERT_GE(decided, 1.0);  // the shipped SignPP pays 1.00 to 3.00
  ASSERT_NO_FATAL_FAILURE(TakePopup("SignPP"));

  EXPECT_TRUE(ui->ViewIsActive(WindowNames::CashOutSignInView));
  EXPECT_EQ(Data().SignInCount(), 4);
  EXPECT_FALSE(Shown(view->signInClaimBtn->node()));
  EXPECT_TRUE(Shown(day4->child(0)->child(0)));
  EXPECT_FALSE(Shown(day4->child(1)));
  EXPECT_TRUE(Shown(view->signInItems.at(4)->child(1)));
  // The balance has to equal the amount the popup had decided on, so what is shown is what is
  // paid. This relies on the in-memory database starting with nothing in the wallet.
  EXPECT_DOUBLE_EQ(service->GetBalance("PayPal"), decided);
}

TEST_F(SignInViewTest, OnlineIconsPulseOnlyWhileTheirRewardWaits) {
  // 200 s online: the 60 and 180 s rewards are reached, the first one taken.
  Online(200, 1);
  CashOutSignInView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  ASSERT_EQ(view->onlineItems.size(), 4u);
  const auto tint = [&](int k) { return view->onlineItems.at(k)->GetComponent<Image>()->color; };
  // Grey stands for two different states: icon 0 is already taken and icon 2 is not reached yet.
  // Only icon 1, reached and untaken, gets the waiting tint.
  EXPECT_EQ(tint(0), CashOutSignInView::kGreyTint);
  EXPECT_EQ(tint(1), CashOutSignInView::kWaitingTint);
  EXPECT_EQ(tint(2), CashOutSignInView::kGreyTint);
  EXPECT_FALSE(Pulsing(*view, 0));
  EXPECT_TRUE(Pulsing(*view, 1));
  EXPECT_FALSE(Pulsing(*view, 2));
  // The bar moves in steps: 200 s lies between the thresholds of 180 and 300 s, so it shows the
  // value for 180. The reward already taken does not lower it.
  EXPECT_FLOAT_EQ(view->progress->fillAmount(), 0.495f);
  EXPECT_EQ(view->onlineClaimText->text, "Claim");
  EXPECT_TRUE(view->onlineClaimBtn->interactable);

  Run(0.4 - kFrame);  // the top of the pulse (showing took a frame)
  EXPECT_NEAR(view->onlineItems.at(1)->localScale().x, 1.2f, 0.01f);
  EXPECT_FLOAT_EQ(view->onlineItems.at(0)->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(view->onlineItems.at(2)->localScale().x, 1.0f);
  // The second 0.4 s brings the icon back to its own size, which makes a full pulse 0.8 s long.
  Run(0.4);
  EXPECT_NEAR(view->onlineItems.at(1)->localScale().x, 1.0f, 0.01f);
  // Moves on to 1.0 s, a quarter of the way into the next pulse, so that closing happens while the
  // icon is enlarged.
  Run(0.2);

  // Closed mid-pulse: the icon stops at its own size; shown again, the pulse starts over.
  view->closeBtn->onClick.Invoke();
  EXPECT_FALSE(Pulsing(*view, 1));
  EXPECT_FLOAT_EQ(view->onlineItems.at(1)->localScale().x, 1.0f);
  // A sequence that was still running while the screen is hidden would have changed the scale
  // during this second.
  Run(1);
  EXPECT_FLOAT_EQ(view->onlineItems.at(1)->localScale().x, 1.0f);
  // The returned pointer is dropped, and the checks go on through `view`: showing the screen again
  // is expected to bring back the same object.
  Show();
  EXPECT_TRUE(Pulsing(*view, 1));
  EXPECT_GT(view->onlineItems.at(1)->localScale().x, 1.0f);  // one frame into a fresh pulse
  EXPECT_LT(view->onlineItems.at(1)->localScale().x, 1.03f);

  // Taking the waiting reward greys and stills its icon at once.
  view->onlineClaimBtn->Press();
  world.Step(kFrame);
  ASSERT_NO_FATAL_FAILURE(TakePopup("OnlineAM"));
  EXPECT_EQ(Data().HadGetOnlineAwardCount(), 2);
  EXPECT_FALSE(Pulsing(*view, 1));
  EXPECT_EQ(tint(1), CashOutSignInView::kGreyTint);
  EXPECT_FLOAT_EQ(view->onlineItems.at(1)->localScale().x, 1.0f);
  // At 200 s only two rewards are reached and both are now taken, so nothing is left to claim.
  EXPECT_FALSE(view->onlineClaimBtn->interactable);
  EXPECT_GT(service->GetBalance("Amazon"), 0);
}

TEST_F(SignInViewTest, TheBarFillsBySegmentsOfTheThresholdsReached) {
  CashOutSignInView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  // The values straddle the thresholds: 59 s gives nothing and 60 s the first step, 299 s still
  // has the step for 180 s, 300 s has the next, and 900 s, past the last threshold of 600 s, fills
  // the bar.
  const struct {
    int seconds;
    float fill;
  } cases[] = {{0, 0}, {59, 0}, {60, 0.165f}, {299, 0.495f}, {300, 0.825f}, {900, 1}};
  for (const auto& c : cases) {
    Online(c.seconds, 0);
    EXPECT_FLOAT_EQ(view->progress->fillAmount(), c.fill) << c.seconds << " s";
  }
}

TEST_F(SignInViewTest, TheOnlineButtonCountsDownToTheNextThresholdThenOffersTheClaim) {
  // Minutes are not carried into hours: 6000 s is 100 times 60 and gives "100m00s". 245 s is 4
  // minutes and 5 seconds, with both parts padded to two digits.
  const struct {
    int seconds;
    const char* text;
  } times[] = {{300, "05m00s"}, {6000, "100m00s"}, {245, "04m05s"}, {59, "00m59s"}, {0, "00m00s"}};
  for (const auto& t : times) EXPECT_EQ(CashOutSignInView::FormatOnlineTime(t.seconds), t.text);

  // On the screen, with a first threshold of 6000 s and then one of 300 s.
  auto* table = ExtraDataManager::instance;
  // The first cell of the row repeats its key and the thresholds follow it. Online(0, 0) comes
  // after each change of the table, so that its update call runs with the new thresholds in place.
  table->dicDataManager["ExtraData_CashOutOnlineTime"] =
      ExcelItem{{"ExtraData_CashOutOnlineTime", "6000"}};
  Online(0, 0);
  CashOutSignInView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  EXPECT_EQ(view->onlineClaimText->text, "100m00s");
  EXPECT_EQ(view->onlineClaimText->node()->name(), "OnlineClaimText");
  table->dicDataManager["ExtraData_CashOutOnlineTime"] =
      ExcelItem{{"ExtraData_CashOutOnlineTime", "300", "600"}};
  Online(0, 0);
  world.Step(kFrame);
  EXPECT_EQ(view->onlineClaimText->text, "05m00s");
  EXPECT_FALSE(view->onlineClaimBtn->interactable);
  // The text is the time left, not the time passed: 300 - 299 leaves one second.
  Online(299, 0);
  world.Step(kFrame);
  EXPECT_EQ(view->onlineClaimText->text, "00m01s");
  // This call supplies the last second, and reaching the threshold exactly is enough to offer the
  // claim.
  manager->AddSignInOnlineTimeHasPassed();
  world.Step(kFrame);
  EXPECT_EQ(view->onlineClaimText->text, "Claim");
  EXPECT_TRUE(view->onlineClaimBtn->interactable);
}

TEST_F(SignInViewTest, ThePanelScalesInOnEveryShowButNotWhenTheTemplateIsBuilt) {
  // Built directly from the template and never opened as a window, the panel must keep its full
  // scale; the scaling belongs to showing it.
  Node* built = Resources::Instantiate("Prefabs/PP_AM/CashOutSignInView", world.root());
  ASSERT_NE(built, nullptr) << Resources::LastError();
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(built->Find("Panel")->localScale().x, 1.0f);
  built->Destroy();

  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show);
    // Sounds from earlier shows stay in the list, so its length is noted and only what this show
    // adds is compared.
    const size_t played = audio->effectsPlayed().size();
    CashOutSignInView* view = Show();
    ASSERT_NE(view, nullptr) << Resources::LastError();
    // The panel starts near half size. Half-way between 0.5 and 1 is the 0.75 expected after 0.25
    // s, and the full scale is due at 0.5 s.
    EXPECT_LT(view->bg->localScale().x, 0.55f);
    Run(0.25 - kFrame);  // in-out-back: half-way is half-way (showing took a frame)
    EXPECT_NEAR(view->bg->localScale().x, 0.75f, 0.01f);
    Run(0.25);
    EXPECT_FLOAT_EQ(view->bg->localScale().x, 1.0f);
    EXPECT_EQ(std::vector<std::string>(audio->effectsPlayed().begin() + played,
                                       audio->effectsPlayed().end()),
              std::vector<std::string>{"DL_Btn"});
    // Closing comes after the sound check, so nothing played by the button can count as part of
    // the show, and the next round has a hidden screen to open.
    view->closeBtn->onClick.Invoke();
  }
}

}  // namespace
}  // namespace bs::screenstest
