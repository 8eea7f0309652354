// The developer test panel as a developer meets it: the app's own start-up with the reward
// service open on its shipped data, the panel reached from the game screen's corner entrance and
// every button pressed through the automation commands. Outside developer mode nothing reaches it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/AmazonOutletPanel.h"
#include "cashout/screens/DiamondReceiveView.h"
#include "cashout/screens/PlugView.h"
#include "cashout/screens/PrizeReceiveView.h"
#include "cashout/screens/ReceiveView.h"
#include "game/CashOutExternalManager.h"
#include "framework/GameContext.h"
#include "game/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

// Boots the game headless, opens the developer panel by script commands and reads the results back
// from the reward layer's singletons, its window table and the stored preferences. The table
// kActions pairs each button with an optional preparation and a check, and the parameterised test
// runs each row as start, prepare, open the panel, tap, check. sceneBefore and outletBefore carry
// what a preparation saw over to its check. The helpers and the two names taken from the base
// class are public because the table's functions reach the fixture from outside through a
// PlugViewTest reference.
class PlugViewTest : public HeadlessRunTest {
 protected:
  PlugViewTest() : HeadlessRunTest("billstack-plug-") {}

 public:
  using HeadlessRunTest::host;
  using HeadlessRunTest::Run;

  // The developer option is set before Boot, and the wait comes after AddStartUp so that start-up
  // has frames to run in before CashOutBool is read. The return type has to be void because
  // gtest's ASSERT macros return without a value.
  void Start(bool developer) {
    options.developer = developer;
    Boot(7);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(cashout::DataManager::Instance()->CashOutBool) << "the reward layer did not open";
  }
  // Needs Start(true) first, since it goes through the entrance on the game screen. It can be
  // called again once PlugClose has hidden the panel.
  void OpenPanel() {
    ASSERT_TRUE(Run("tap //TestPanelEntrance\nwait 1"));
    ASSERT_TRUE(Active("//PlugView")) << "the entrance opened no panel";
  }

  Node* Find(const std::string& path) { return host->world().Find(path); }
  // False both for a node that does not exist and for one hidden by itself or by a parent; use
  // Find to tell the two apart.
  bool Active(const std::string& path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  // An entry in the window table is not enough: its reference must still yield a view, and that
  // view's node must be active along with its parents.
  bool WindowOpen(std::string_view window) {
    CashOutUIManager* ui = CashOutUIManager::Instance();
    const auto it = ui->windows.find(window);
    return it != ui->windows.end() && it->second.Get() &&
           it->second.Get()->node()->activeInHierarchy();
  }
  static cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }
  // The key is the prefix, today's index, an underscore and the mission kind, so index 3 and kind
  // 1 end in "3_1". Moving the game's date can therefore switch to another counter.
  int DayMissionDone(int kind) {
    return Prefs().GetInt(std::string(DataNames::Data_DayMissionItemNumOfDone) +
                          std::to_string(Data().DayMissionTodayIndex()) + "_" +
                          std::to_string(kind));
  }
};

// Without developer mode the game screen has no entrance, and neither the game root's handler
// nor the door into the reward layer opens the panel.
TEST_F(PlugViewTest, OutsideDeveloperModeNothingOpensThePanel) {
  Start(false);
  // A null result means the node is absent, not just hidden, which is also why the print command
  // below fails.
  EXPECT_EQ(Find("//TestPanelEntrance"), nullptr);
  EXPECT_FALSE(Run("print active //TestPanelEntrance"));
  // With no entrance to tap, both ways in are called directly; the wait afterwards gives a panel
  // time to appear before its absence is checked.
  GameManager::instance->ShowPulgPanel();
  CashOutExternalManager::instance->OpenPlugView();
  ASSERT_TRUE(Run("wait 1"));
  EXPECT_FALSE(WindowOpen(WindowNames::PlugView));
  EXPECT_EQ(Find("//PlugView"), nullptr) << "the panel was built";
}

// The entrance opens the panel on the top layer; its close button hides it and the entrance
// opens it again.
TEST_F(PlugViewTest, TheEntranceOpensThePanelAndItsCloseButtonHidesIt) {
  Start(true);
  OpenPanel();
  EXPECT_TRUE(Find("//PlugView")->IsChildOf(Find("//TopLayer")));
  ASSERT_TRUE(Run("tap //PlugClose\nwait 0.5"));
  EXPECT_FALSE(Active("//PlugView"));
  OpenPanel();
}

// What one button does, seen from the running game; `before` prepares what the action acts on.
struct Action {
  // Must equal the row's position in kActions; it also forms the node name to tap and the test's
  // name.
  int button;
  const char* does;
  // May be null. It runs on the started game, before the panel opens.
  std::function<void(PlugViewTest&)> before;
  // Called without a null test, so every row needs one; it runs one second after the tap.
  std::function<void(PlugViewTest&)> check;
};

// gtest finds this by argument-dependent lookup, so it has to stay in Action's namespace; without
// it a failing row would be printed as raw bytes.
void PrintTo(const Action& action, std::ostream* os) {
  *os << "button " << action.button << " (" << action.does << ")";
}

// A class of its own keeps the parameter away from the plain TEST_F cases, which have none to
// read.
class PlugButtonTest : public PlugViewTest, public ::testing::WithParamInterface<Action> {};

// The game root before a scene reload.
GameManager* sceneBefore = nullptr;


// The currency's popup is open for the test event, and the service pays something for it.
template <class View>
std::function<void(PlugViewTest&)> Opens(std::string_view window, std::string currency,
                                         std::string event) {
  // The window name is captured as a view, so it must refer to text that outlives the table, while
  // currency and event are copied.
  return [window, currency, event](PlugViewTest& t) {
    ASSERT_TRUE(t.WindowOpen(window)) << window << " did not open";
    // WindowOpen has just found this entry, so the lookup is not compared with end(). The cast
    // gives null if the window holds another kind of view.
    const auto* view =
        dynamic_cast<const View*>(CashOutUIManager::Instance()->windows.find(window)->second.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currencyName, currency);
    EXPECT_EQ(view->eventName, event);
    EXPECT_TRUE(view->canShowResult.canShow) << view->canShowResult.reason;
    EXPECT_GT(view->canShowResult.value, 0);
  };
}

// Outlet items 0, 1 and 2 in stages 1, 2 and 3, and what the record held then.
std::vector<CashOutItemInfo> outletBefore;
void OutletInStages(PlugViewTest&) {
  AmazonOutletInfo& outlet = AmazonOutletPanel::Am_Info();
  ASSERT_EQ(outlet.Count, 8) << "the shipped data has the outlet's orders";
  outlet.AddStage(0, 1);
  outlet.AddStage(1, 2);
  outlet.AddStage(2, 2);
  outlet.AddStage(2, 1);
  // Copied after the stages are set and before the tap, so a later difference in the record comes
  // from what followed the preparation.
  outletBefore = outlet.cashOutItemInfos;
}
// Reads the live record at each call, unlike the copy in outletBefore.
const CashOutItemInfo& OutletItem(int i) { return AmazonOutletPanel::Am_Info().cashOutItemInfos[i]; }
// Turns a local date into seconds, so waits can be compared by subtraction even across midnight or
// a month's end.
int64_t Unix(const LocalDateTime& t) { return GameContext::clock()->FromLocal(t); }

const Action kActions[] = {
    {0, "PayPal TestPP", nullptr, Opens<ReceiveView>(WindowNames::ReceiveView, "PayPal", "TestPP")},
    {1, "Amazon TestAM", nullptr, Opens<ReceiveView>(WindowNames::ReceiveView, "Amazon", "TestAM")},
    {2, "Diamond TestDA", nullptr,
     Opens<DiamondReceiveView>(WindowNames::DiamondReceiveView, "Diamond", "TestDA")},
    {3, "iPhone12 Testip", nullptr,
     Opens<PrizeReceiveView>(WindowNames::PrizeReceiveView, "iPhone12", "Testip")},
    {4, "skip-ads switch", nullptr,
     [](PlugViewTest&) { EXPECT_TRUE(PlugViewTest::Data().IsSkipAd()); }},
    {5, "ad test", nullptr,
     [](PlugViewTest& t) { EXPECT_TRUE(t.Active("//RewardedAd")) << "no video started"; }},
    {6, "one video for the orders",
     [](PlugViewTest&) {
       // Puts the first PayPal order in stage 1, entered now, with 0 videos, so the one video
       // counted by the button gives exactly 1. The update comes last, after the three values are
       // stored.
       const CashOutItemInfo order =
           PlugViewTest::Data().GetCashOutItemInfoByCurrencyNameIndex("PayPal", 0);
       const std::string key = "PayPal" + order.itemName;
       Prefs().SetInt(key + std::string(DataNames::Data_CashOutStageIndex), 1);
       Prefs().SetInt(key + std::string(DataNames::Data_CashOutStageEnterTime),
                      PlugViewTest::Data().CurrentTimestamp());
       Prefs().SetInt(key + std::string(DataNames::Data_TaskStageVideosCount), 0);
       PlugViewTest::Data().UpdateCashOutItemInfo("PayPal", 0, false);
     },
     [](PlugViewTest&) {
       EXPECT_EQ(PlugViewTest::Data()
                     .GetCashOutItemInfoByCurrencyNameIndex("PayPal", 0)
                     .taskStageVideosCount,
                 1);
     }},
    {7, "PayPal SignPP", nullptr, Opens<ReceiveView>(WindowNames::ReceiveView, "PayPal", "SignPP")},
    {8, "Amazon OnlineAM", nullptr,
     Opens<ReceiveView>(WindowNames::ReceiveView, "Amazon", "OnlineAM")},
    {9, "Diamond DailyDA", nullptr,
     Opens<DiamondReceiveView>(WindowNames::DiamondReceiveView, "Diamond", "DailyDA")},
    {10, "iPhone12 MasterCardiP", nullptr,
     Opens<PrizeReceiveView>(WindowNames::PrizeReceiveView, "iPhone12", "MasterCardiP")},
    {11, "one day later", nullptr,
     [](PlugViewTest&) {
       const LocalDateTime now = PlugViewTest::Data().NowDateTime();
       EXPECT_EQ(now.day, 16) << "2024-03-15 moved by a day";
       EXPECT_EQ(now.month, 3);
     }},
    {12, "BTC TestBT", nullptr, Opens<ReceiveView>(WindowNames::ReceiveView, "BTC", "TestBT")},
    {13, "BTC DigBT", nullptr, Opens<ReceiveView>(WindowNames::ReceiveView, "BTC", "DigBT")},
    {14, "day mission 0, a hundred times", nullptr,
     [](PlugViewTest& t) { EXPECT_EQ(t.DayMissionDone(0), 100); }},
    {15, "day mission 1 once", nullptr,
     [](PlugViewTest& t) {
       EXPECT_EQ(t.DayMissionDone(1), 1);
       // The neighbouring counter must stay at 0, which catches a button wired to the wrong
       // mission.
       EXPECT_EQ(t.DayMissionDone(0), 0);
     }},
    {16, "day mission 2 once", nullptr,
     [](PlugViewTest& t) {
       EXPECT_EQ(t.DayMissionDone(2), 1);
       EXPECT_EQ(t.DayMissionDone(1), 0);
     }},
    {17, "the first scene afresh", [](PlugViewTest&) { sceneBefore = GameManager::instance; },
     [](PlugViewTest& t) {
       ASSERT_NE(GameManager::instance, nullptr) << "no game after the reload";
       // The old pointer is only compared, never followed, as its object may be gone after the
       // reload.
       EXPECT_NE(GameManager::instance, sceneBefore) << "the scene was not loaded afresh";
       // Counts top-level nodes named Game, leaving out one that is still being destroyed; a total
       // of 1 means the new scene replaced the old one and was not added beside it.
       int scenes = 0;
       for (const auto& top : t.host->world().root()->children())
         scenes += top->name() == "Game" && !top->IsDestroying();
       EXPECT_EQ(scenes, 1);
       EXPECT_TRUE(t.Active("//PlugView")) << "the panel lives on the persistent top layer";
       // Closing and reopening shows that the new scene's entrance works with the panel that
       // outlived the old scene.
       ASSERT_TRUE(t.Run("tap //PlugClose\nwait 0.5"));
       t.OpenPanel();
     }},
    {18, "fifty videos for the outlet", OutletInStages,
     [](PlugViewTest&) {
       EXPECT_EQ(OutletItem(0).taskStageVideosCount, 50);
       EXPECT_EQ(OutletItem(0).currentStage, 2) << "past its target of videos";
       EXPECT_EQ(OutletItem(1).taskStageVideosCount, 0) << "stage 2 counts no videos";
     }},
    {19, "the outlet's pending wait ten hours shorter", OutletInStages,
     [](PlugViewTest&) {
       // Ten hours are 10 * 3600 = 36000 seconds. Only item 1 is waiting in stage 2, so item 2,
       // already in stage 3, keeps its time and item 0 stays in stage 1.
       EXPECT_EQ(Unix(OutletItem(1).two_stageTime), Unix(outletBefore[1].two_stageTime) - 36000);
       EXPECT_EQ(OutletItem(2).two_stageTime, outletBefore[2].two_stageTime);
       EXPECT_EQ(OutletItem(0).currentStage, 1);
     }},
    {20, "the outlet's long wait thirty days shorter", OutletInStages,
     [](PlugViewTest&) {
       // Thirty days are 30 * 86400 = 2592000 seconds, taken off item 2 in stage 3, while item 1
       // in stage 2 keeps its date.
       EXPECT_EQ(Unix(OutletItem(2).three_stageTime),
                 Unix(outletBefore[2].three_stageTime) - 30 * 86400);
       EXPECT_EQ(OutletItem(1).three_stageTime, outletBefore[1].three_stageTime);
     }},
};

TEST_P(PlugButtonTest, EachButtonDoesItsAction) {
  const Action& action = GetParam();
  Start(true);
  // Ads must not be skipped at the start, or button 4's check would pass without the tap having
  // done anything.
  ASSERT_FALSE(Data().IsSkipAd());
  if (action.before) action.before(*this);
  OpenPanel();
  ASSERT_TRUE(Run("tap //PlugButton" + std::to_string(action.button) + "\nwait 1"));
  action.check(*this);
}

INSTANTIATE_TEST_SUITE_P(All, PlugButtonTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) {
                           // gtest needs a unique name for each parameter; the button number gives
                           // one, and row 12 can be picked out as Button12.
                           return "Button" + std::to_string(info.param.button);
                         });

// Every button of the table is a button of the panel, and the panel has no other.
TEST_F(PlugViewTest, ThePanelHasExactlyTheTableOfButtons) {
  Start(true);
  OpenPanel();
  // Both sizes are asserted before the loop because it indexes the table and the view's list up to
  // kButtonCount.
  ASSERT_EQ(std::size(kActions), static_cast<size_t>(PlugView::kButtonCount));
  const auto* view = Find("//PlugView")->GetComponent<PlugView>();
  ASSERT_EQ(view->buttons.size(), static_cast<size_t>(PlugView::kButtonCount));
  for (int i = 0; i < PlugView::kButtonCount; ++i) {
    EXPECT_EQ(kActions[i].button, i);
    ASSERT_NE(view->buttons[i], nullptr) << i;
    // The scripts tap by node name, so list position, table number and name must agree: entry 5 is
    // PlugButton5.
    EXPECT_EQ(view->buttons[i]->node()->name(), "PlugButton" + std::to_string(i));
  }
}

}  // namespace
}  // namespace bs::scenario
