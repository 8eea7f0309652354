// Escape against every window a template brings with a close button, each opened in the running
// game (the game scene, the services of a run, the real reward layer) the way the game opens it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/CAd.h"
#include "app/KeyboardShortcuts.h"
#include "cashout/core/CashOutEvent.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowDelegate.h"
#include "cashout/core/WindowNames.h"
#include "cashout/prizes/DiamondCashOutView.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/WheelPanel.h"
#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// (template, button) for every node of every template that has a Button and "close" in its name,
// whatever its case: what a player would take for a close button.
std::set<std::pair<std::string, std::string>> CloseButtonsOfTheTemplates() {
  // A set, so a name that occurs twice in one template counts once, and the result can be compared
  // with the cases whatever the order in which the directory is walked.
  std::set<std::pair<std::string, std::string>> found;
  const fs::path root = fs::path(BILLSTACK_SOURCE_DIR) / "assets/prefabs";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, a file that does not parse gives a discarded value. That is no
    // object either, so the next check skips it.
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    if (!tree.is_object() || !tree.contains("name")) continue;  // a data file, no template
    // The path takes the form of Case::templatePath: assets/prefabs/Game/SafeBox.json becomes
    // "Game/SafeBox", with forward slashes on every platform.
    std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    // A std::function, since the lambda has to call itself for the children. It captures itself by
    // reference, which holds because it runs only inside this loop pass.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      std::string nodeName = node.value("name", "");
      std::string lower = nodeName;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      bool button = false;
      for (const auto& c : node.value("components", nlohmann::json::array()))
        button = button || c.value("type", "") == "Button";
      // The search is looser than KeyboardShortcuts::IsCloseName: a button called "Enclose" would
      // be found here although Escape does not take it for a close button. The pair keeps the
      // node's own spelling, because the cases are compared letter by letter.
      if (button && lower.find("close") != std::string::npos) found.insert({name, nodeName});
      for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    walk(tree);
  }
  return found;
}

class EscapeRunTest : public HeadlessRunTest {
 protected:
  EscapeRunTest() : HeadlessRunTest("billstack-escape-") {}

  // The game as a run starts it, the reward layer open.
  void Start(bool attended) {
    // Headless, nobody could press an interstitial's close button, so it closes by itself.
    options.headless = !attended;
    Boot(1);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool);
  }
  // Call it only after Start: the component is looked up in the loaded scene and dereferenced
  // without a check.
  KeyboardShortcuts& Keys() {
    return *host->world().root()->GetComponentInChildren<KeyboardShortcuts>();
  }
};

// The arguments are positional and differ from window to window, so each call below has to give
// them in the order and with the types its window reads.
void Window(std::string_view name, std::string_view layer, WindowArgs args = {}) {
  CashOutUIManager::Instance()->OpenWindow(name, layer, args);
}

// One close button and the way to get it on screen. The test runs the script unless it is empty,
// then calls open unless it is null, then waits settle seconds. The panel over the safe box, for
// example, needs only its script, which opens the box, waits 2 seconds and taps on.
struct Case {
  const char* templatePath;  // under assets/prefabs, without .json
  const char* button;
  const char* script;        // what a player does to open it
  void (*open)() = nullptr;  // or how the game opens it
  bool attended = false;     // a run with a window and someone at it
  double settle = 1;         // seconds for the window to open
};

// The pairs of template and button must be exactly those that CloseButtonsOfTheTemplates finds. A
// template with two close buttons has a line for each, as each needs its own way to come up.
const Case kCases[] = {
    {"Game", "FlashTwiceClose", "tap //FlashTwiceEntrance"},
    {"Game", "AutoClose", "tap //AutoEntrance"},
    {"Game/BusinessPanel", "BusinessClose", "tap //BusinessEntrance"},
    {"Game/FinantialPanel", "FinantialClose", "tap //FinantialEntrance"},
    {"Game/SettingsPanel", "SettingsClose", "tap //SettingsButton"},
    {"Game/SafeBox", "SafeBoxClose", "tap //SafeBoxWidget", nullptr, false, 2},
    {"Game/SafeBoxDataPanel", "SafeBoxDataClose",
     "tap //SafeBoxWidget\nwait 2\ntap //ADDCoefficient", nullptr, false, 2},
    {"Ads/RewardedAd", "AdClose", "tap //FlashTwiceEntrance\nwait 1\ntap //FlashTwiceGet"},
    {"Ads/InterstitialAd", "AdClose", "",
     [] { CAd::instance().ad->ShowInterstitialAd("Test", "Slot", [] {}); }, true, 2.2},
    {"PP_AM/ReceiveView", "closeButton", "",
     [] {
       Window(WindowNames::ReceiveView, LayerNames::InfoLayer,
              {std::string("PayPal"), std::string("SwipePP"), WindowDelegate{}});
     }},
    {"PP_AM/CashOutView", "CashOutCloseButton", "",
     [] { Window(WindowNames::CashOutView, LayerNames::NormalLayer, {std::string("PayPal")}); }},
    {"PP_AM/TimeLeftView", "TimeLeftCloseButton", "",
     [] { Window(WindowNames::TimeLeftView, LayerNames::NormalLayer); }},
    {"PP_AM/CashOutEmailView", "EmailCloseButton", "",
     [] {
       Window(WindowNames::CashOutEmailView, LayerNames::InfoLayer, {std::string("PayPal"), -1});
     }},
    {"DayMissionView", "DayMissionCloseButton", "",
     [] {
       Window(WindowNames::DayMissionView, LayerNames::NormalLayer,
              {std::string("PayPal"), std::string(CashOutEvent::AwardMarqueePP)});
     }},
    {"PP_AM/CashOutSignInView", "SignInCloseButton", "",
     [] { Window(WindowNames::CashOutSignInView, LayerNames::NormalLayer); }},
    {"iPhone12/PrizeCashOutView", "PrizeCloseButton", "",
     [] {
       Window(WindowNames::PrizeCashOutView, LayerNames::NormalLayer, {std::string("iPhone12")});
     }},
    {"iPhone12/PrizeEmailView", "PrizeEmailCloseButton", "",
     [] { Window(WindowNames::PrizeEmailView, LayerNames::InfoLayer, {0}); }},
    {"PlugView", "PlugClose", "", [] { Window(WindowNames::PlugView, LayerNames::TopLayer); }},
    {"EvaluationView", "EvaluationClose", "",
     [] { Window(WindowNames::EvaluationView, LayerNames::TipLayer); }},
    {"Game/WheelPanel", "WheelClose", "", [] { GameManager::instance->WheelPanel()->ShowView(); },
     false, 2.2},
    {"PP_AM/AmazonOutletPanel", "OutletCloseButton", "",
     [] { Window(WindowNames::AmazonOutletPanel, LayerNames::NormalLayer); }},
    {"PP_AM/AmazonOutletEmailView", "OutletEmailCloseButton", "",
     [] { Window(WindowNames::AmazonOutletEmailView, LayerNames::InfoLayer, {-1}); }},
    {"Collect/CollectContent", "CollectClose", "tap //CollectEntrance"},
    {"Collect/CollectContent", "CollectBuyClose",
     "tap //CollectEntrance\nwait 1\ntap //Nova/Btns/GetBtn"},
    {"Diamond/CollectingDebrisView", "PuzzleCloseButton", "tap //PuzzleEntrance"},
    {"Diamond/CollectingDebrisView", "PuzzleBuyCloseButton",
     "tap //PuzzleEntrance\nwait 1\ntap //ClaimButton"},
    {"Diamond/DiamondCashOutView", "DiamondCloseButton", "",
     [] {
       Window(WindowNames::DiamondCashOutView, LayerNames::NormalLayer,
              {std::string("Diamond"), false});
     }},
    {"BTC/BTCCashOutView", "BTCCloseButton", "tap //BTCWallet"},
    {"BTC/BTCEmailView", "BTCEmailCloseButton", "",
     [] {
       Window(WindowNames::BTCEmailView, LayerNames::InfoLayer, {std::string("BTC"), 0});
     }},
    // The walkthrough's last page, where a player's two presses leave it.
    {"Diamond/DiamondCashOutView", "DiamondNewbieCloseButton", "",
     [] {
       Window(WindowNames::DiamondCashOutView, LayerNames::NormalLayer,
              {std::string("Diamond"), true});
       // The view is fetched right after opening it, without a check, so OpenWindow must have
       // entered it in windows by the time it returns.
       auto* view =
           dynamic_cast<DiamondCashOutView*>(CashOutUIManager::Instance()
                                                 ->windows.find(WindowNames::DiamondCashOutView)
                                                 ->second.Get());
       // Writing the step only changes the field, so RefreshNewbie has to follow for the view to
       // take up the new page.
       view->newbieStep = DiamondCashOutView::kLastNewbieStep;
       view->RefreshNewbie();
     }},
};

// GoogleTest finds this overload by argument lookup and names a failing case by its template and
// button instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.templatePath << " " << c.button; }

// The cases pin both ends of the word. It may stand first or start with a capital inside the name,
// so "ButtonClose" counts and "Enclose" does not. After it only "Button" or "Btn" is accepted
// here, so "Closet" and "CloseUpButton" fail.
TEST(EscapeRuleTest, ACloseButtonIsNamedSoWhateverThePanel) {
  const std::pair<const char*, bool> cases[] = {
      {"SafeBoxClose", true}, {"AdClose", true},        {"EmailCloseButton", true},
      {"closeButton", true},  {"CloseBtn", true},       {"close", true},
      {"Close", true},        {"Enclose", false},       {"Closet", false},
      {"closed", false},      {"CloseUpButton", false}, {"RedeemButton", false},
      {"Button", false},      {"ButtonClose", true},
  };
  for (const auto& [name, close] : cases)
    EXPECT_EQ(KeyboardShortcuts::IsCloseName(name), close) << name;
}

// The comparison works both ways: it fails for a close button that has no case, and also for a
// case whose button or template has been renamed or removed.
TEST_F(EscapeRunTest, EveryTemplatesCloseButtonHasItsCase) {
  std::set<std::pair<std::string, std::string>> cased;
  for (const Case& c : kCases) cased.insert({c.templatePath, c.button});
  EXPECT_EQ(CloseButtonsOfTheTemplates(), cased)
      << "a window with a close button needs its line in kCases";
}

// An open language list covers the settings panel's close button: the first Escape folds the
// list and leaves the panel and the language as they were, the second closes the panel.
TEST_F(EscapeRunTest, EscapeFoldsAnOpenListBeforeItClosesItsPanel) {
  Start(false);
  ASSERT_TRUE(Run("tap //SettingsButton\nwait 1\ntap //LanguageList\nwait 0.3"));
  ASSERT_NE(host->world().Find("//Dropdown List"), nullptr);
  ASSERT_TRUE(Run("key escape\nwait 0.3"));
  EXPECT_EQ(host->world().Find("//Dropdown List"), nullptr);
  // The pointer is read again after the second Escape, so this test relies on the settings panel
  // being hidden, not destroyed, when it closes.
  const Node* close = host->world().Find("//SettingsClose");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->activeInHierarchy());
  // The default of 0 differs from the expected 1, so a preference that was never stored fails as
  // well as a changed one.
  EXPECT_EQ(Prefs().GetInt("AmendInitLanguageType", 0), 1);
  ASSERT_TRUE(Run("key escape\nwait 1"));
  EXPECT_FALSE(close->activeInHierarchy());
}

class EscapeClosesTest : public EscapeRunTest, public ::testing::WithParamInterface<Case> {};

// Opens the window of one case, checks that Escape would pick that window's own button, presses
// the key, and checks that the button has gone.
TEST_P(EscapeClosesTest, EscapePressesTheWindowsCloseButtonAndTheWindowIsGone) {
  const Case& c = GetParam();
  Start(c.attended);
  if (*c.script) {
    ASSERT_TRUE(Run(c.script));
  }
  if (c.open) c.open();
  ASSERT_TRUE(Run("wait " + std::to_string(c.settle)));

  // Asking for the target before the key is pressed separates two failures: the wrong button
  // chosen, and the right button not closing its window.
  Button* close = Keys().TopMostClose();
  ASSERT_NE(close, nullptr) << "nothing for Escape to press";
  EXPECT_EQ(close->node()->name(), c.button);
  // The name alone is not enough, since both ad templates call their button "AdClose". The last
  // part of the template path must therefore be a node above the button: for "Ads/RewardedAd" the
  // node path has to contain "RewardedAd/".
  const std::string root = fs::path(c.templatePath).filename().string();
  EXPECT_NE(close->node()->Path().find(root + "/"), std::string::npos) << close->node()->Path();
  // Closing may destroy the window and the button with it. The reference then gives null, where a
  // plain pointer would dangle.
  NodeRef button(close->node());

  ASSERT_TRUE(Run("key escape\nwait 2"));
  // Both ways of closing count: the node is destroyed, or it still exists but is inactive, itself
  // or through a parent.
  EXPECT_TRUE(!button.Get() || !button.Get()->activeInHierarchy())
      << c.button << " is still on screen";
  // Another close button may be next in line, such as that of the safe box under its data panel.
  // Only the one just pressed must not be offered again.
  Button* next = Keys().TopMostClose();
  EXPECT_TRUE(!next || next->node() != button.Get());
}

// GoogleTest allows only letters, digits and underscores in these names and wants each one unique.
// Slashes are therefore replaced, and the button is added because some templates occur twice:
// "Game/SafeBox" gives "Game_SafeBox_SafeBoxClose".
INSTANTIATE_TEST_SUITE_P(EveryWindow, EscapeClosesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name =
                               std::string(info.param.templatePath) + "_" + info.param.button;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

}  // namespace
}  // namespace bs
