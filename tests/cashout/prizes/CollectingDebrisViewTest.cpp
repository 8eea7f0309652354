// The puzzle screen on its shipped templates, over the shipped reward data and tuning table (two
// groups of three items; the SmartWatch needs 6 pieces at 5 diamonds, a piece a minute, a day for
// its task of 3 videos), driven the way the player does it: rows, buy panel, group buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/prizes/CollectingDebrisEnterBtn.h"
#include "cashout/prizes/CollectingDebrisItem.h"
#include "cashout/prizes/CollectingDebrisView.h"
#include "cashout/screens/ScreenSupport.h"
#include "cashout/screens/ScreensTestSupport.h"
#include "game/DataManager.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/reward/LocalCashRewardService.h"
#include "support/HeldAd.h"

namespace bs::screenstest {
namespace {

using cashout::DataManager;

// Names the item in row (0, 0) and is also the prefix of its stored keys.
constexpr const char* kWatch = "SmartWatch";

// Swaps the process-wide reward service, ad handler and audio device for test ones, keeps the
// previous ones as members and puts them back at the end. A test seeds stored values, calls Reload
// to turn them into records and then Show to open the screen; Row and the view's fields can be
// used only after Show.
struct PuzzleTest : ScreensTest {
  PuzzleTest() {
    LocalCashRewardService::Options options;
    options.dataFile = BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json";
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    // The service shares the fixture's clock, so AddSeconds moves time for the service and the
    // screen together.
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    previousService = SetCashRewardService(std::move(local));
    Service().Open({}, nullptr, nullptr);
    Service().Pump();

    world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    manager = world.CreateNode("CashOutManager")->AddComponent<CashOutManager>();
    auto held = std::make_unique<HeldAd>();
    // The raw pointer is taken before ownership moves into CAd, and is valid until the destructor
    // puts the previous handler back.
    ad = held.get();
    previousAd = std::exchange(CAd::instance().ad, std::move(held));
    Data().InitData();
    ui->InitLayers();
  }
  ~PuzzleTest() override {
    // The singletons go first, while the reward service and ad handler they worked with are still
    // installed. Restoring those earlier would destroy them under live managers.
    SingletonRegistry::TearDownAll();
    ::bs::DataManager::Instance().CashOutBool = false;
    CAd::instance().ad = std::move(previousAd);
    SetCashRewardService(std::move(previousService));
    SetAudio(std::move(previousAudio));
  }

  static CashRewardService& Service() { return *GetCashRewardService(); }
  DataManager& Data() { return *DataManager::Instance(); }
  int Now() { return static_cast<int>(clock.UnixSeconds()); }

  // The item's stored integer under name + suffix.
  static void Store(const std::string& name, std::string_view suffix, int value) {
    Prefs().SetInt(name + std::string(suffix), value);
  }
  static int Stored(const std::string& name, std::string_view suffix) {
    return Prefs().GetInt(name + std::string(suffix));
  }
  // Time stamps are Unix seconds as text.
  static std::string StoredStamp(const std::string& name, std::string_view suffix) {
    // Tests seed stamps through Store as integers, which the screen accepts as well; the ones it
    // writes itself are compared here as text.
    return Prefs().GetString(name + std::string(suffix));
  }
  // Rebuilds every record from what the test stored, as a start of the game does.
  void Reload() { Data().InitCollectingDebrisInfo(); }

  // Returns null when the window was not opened or is of another type, and keeps the result in
  // `view`, which Row dereferences. Callers therefore assert on it first.
  CollectingDebrisView* Show() {
    manager->OpenCollectingDebrisView();
    Run(0.1);
    const auto it = ui->windows.find(WindowNames::CollectingDebrisView);
    view =
        it == ui->windows.end() ? nullptr : dynamic_cast<CollectingDebrisView*>(it->second.Get());
    return view;
  }
  // Takes group, then position in the group. The at() calls throw on a wrong index instead of
  // reading past the end.
  CollectingDebrisItem* Row(int g, int n) {
    return view->collectingDebrisItems.at(static_cast<std::size_t>(g))
        .at(static_cast<std::size_t>(n));
  }
  // Goes by the whole chain of parents, so an active button inside a hidden stage object counts as
  // not shown.
  static bool Shown(const Node* n) { return n && n->activeInHierarchy(); }
  static bool Shown(const Component* c) { return c && c->node()->activeInHierarchy(); }
  static std::string SpriteName(const Image* image) {
    return image && image->sprite ? image->sprite->name : "";
  }

  // The initialiser runs before the constructor body, so the silent device is in place before any
  // manager or view exists.
  std::unique_ptr<AudioDevice> previousAudio = SetAudio(std::make_unique<SilentAudioDevice>());
  std::unique_ptr<CashRewardService> previousService;
  std::unique_ptr<CAdVandle> previousAd;
  HeldAd* ad = nullptr;
  CashOutUIManager* ui = nullptr;
  CashOutManager* manager = nullptr;
  CollectingDebrisView* view = nullptr;
};

TEST_F(PuzzleTest, TheCooldownShowsMinutesAndSecondsOnlyAndHidesTheClaimButton) {
  ASSERT_NE(Show(), nullptr);
  CollectingDebrisItem* row = Row(0, 0);
  struct Case {
    int cooldown;
    const char* shown;
  };
  // Hours are dropped and not carried into the minutes: 3700 s is 1 h 1 min 40 s and shows as
  // 01:40.
  for (const Case& c : {Case{90, "01:30"}, Case{3700, "01:40"}, Case{59, "00:59"}}) {
    // Works on a copy, so the cooldown is changed for this row alone and the data manager's record
    // keeps its tuned value.
    CollectingDebrisItemInfo record = Data().CollectingDebrisGroups()[0][0];
    record.claimPuzzleCD = c.cooldown;
    record.puzzleEnterCDStamp = Now();  // just started
    row->Init(record);
    Run(kFrame);
    EXPECT_FALSE(Shown(row->claimBtn)) << c.cooldown;
    EXPECT_TRUE(Shown(row->claimCDText)) << c.cooldown;
    EXPECT_EQ(row->claimCDText->text, c.shown) << c.cooldown;
  }
  // Once the cooldown has run out the claim button is back over the timer.
  clock.AddSeconds(3700);
  // The last record shown had a cooldown of 59 s, so the 3700 s just added are well past its end.
  Run(kFrame);
  EXPECT_TRUE(Shown(row->claimBtn));
}

TEST_F(PuzzleTest, TheLastPieceMovesTheRowToItsIdFieldEmptied) {
  // One piece short of the 6 needed, so that the next piece completes the puzzle.
  Store(kWatch, DataNames::Data_CollectingDebrisPuzzleCount, 5);
  Reload();
  ASSERT_NE(Show(), nullptr);
  CollectingDebrisItem* row = Row(0, 0);
  EXPECT_EQ(row->puzzleSliderText->text, "5/6");
  // Leftover text makes the later check for an empty field meaningful; a field that was empty from
  // the start would pass without being cleared.
  row->inputField->SetText("typed earlier");

  ASSERT_TRUE(Shown(row->claimBtn));
  row->claimBtn->Press();
  ASSERT_TRUE(Shown(view->buyPanel));
  EXPECT_EQ(SpriteName(view->buyPanelCard), "Sprites/CollectingDebris/SmartWatchCard");
  EXPECT_EQ(view->node()->FindDeep("Cost")->GetComponent<Text>()->text, "5");
  view->adBuyBtn->Press();
  // The held ad only records the request. Nothing is granted until the test calls Succeed, which
  // lets it change the clock in between.
  ASSERT_EQ(ad->rewarded.size(), 1u);
  EXPECT_EQ(ad->rewarded[0].scenes, "CollectingDebris");
  EXPECT_EQ(ad->rewarded[0].position, "BuyBtn");
  // Time passes while the video plays, so the stamp checked below has to come from the moment of
  // the reward and not from the button press.
  clock.AddSeconds(30);
  ad->Succeed();

  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisPuzzleCount), 6);
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisItemStageIndex), 1);
  EXPECT_EQ(StoredStamp(kWatch, DataNames::Data_CollectingDebrisPuzzleEnterCDStamp),
            std::to_string(Data().CurrentTimestamp()));
  EXPECT_TRUE(Shown(row->one_stageObject));
  EXPECT_FALSE(Shown(row->two_stageObject));
  EXPECT_EQ(row->inputField->text(), "");
  EXPECT_FALSE(Shown(view->buyPanel));
  EXPECT_TRUE(Shown(view->rewardPanel));
  // The two runs bracket the panel's life: still open after 1.9 s, closed by 2.1 s.
  Run(1.9);
  EXPECT_TRUE(Shown(view->rewardPanel));
  Run(0.2);
  EXPECT_FALSE(Shown(view->rewardPanel));
}

TEST_F(PuzzleTest, APieceComesOnlyFromAWatchedVideoOrTheFullDiamondPrice) {
  struct Case {
    const char* name;
    double diamonds;
    // Gets the fixture as a parameter because the table's lambdas capture nothing.
    std::function<void(PuzzleTest&)> buy;
    bool piece;
    double diamondsAfter;
  };
  const std::vector<Case> cases = {
      {"watched video", 0, [](PuzzleTest& t) { t.view->adBuyBtn->Press(), t.ad->Succeed(); }, true,
       0},
      {"skipped video", 0, [](PuzzleTest& t) { t.view->adBuyBtn->Press(), t.ad->Skip(); }, false,
       0},
      {"no video", 0,
       [](PuzzleTest& t) {
         t.view->adBuyBtn->Press();
         // Takes the request out of the held ad so that its no-ad callback can be called directly.
         // The callback may be empty, hence the check.
         HeldAd::Request r = t.ad->Take();
         if (r.noAd) r.noAd();
       },
       false, 0},
      {"one diamond short", 4, [](PuzzleTest& t) { t.view->diamondBuyBtn->Press(); }, false, 4},
      {"diamonds enough", 12, [](PuzzleTest& t) { t.view->diamondBuyBtn->Press(); }, true, 7},
  };
  ASSERT_NE(Show(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(kWatch, DataNames::Data_CollectingDebrisPuzzleCount, 2);
    // A stamp of 0 puts the start of the cooldown far in the past, so the piece bought in the
    // previous case does not hide the claim button.
    Store(kWatch, DataNames::Data_CollectingDebrisPuzzleEnterCDStamp, 0);
    // Carries the stored values into the record and the open row. Without it the row would still
    // show the count of the previous case.
    Data().UpdateCollectingDebrisItemInfo(0, 0);
    // Subtracts the whole balance, so each case starts from 0 diamonds whatever the one before
    // left behind.
    Data().SubCash("Diamond", Data().GetCashByCurrencyName("Diamond"));
    if (c.diamonds > 0) Data().CollectCash("Diamond", c.diamonds);
    view->buyPanel->SetActive(false);
    // Longer than the two seconds of the reward panel, so a panel opened by the previous case is
    // closed before this one checks it.
    Run(3);

    Row(0, 0)->claimBtn->Press();
    c.buy(*this);
    EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisPuzzleCount), c.piece ? 3 : 2);
    EXPECT_EQ(Row(0, 0)->puzzleSliderText->text, c.piece ? "3/6" : "2/6");
    EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisItemStageIndex), 0);
    // Without a piece the panel stays open for another try.
    EXPECT_EQ(Shown(view->buyPanel), !c.piece);
    EXPECT_EQ(Shown(view->rewardPanel), c.piece);
    // The price is 5: 12 diamonds become 7, while 4 are too few and stay untouched. The video
    // cases cost nothing.
    EXPECT_DOUBLE_EQ(Data().GetCashByCurrencyName("Diamond"), c.diamondsAfter);
  }
}

TEST_F(PuzzleTest, ARedeemNeedsAPlayerIdAndStartsTheTaskWithItsDeliveryCountdown) {
  Store(kWatch, DataNames::Data_CollectingDebrisPuzzleCount, 6);
  Store(kWatch, DataNames::Data_CollectingDebrisItemStageIndex, 1);
  Reload();
  ASSERT_NE(Show(), nullptr);
  CollectingDebrisItem* row = Row(0, 0);
  ASSERT_TRUE(Shown(row->redeemBtn));
  // The field is still empty, so this press must leave the stage at 1.
  row->redeemBtn->Press();
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisItemStageIndex), 1);

  row->inputField->SetText("PLAYER-42");
  row->redeemBtn->Press();
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisItemStageIndex), 2);
  const std::int64_t redeemed = Data().CurrentTimestamp();
  EXPECT_EQ(StoredStamp(kWatch, DataNames::Data_CollectingDebrisTwo_stageEnterCDStamp),
            std::to_string(redeemed));
  EXPECT_TRUE(Shown(row->two_stageObject));
  EXPECT_FALSE(Shown(row->one_stageObject));
  EXPECT_EQ(row->taskText->text, ScreenSupport::Localised("Watch 3 videos"));
  EXPECT_EQ(row->taskSliderText->text, "0/3");
  // The row waits at 0/3, and the reward button stays locked until the task is done.
  EXPECT_FALSE(row->getBtn->interactable);

  // 86400 s to do the task: 1 h 1 min 5 s later, 22:58:55 are left.
  clock.AddSeconds(3665);
  Run(kFrame);
  EXPECT_TRUE(Shown(row->two_stageCDText));
  EXPECT_EQ(row->two_stageCDText->text,
            ScreenSupport::Localised("Order Delivery Time:") + "<color=#B2842F>22h58m55s</color>");
}

TEST_F(PuzzleTest, AnUnfinishedTaskExpiresToNoPiecesWhileAFinishedOneIsNeverReset) {
  // SmartWatch: task of 3 not done; Headphones: task of 5 done. Both redeemed two days ago.
  const int twoDaysAgo = Now() - 2 * 86400;
  // The SmartWatch has 1 of its 3 videos and the Headphones 5 of 5. The stamps lie 172800 s back,
  // twice the 86400 s the SmartWatch allows.
  for (const auto& [name, done] : {std::pair{"SmartWatch", 1}, std::pair{"Headphones", 5}}) {
    Store(name, DataNames::Data_CollectingDebrisItemStageIndex, 2);
    Store(name, DataNames::Data_CollectingDebrisPuzzleCount, 6);
    // A recognisable value that shows below whether the expiry touches the piece cooldown.
    Store(name, DataNames::Data_CollectingDebrisPuzzleEnterCDStamp, 1234);
    Store(name, DataNames::Data_CollectingDebrisTwo_stageEnterCDStamp, twoDaysAgo);
    Store(name, DataNames::Data_CollectingDebrisTaskFinishCount, done);
  }
  Reload();
  ASSERT_NE(Show(), nullptr);
  Run(1);

  CollectingDebrisItem* expired = Row(0, 0);
  // Expiry takes the item back to stage 0 with no pieces and no task progress.
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisItemStageIndex), 0);
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisPuzzleCount), 0);
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisTaskFinishCount), 0);
  // The piece cooldown stamp is not part of the reset.
  EXPECT_EQ(Stored(kWatch, DataNames::Data_CollectingDebrisPuzzleEnterCDStamp), 1234);
  EXPECT_FALSE(Shown(expired->two_stageObject));
  EXPECT_EQ(expired->puzzleSliderText->text, "0/6");

  CollectingDebrisItem* done = Row(0, 1);
  // Further progress on a finished task must not raise the count above 5 or change the stage.
  manager->AddCollectingDebrisTaskProgress(0);
  Run(1);
  EXPECT_EQ(Stored("Headphones", DataNames::Data_CollectingDebrisItemStageIndex), 2);
  EXPECT_EQ(Stored("Headphones", DataNames::Data_CollectingDebrisTaskFinishCount), 5);
  EXPECT_TRUE(Shown(done->two_stageObject));
  EXPECT_FALSE(Shown(done->two_stageCDText));
  EXPECT_EQ(done->taskSliderText->text, "5/5");
  EXPECT_FLOAT_EQ(done->taskSlider->value(), 1.0f);
  ASSERT_TRUE(done->getBtn->interactable);

  // Claiming is the step from stage 2 to stage 3, and the task display gives way to the final one.
  done->getBtn->Press();
  EXPECT_EQ(Stored("Headphones", DataNames::Data_CollectingDebrisItemStageIndex), 3);
  EXPECT_TRUE(Shown(done->three_stageObject));
  EXPECT_FALSE(Shown(done->two_stageObject));
}

TEST_F(PuzzleTest, GroupButtonsSlideTheirPageInAndTheShownOneChangesNothing) {
  ASSERT_NE(Show(), nullptr);
  ASSERT_EQ(view->switchBtns.size(), 2u);
  // The positions below rest on this width: pages lie one canvas width apart, so page 1 sits at x
  // = 1000 and shows once the parent has moved to -1000.
  ASSERT_FLOAT_EQ(view->canvasWidth, 1000.0f);
  Node* first = view->switchBtns[0];
  Node* second = view->switchBtns[1];
  EXPECT_EQ(first->name(), "PuzzleGroup0");
  EXPECT_EQ(view->pages[1]->name(), "PuzzleItems1");
  EXPECT_FLOAT_EQ(view->pages[1]->localPosition().x, 1000.0f);
  EXPECT_TRUE(Shown(first->child(0)));
  EXPECT_FLOAT_EQ(first->localScale().x, 1.2f);
  EXPECT_EQ(SpriteName(view->skinBg), "Sprites/CollectingDebris/Bg0");

  first->GetComponent<Button>()->Press();
  // Longer than a whole slide takes, so a slide started by mistake would have moved the parent by
  // now.
  Run(0.5);
  EXPECT_EQ(view->currentGroupIndex, 0);
  EXPECT_FLOAT_EQ(view->pagesParent->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(first->localScale().x, 1.2f);
  EXPECT_TRUE(Shown(first->child(0)));

  second->GetComponent<Button>()->Press();
  // The index and the background change with the press itself; only the page position takes time.
  EXPECT_EQ(view->currentGroupIndex, 1);
  EXPECT_EQ(SpriteName(view->skinBg), "Sprites/CollectingDebris/Bg1");
  // Still between the two ends after 0.15 s, which shows that the page slides instead of jumping.
  // At 0.35 s it has arrived.
  Run(0.15);
  EXPECT_GT(view->pagesParent->localPosition().x, -1000.0f);
  EXPECT_LT(view->pagesParent->localPosition().x, 0.0f);
  Run(0.2);
  EXPECT_FLOAT_EQ(view->pagesParent->localPosition().x, -1000.0f);
  EXPECT_FLOAT_EQ(second->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(first->localScale().x, 1.0f);
  EXPECT_TRUE(Shown(second->child(0)));
  EXPECT_FALSE(Shown(first->child(0)));

  // The buy panel now takes its card from the shown group.
  Row(1, 2)->claimBtn->Press();
  // The index counts within the shown group, so 2 means the third item of group 1; the card's
  // picture shows that the group was taken into account.
  EXPECT_EQ(view->buyIndex, 2);
  EXPECT_EQ(SpriteName(view->buyPanelCard), "Sprites/CollectingDebris/GameConsoleCard");
  EXPECT_EQ(SpriteName(view->rewardCard), "Sprites/CollectingDebris/GameConsoleCard");
}

TEST_F(PuzzleTest, AnUpdateReachesItsRowWhetherOrNotItsGroupShows) {
  ASSERT_NE(Show(), nullptr);
  Store("Camera", DataNames::Data_CollectingDebrisPuzzleCount, 3);
  // Group 1 is off screen while group 0 shows, yet its row must take the new count at once.
  Data().UpdateCollectingDebrisItemInfo(1, 0);
  EXPECT_EQ(Row(1, 0)->puzzleSliderText->text, "3/12");
  EXPECT_EQ(Row(0, 0)->puzzleSliderText->text, "0/6");
  // The text is checked right after the update, the bar only after this run. 3 of 12 pieces fill
  // it to 0.25.
  Run(0.3);
  EXPECT_FLOAT_EQ(Row(1, 0)->puzzleSliderImage->fillAmount(), 0.25f);
  EXPECT_EQ(Row(1, 0)->nameText->text, ScreenSupport::Localised("Camera"));
  EXPECT_EQ(SpriteName(Row(1, 0)->iconImage), "Sprites/CollectingDebris/CameraIcon");
}

TEST_F(PuzzleTest, TheEntranceOpensTheScreenAndChangesItsPictureEveryTenSeconds) {
  Node* node = world.CreateNode("PuzzleEntrance");
  Image* image = node->AddComponent<Image>();
  node->AddComponent<Button>();
  auto* entrance = node->AddComponent<CollectingDebrisEnterBtn>();
  // The pictures are added after the component but before the first frame runs, so the first
  // change already finds all three.
  for (const char* face : {"entrance0", "entrance1", "entrance2"})
    entrance->sprites.push_back(
        Resources::LoadSprite(std::string("Sprites/CollectingDebris/") + face));
  Run(9.9);
  EXPECT_EQ(entrance->currentIndex, 0);
  Run(0.2);
  EXPECT_EQ(entrance->currentIndex, 1);
  EXPECT_EQ(SpriteName(image), "Sprites/CollectingDebris/entrance1");
  // Two more changes fall within these 20 s, taking the index from 1 to 2 and then round to 0.
  Run(20);
  EXPECT_EQ(entrance->currentIndex, 0);
  EXPECT_EQ(SpriteName(image), "Sprites/CollectingDebris/entrance0");

  node->GetComponent<Button>()->Press();
  Run(kFrame);
  EXPECT_TRUE(ui->ViewIsActive(WindowNames::CollectingDebrisView));
}

}  // namespace
}  // namespace bs::screenstest
