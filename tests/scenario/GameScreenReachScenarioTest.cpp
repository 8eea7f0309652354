// Every control of the game screen stays within a finger's reach: under the banner that the
// swipes bring, next to the wallet hint, and after the popups and the wheel have come and gone.
// The game runs with the services of a headless run (the reward layer open, as by default) and is
// driven by the automation commands, whose `tap` refuses a control that something covers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/TouchControl.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/CanvasGeometry.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of a node's rect that its masks (a scroll list's viewport) leave visible.
Rect VisibleRect(const Node& node) {
  Rect r = CanvasRect(node);
  for (const Node* above = node.parent(); above; above = above->parent())
    if (above->GetComponent<RectMask>()) r = Intersect(r, CanvasRect(*above));
  return r;
}

constexpr const char* kBottomRow[] = {"//BusinessEntrance", "//SafeBoxEntrance",
                                      "//FinantialEntrance"};

class GameScreenReachScenarioTest : public HeadlessRunTest {
 protected:
  GameScreenReachScenarioTest() : HeadlessRunTest("billstack-reach-") {}

  // `outletSale`: the Amazon outlet's sale is on (its announcement state stored before the start),
  // so the start-up announces it and the game screen has the outlet's entrance.
  void Start(bool outletSale = false) {
    Boot(5);
    if (outletSale) Prefs().SetInt("IsAmazonPrimeDayPanel", 2);
    std::string error;
    scene = host->LoadScene("Prefabs/Game", error);
    ASSERT_NE(scene, nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
    if (!outletSale) return;
    // The announcement leads to the outlet; closed, the outlet leaves its entrance behind.
    ASSERT_TRUE(Active("//AmazonPrimeDayPanel"));
    ASSERT_TRUE(Run("tap //PrimeDayEnjoyButton\nwait 1\ntap //OutletCloseButton\nwait 1"));
    ASSERT_TRUE(Active("//AmazonOutletEntrance"));
  }

  Node* Find(const std::string& path) { return host->world().Find(path); }
  bool Active(const std::string& path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  int Swipes() const { return GameManager::instance->TouchControl()->currentClicknNum; }

  // Takes the reward popups that show until none does: the plain button, else the ad button
  // (the video pays). What a reward leaves behind (the wallet hint) stays.
  ::testing::AssertionResult TakePopups() {
    // The twentieth swipe's rating view, closed without a rating.
    if (Active("//EvaluationView"))
      if (auto closed = Run("tap //EvaluationConfirm\nwait 0.5"); !closed) return closed;
    for (int popups = 0; Active("//ReceiveView"); ++popups) {
      if (popups == 10) return ::testing::AssertionFailure() << "popups without end";
      const char* take = Active("//ReceiveView/Bg/getButton")
                             ? "tap //ReceiveView/Bg/getButton\nwait 2.5"
                             : "ads reward\ntap //ReceiveView/Bg/getAdButton\nwait 8";
      if (auto taken = Run(take); !taken) return taken;
    }
    return ::testing::AssertionSuccess();
  }

  // Every control of the game screen that a player could press now (active and interactable
  // widgets, and the banknote stack).
  std::vector<Node*> Controls() {
    std::vector<Node*> controls;
    CollectControls(*scene, controls);
    EXPECT_GE(controls.size(), 10u) << "the walk found too few controls";
    return controls;
  }
  // The controls whose centre does not take a press, with what covers them.
  std::vector<std::string> UnreachableControls() {
    ScriptContext context{*host};
    std::vector<std::string> unreachable;
    for (Node* control : Controls()) {
      Vec2 point;
      std::string error;
      if (!PressPoint(context, control->Path(), point, error)) unreachable.push_back(error);
    }
    return unreachable;
  }
  // The controls anywhere (the game screen, its panels, the reward layer's screens) whose visible
  // part reaches under the banner strip, even by an edge.
  std::vector<std::string> ControlsUnder(const Node& strip) {
    std::vector<Node*> controls;
    CollectControls(*host->world().root(), controls);
    std::vector<std::string> under;
    for (Node* control : controls)
      if (!control->IsChildOf(strip.parent()) && Overlap(VisibleRect(*control), CanvasRect(strip)))
        under.push_back(control->Path());
    return under;
  }

  // The controls of an open panel or screen whose visible part meets the bottom row and that a
  // press there does not reach: the bottom row draws over the upgrade panels, as their tabs.
  std::vector<std::string> ControlsBehindTheBottomRow(const std::string& opened) {
    std::vector<Node*> controls;
    CollectControls(*Find(opened), controls);
    std::vector<std::string> behind;
    for (Node* control : controls)
      for (const char* tab : kBottomRow) {
        const Rect meet = Intersect(VisibleRect(*control), CanvasRect(*Find(tab)));
        if (meet.w <= 0 || meet.h <= 0) continue;
        const Node* hit = host->input().Raycast({meet.x + meet.w / 2, meet.y + meet.h / 2});
        if (hit != control && !(hit && hit->IsChildOf(control)))
          behind.push_back(control->Path() + " behind " + tab);
      }
    return behind;
  }

  Node* scene = nullptr;

 private:
  static void CollectControls(Node& node, std::vector<Node*>& out) {
    if (!node.activeInHierarchy()) return;
    const auto* widget = node.GetComponent<Selectable>();
    if ((widget && widget->IsInteractable()) || node.GetComponent<TouchControl>())
      out.push_back(&node);
    for (auto& child : node.children()) CollectControls(*child, out);
  }
};

// Each control of the top band and of the bottom row, what its press opens and how that closes.
struct Opening {
  const char* control;
  const char* opens;
  const char* close;
};
constexpr Opening kBandAndRow[] = {
    {"//PayPalWallet", "//TimeLeftView", "//TimeLeftCloseButton"},
    {"//AmazonWallet", "//CashOutView", "//CashOutCloseButton"},
    {"//BTCWallet", "//BTCCashOutView", "//BTCCloseButton"},
    {"//SettingsButton", "//SettingsPanel/View", "//SettingsClose"},
    {"//BusinessEntrance", "//BusinessPanel/View", "//BusinessClose"},
    {"//SafeBoxEntrance", "//SafeBoxDataPanel/View", "//SafeBoxDataClose"},
    {"//FinantialEntrance", "//FinantialPanel/View", "//FinantialClose"},
};

// Twenty-five swipes, the popups taken as they come: the twentieth brings the banner, and from
// then on every control of the screen still takes a press, and each control of the top band and
// of the bottom row opens its screen and closes again.
TEST_F(GameScreenReachScenarioTest, AfterTwentyFiveSwipesEveryControlUnderTheBannerIsPressable) {
  // Developer mode adds the test panel's corner entrance, and the outlet's sale its entrance; both
  // must leave every control free too.
  options.developer = true;
  Start(true);
  ASSERT_TRUE(Active("//TestPanelEntrance"));
  EXPECT_EQ(services->ads().bannerStrip(), nullptr)
      << "closing the outlet brought a banner that was not showing";
  while (Swipes() < 25) {
    const int before = Swipes();
    ASSERT_TRUE(TakePopups());
    ASSERT_TRUE(Run("key space\nwait 0.25"));
    ASSERT_TRUE(Swipes() > before || Active("//ReceiveView")) << "swipe " << before + 1;
  }
  ASSERT_TRUE(Run("wait 2"));
  ASSERT_TRUE(TakePopups());
  // A press anywhere dismisses the wallet hint; the swipe lets the screen settle afterwards.
  ASSERT_TRUE(Run("key space\nwait 2"));
  ASSERT_TRUE(TakePopups());

  const Node* banner = services->ads().bannerStrip();
  ASSERT_NE(banner, nullptr) << "the twentieth swipe showed no banner";
  ASSERT_TRUE(banner->activeInHierarchy());
  const Node& strip = *banner->Find("AdBanner");
  EXPECT_EQ(ControlsUnder(strip), std::vector<std::string>{});
  EXPECT_EQ(UnreachableControls(), std::vector<std::string>{});
  for (const Opening& o : kBandAndRow) {
    SCOPED_TRACE(o.control);
    ASSERT_FALSE(Active(o.opens));
    ASSERT_TRUE(Run(std::string("tap ") + o.control + "\nwait 1"));
    EXPECT_TRUE(Active(o.opens));
    EXPECT_EQ(ControlsUnder(strip), std::vector<std::string>{});
    EXPECT_EQ(ControlsBehindTheBottomRow(o.opens), std::vector<std::string>{});
    ASSERT_TRUE(Run(std::string("tap ") + o.close + "\nwait 1"));
    EXPECT_FALSE(Active(o.opens));
  }
  // The outlet takes the banner away while it shows, and gives it back when it closes.
  ASSERT_TRUE(Run("tap //AmazonOutletEntrance\nwait 1"));
  EXPECT_TRUE(Active("//AmazonOutletPanel"));
  EXPECT_EQ(services->ads().bannerStrip(), nullptr) << "the banner shows over the outlet";
  EXPECT_EQ(ControlsBehindTheBottomRow("//AmazonOutletPanel"), std::vector<std::string>{});
  ASSERT_TRUE(Run("tap //OutletCloseButton\nwait 1"));
  EXPECT_FALSE(Active("//AmazonOutletPanel"));
  EXPECT_NE(services->ads().bannerStrip(), nullptr) << "the banner stays for the run";
  EXPECT_EQ(UnreachableControls(), std::vector<std::string>{});
}

// The top band holds four wallets and the gear in one row above the winners' strip: none covers
// another, no wallet the strip, each stays a finger's size (48 points of the default 540 x 1170
// window, 96 canvas units, on each side) and inside the screen, and each takes a press at its
// centre.
TEST_F(GameScreenReachScenarioTest, TheTopBandsControlsSitSideBySideEachAFingersSize) {
  Start();
  constexpr const char* kBand[] = {"//PayPalWallet", "//AmazonWallet", "//BTCWallet",
                                   "//DiamondButton", "//SettingsButton"};
  const Rect strip = CanvasRect(*Find("//Marquee"));
  const Rect screen{-540, -1170, 1080, 2340};
  for (size_t i = 0; i < std::size(kBand); ++i) {
    SCOPED_TRACE(kBand[i]);
    ASSERT_TRUE(Active(kBand[i]));
    const Rect r = CanvasRect(*Find(kBand[i]));
    EXPECT_GE(r.w, 96.0f);
    EXPECT_GE(r.h, 96.0f);
    EXPECT_TRUE(screen.Contains({r.x, r.y}) && screen.Contains({r.x + r.w, r.y + r.h}));
    // The gear reaches a few units into the strip, which takes no presses; the wallets stay
    // clear of it.
    if (i < 4) {
      EXPECT_FALSE(Overlap(r, strip)) << "over the winners' strip";
    }
    for (size_t j = i + 1; j < std::size(kBand); ++j)
      EXPECT_FALSE(Overlap(r, CanvasRect(*Find(kBand[j])))) << "over " << kBand[j];
  }
  ScriptContext context{*host};
  for (const char* control : kBand) {
    Vec2 point;
    std::string error;
    EXPECT_TRUE(PressPoint(context, control, point, error)) << error;
  }
}

// The first PayPal reward points at the wallet: the hint covers none of the money readouts and
// no control, and the next press, wherever it lands, dismisses it and still does what it does.
TEST_F(GameScreenReachScenarioTest, TheWalletHintCoversNoReadoutAndGoesWithTheNextPress) {
  Start();
  ASSERT_TRUE(Run("key space\nkey space\nkey space\nwait 1.5"));
  ASSERT_TRUE(Active("//ReceiveView"));
  ASSERT_TRUE(Run("tap //ReceiveView/Bg/getButton\nwait 2.5"));
  ASSERT_FALSE(Active("//ReceiveView"));
  ASSERT_TRUE(Active("//CashOutNewbieView/NewbieMarker")) << "no hint after the first reward";

  const Node* marker = Find("//CashOutNewbieView/NewbieMarker");
  const Rect wallet = CanvasRect(*Find("//PayPalWallet"));
  const Vec2 walletCentre{wallet.x + wallet.w / 2, wallet.y + wallet.h / 2};
  EXPECT_TRUE(CanvasRect(*marker).Contains(walletCentre)) << "the hint is not at the wallet";
  for (const auto& part : marker->children()) {
    if (!part->GetComponent<Graphic>()) continue;
    const Rect drawn = CanvasRect(*part);
    for (const char* readout : {"//Score/Board", "//TapMoney", "//IncreasePerSecond",
                                "//AmazonWallet", "//BTCWallet", "//SettingsButton"})
      EXPECT_FALSE(Overlap(drawn, CanvasRect(*Find(readout))))
          << part->name() << " over " << readout;
    const Rect amount = CanvasRect(*Find("//PayPalWallet/Amount"));
    EXPECT_FALSE(drawn.Contains({amount.x + amount.w / 2, amount.y + amount.h / 2}))
        << part->name() << " over the PayPal balance";
  }
  EXPECT_EQ(UnreachableControls(), std::vector<std::string>{});

  // A press on the double boost: the hint goes, and the boost's popup opens as without it.
  ASSERT_TRUE(Run("tap //FlashTwiceEntrance\nwait 0.5"));
  EXPECT_FALSE(Active("//CashOutNewbieView"));
  EXPECT_TRUE(Active("//FlashTwicePopup"));
  ASSERT_TRUE(Run("tap //FlashTwiceClose\nwait 1"));
  EXPECT_FALSE(Active("//FlashTwicePopup"));
  EXPECT_EQ(UnreachableControls(), std::vector<std::string>{});
  ASSERT_TRUE(Run("tap //PayPalWallet\nwait 1"));
  EXPECT_TRUE(Active("//TimeLeftView"));
}

// Twenty seconds without a touch bring the idle wheel over the screen: the hint is not drawn over
// it, and once the wheel and the reward it brings are gone, every control takes a press again.
TEST_F(GameScreenReachScenarioTest, TheIdleWheelHidesTheWalletHintAndLeavesEveryControlFree) {
  Start();
  ASSERT_TRUE(
      Run("key space\nkey space\nkey space\nwait 1.5\n"
          "tap //ReceiveView/Bg/getButton\nwait 2.5"));
  ASSERT_TRUE(Active("//CashOutNewbieView/NewbieMarker"));
  ASSERT_TRUE(Run("wait 22"));
  ASSERT_TRUE(Active("//WheelPanel/Wheel")) << "no wheel after 20 s without a touch";
  EXPECT_FALSE(Active("//CashOutNewbieView/NewbieMarker")) << "the hint shows over the wheel";

  ASSERT_TRUE(Run("tap //SpinButton\nwait 7.2"));
  std::string answer = "//WheelGet";
  for (const char* button : {"//WheelGet", "//WheelDeduct"})
    if (Active(button)) answer = button;
  ASSERT_TRUE(Run("ads reward\ntap " + answer + "\nwait 3"));
  ASSERT_TRUE(TakePopups());
  ASSERT_TRUE(Run("wait 2"));
  ASSERT_FALSE(Active("//WheelPanel/Wheel"));
  EXPECT_EQ(UnreachableControls(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bs::scenario
