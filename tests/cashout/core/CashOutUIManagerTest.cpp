/*
 * Checks how CashOutUIManager builds its layers from a JSON description under the resource root,
 * opens, hides and reuses windows on them, and picks an Amazon announcement at start-up. The
 * fixture creates the manager on first use, and InitLayers has to run before a window can open.
 * RecordingView notes what each show passed in, so results are read from the view, from the
 * manager's windows and uiLayers maps, and from the captured log lines. Preferences and the static
 * outlet callback outlive a single start, so the tests that depend on them clear or set them
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CashOutCoreTestSupport.h"
#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutSDK.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/UILayersRoot.h"
#include "cashout/core/WindowDelegate.h"
#include "cashout/core/WindowNames.h"
#include "framework/DeveloperMode.h"
#include "framework/GameContext.h"
#include "game/CashOutExternalManager.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

// The view of the test templates: what it was shown with, and in which state.
class RecordingView : public UIBaseView {
 public:
  // The first argument has to be a std::string, because any_cast throws on another type; a show
  // without arguments is recorded as an empty string. The node's state is sampled here to prove
  // that the manager hands over the arguments before it activates the window.
  void UI_OnEnable(const WindowArgs& obj) override {
    UIBaseView::UI_OnEnable(obj);
    shownWhileInactive.push_back(!node()->activeSelf());
    arguments.push_back(obj.empty() ? std::string() : std::any_cast<std::string>(obj[0]));
    // A show without a second argument leaves the delegate as it was, so after a first show
    // without one it is still the default, empty delegate.
    if (obj.size() > 1) delegate = std::any_cast<WindowDelegate>(obj[1]);
  }
  // Both lists gain one entry per show, so the same index in each describes the same show.
  std::vector<std::string> arguments;
  std::vector<bool> shownWhileInactive;
  WindowDelegate delegate;
  int enables = 0;

 protected:
  // The base version is not called. The first enable, which happens while the window is being
  // built, marks the view as created and is counted like the later ones.
  void OnEnable() override {
    if (!isCreate) isCreate = true;  // the build's own enable: no opening animation
    ++enables;
  }
};
BS_REGISTER_COMPONENT(RecordingView)

namespace cashouttest {
namespace {

// The test data describes only three layers, NormalLayer, InfoLayer and TopLayer. TipLayer is left
// out, which lets a known layer name serve as a missing layer below.
struct WindowManagerTest : CashOutCoreTest {
  WindowManagerTest() { Resources::SetRoot(BILLSTACK_SOURCE_DIR "/tests/cashout/core/data"); }
  // Creation is delayed so that a test can change the resource root or the outlet orders first.
  // Setting the manager pointer to null makes the next call build a new one, which is how a
  // restart is played.
  CashOutUIManager& Manager() {
    if (!manager) manager = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    return *manager;
  }
  CashOutUIManager& WithLayers() {
    Manager().InitLayers();
    return *manager;
  }
  // Yields null both for a window that was never built and for one whose view is not a
  // RecordingView. It reads the manager pointer directly, so Manager() or WithLayers() must have
  // run.
  RecordingView* View(std::string_view window) {
    const auto it = manager->windows.find(window);
    return it == manager->windows.end() ? nullptr : dynamic_cast<RecordingView*>(it->second.Get());
  }
  // An unknown layer throws from at() instead of giving null, so a wrong name ends the test at
  // once.
  Node* Layer(std::string_view name) { return manager->uiLayers.at(std::string(name)).Get(); }

  // Makes the fixture's world the current one for as long as the test runs; the scene and
  // persistence calls of GameContext take no world and depend on it.
  GameContext::Scope context{{&world, nullptr, nullptr, nullptr}};
  CashOutUIManager* manager = nullptr;
};

// The text is stored as a std::string, which is the exact type RecordingView casts to. A bare
// string literal in the list would be held as a char pointer and the cast would throw.
WindowArgs Args(std::string first) { return {std::move(first)}; }

// Runs on the shipped description instead of the test data. Child order and sorting order must
// agree, since a later layer has to draw over an earlier one.
TEST_F(WindowManagerTest, ShippedLayersStackPopupsOverScreensAndTheTestPanelOnTop) {
  Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
  CashOutUIManager& m = WithLayers();
  ASSERT_TRUE(log.lines.empty()) << log.lines.front();
  const std::vector<std::string_view> order = {LayerNames::SceneLayer,  LayerNames::BackgroudLayer,
                                               LayerNames::NormalLayer, LayerNames::InfoLayer,
                                               LayerNames::TipLayer,    LayerNames::TopLayer};
  ASSERT_EQ(m.node()->childCount(), order.size());
  // Starting at -1 lets the first layer use sorting order 0; from there each order must be
  // strictly greater, so two equal orders fail.
  int previous = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    Node* layer = m.node()->child(i);
    EXPECT_EQ(layer->name(), order[i]);
    EXPECT_EQ(m.uiLayers.at(std::string(order[i])).Get(), layer);
    const Canvas* canvas = layer->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_GT(canvas->sortingOrder, previous) << order[i];
    previous = canvas->sortingOrder;
  }
}

// The two enables and the inactive flag together fix the sequence: the window is built active,
// hidden, given its arguments, and only then activated again.
TEST_F(WindowManagerTest, FirstOpenBuildsTheWindowHiddenThenShowsItWithItsArguments) {
  CashOutUIManager& m = WithLayers();
  EXPECT_FALSE(m.ViewIsActive("TestView"));
  m.OpenWindow("TestView", LayerNames::NormalLayer, Args("first"));
  RecordingView* view = View("TestView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->node()->parent(), Layer(LayerNames::NormalLayer));
  EXPECT_TRUE(view->isCreate);
  EXPECT_EQ(view->enables, 2);  // once as built, once when shown
  EXPECT_EQ(view->arguments, std::vector<std::string>{"first"});
  EXPECT_EQ(view->shownWhileInactive, std::vector<bool>{true});
  EXPECT_TRUE(m.ViewIsActive("TestView"));
}

// The second request differs in argument, layer and callback, so each of them would reveal a
// request that was applied in part. The window stays on InfoLayer with "first".
TEST_F(WindowManagerTest, OpeningAWindowThatIsShowingDropsTheRequest) {
  CashOutUIManager& m = WithLayers();
  std::vector<bool> outcomes;
  m.OpenWindow("TestView", LayerNames::InfoLayer, Args("first"));
  m.OpenWindow("TestView", LayerNames::NormalLayer,
               {std::string("second"), WindowDelegate{[&](bool ok) { outcomes.push_back(ok); }}});
  RecordingView* view = View("TestView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->arguments, std::vector<std::string>{"first"});
  EXPECT_EQ(view->node()->parent(), Layer(LayerNames::InfoLayer));
  EXPECT_EQ(Layer(LayerNames::NormalLayer)->childCount(), 0u);
  // Invoking the empty delegate must do nothing. Had the second request replaced it, outcomes
  // would now hold true.
  view->delegate.Invoke(true);  // the first request carried no callback
  EXPECT_TRUE(outcomes.empty());
}

// Reuse means the same view object comes back. The steps cover a move to another layer (Normal to
// Info), a reopen on the same layer, and a second move (Info to Top).
TEST_F(WindowManagerTest, AHiddenWindowIsReusedOnTheLayerAskedFor) {
  CashOutUIManager& m = WithLayers();
  m.OpenWindow("TestView", LayerNames::NormalLayer, Args("first"));
  RecordingView* view = View("TestView");
  ASSERT_NE(view, nullptr);

  struct Step {
    const char* how;  // how the window was hidden
    std::string_view layer;
    std::string argument;
  };
  const std::vector<Step> steps = {
      {"closed by the manager", LayerNames::InfoLayer, "second"},
      {"closed by itself", LayerNames::InfoLayer, "third"},
      {"closed by the manager", LayerNames::TopLayer, "fourth"},
  };
  // Grows along with the view's own list. A rebuilt view would start with an empty list and so
  // fail the comparison at the first step.
  std::vector<std::string> expected = {"first"};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.how) + " then opened on " + std::string(s.layer));
    // Deactivating the node tells the manager nothing, so ViewIsActive has to follow the node's
    // real state and not a note the manager made when it opened the window.
    if (std::string_view(s.how) == "closed by itself")
      view->node()->SetActive(false);
    else
      m.CloseWindow("TestView");
    EXPECT_FALSE(m.ViewIsActive("TestView"));
    m.OpenWindow("TestView", s.layer, Args(s.argument));
    expected.push_back(s.argument);
    EXPECT_EQ(View("TestView"), view);
    EXPECT_EQ(view->node()->parent(), Layer(s.layer));
    EXPECT_EQ(view->arguments, expected);
    EXPECT_TRUE(view->shownWhileInactive.back());
    EXPECT_TRUE(m.ViewIsActive("TestView"));
  }
  // The window ended on TopLayer, so a child left on either of the other layers would be a copy
  // and not the moved window.
  EXPECT_EQ(Layer(LayerNames::NormalLayer)->childCount(), 0u);
  EXPECT_EQ(Layer(LayerNames::InfoLayer)->childCount(), 0u);
}

// Asking about or closing an unknown window must also leave the windows map without a new entry,
// as a lookup that inserts would create one.
TEST_F(WindowManagerTest, WindowsNeverOpenedAreInactiveAndCloseQuietly) {
  CashOutUIManager& m = WithLayers();
  m.CloseWindow("TestView");
  m.CloseWindow(WindowNames::PlugView);
  EXPECT_FALSE(m.ViewIsActive("TestView"));
  EXPECT_FALSE(m.ViewIsActive("NoSuchWindow"));
  EXPECT_TRUE(m.windows.empty());
  EXPECT_TRUE(log.lines.empty());
}

// A caller naming a layer or template that does not exist gets one error line and no window.
TEST_F(WindowManagerTest, UnknownLayersAndTemplatesOpenNothing) {
  struct Case {
    std::string_view window, layer;
    const char* error;
  };
  // The first two cases fail on the layer: one name is known but absent from the test data, the
  // other exists nowhere. The last two fail on the template, which is either missing or carries no
  // view.
  const std::vector<Case> cases = {
      {"TestView", LayerNames::TipLayer, "there is no layer \"TipLayer\""},
      {"TestView", "Nowhere", "there is no layer \"Nowhere\""},
      {"Missing", LayerNames::NormalLayer, "not found"},
      {"NoView", LayerNames::NormalLayer, "has no view"},
  };
  CashOutUIManager& m = WithLayers();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " on " + std::string(c.layer));
    log.lines.clear();
    m.OpenWindow(c.window, c.layer, Args("x"));
    // Nodes are removed only at the flush, so the child count below would otherwise still include
    // anything the failed open had queued for removal.
    world.FlushDestroys();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find(c.error), std::string::npos) << log.lines.back();
    EXPECT_FALSE(m.ViewIsActive(c.window));
    EXPECT_EQ(Layer(LayerNames::NormalLayer)->childCount(), 0u);
  }
  EXPECT_TRUE(m.windows.empty());
}

// Uses Manager() and not WithLayers(), so the layer map is still empty. The request then ends like
// one for an unknown layer, with exactly one log line.
TEST_F(WindowManagerTest, NothingOpensBeforeTheLayersExist) {
  Manager().OpenWindow("TestView", LayerNames::NormalLayer, Args("x"));
  EXPECT_FALSE(manager->ViewIsActive("TestView"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("there is no layer"), std::string::npos);
}

// A repeated InitLayers must not rebuild: three children and the same layer node show that nothing
// was added or replaced, and the open window stays active.
TEST_F(WindowManagerTest, ASecondStartUpKeepsTheLayersAndTheirWindows) {
  CashOutUIManager& m = WithLayers();
  m.OpenWindow("TestView", LayerNames::NormalLayer, Args("first"));
  Node* normal = Layer(LayerNames::NormalLayer);
  m.InitLayers();
  EXPECT_EQ(m.node()->childCount(), 3u);
  EXPECT_EQ(Layer(LayerNames::NormalLayer), normal);
  EXPECT_TRUE(m.ViewIsActive("TestView"));
}

// Which Amazon announcement the start-up shows, by the outlet and the stored announcement state.
TEST_F(WindowManagerTest, StartUpAnnouncesTheAmazonOutletOnlyWhenItExists) {
  struct Case {
    const char* name;
    bool cashOut;
    std::optional<int> amazonOrders;  // nothing: the data store never said
    std::optional<int> stored;        // "IsAmazonPrimeDayPanel" before the start
    std::string_view opens;           // empty: no panel
    std::optional<int> storedAfter;
  };
  // The first four Amazon orders do not belong to the outlet, and it needs eight of its own: 11
  // orders leave 7 and give none, 12 leave 8 and give one. With an outlet, a missing or 0 state is
  // stored as 1 without a panel, 1 opens the super sale and 2 opens Prime Day. Without an outlet
  // the stored state stays untouched.
  const std::vector<Case> cases = {
      {"reward layer closed", false, 12, 2, {}, 2},
      {"exactly four orders: no outlet", true, 4, 2, {}, 2},
      {"seven outlet orders count as none", true, 11, 1, {}, 1},
      {"no Amazon orders known", true, std::nullopt, std::nullopt, {}, std::nullopt},
      {"first start with an outlet", true, 12, std::nullopt, {}, 1},
      {"state 0 counts as a first start", true, 12, 0, {}, 1},
      {"super sale", true, 12, 1, WindowNames::AmazonSuperSalePanel, 1},
      {"Prime Day", true, 12, 2, WindowNames::AmazonPrimeDayPanel, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preferences and the static outlet state survive from one case to the next, so they are
    // cleared before the case sets its own values.
    Prefs().DeleteAll();
    if (c.stored) Prefs().SetInt("IsAmazonPrimeDayPanel", *c.stored);
    AmazonOutletInfo::Reset();
    AmazonOutletInfo::amazonOrders = nullptr;
    if (c.amazonOrders) {
      AmazonOutletInfo::amazonOrders = [n = *c.amazonOrders] {
        std::vector<CashOutItemInfo> orders(n);
        for (int i = 0; i < n; ++i) orders[i].index = i;
        return orders;
      };
    }
    DataManager::Instance().CashOutBool = c.cashOut;

    // A world per case gives each start its own manager. The scope is declared after the world it
    // points to, so it ends first.
    World own;
    GameContext::Scope scope({&own, nullptr, nullptr, nullptr});
    auto& m = *own.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    m.InitLayers();
    EXPECT_EQ(m.node()->childCount(), 3u);  // the layers come first in every case
    // Both panels are checked in each case, so opening the wrong one fails too; an empty name
    // matches neither.
    for (std::string_view panel :
         {WindowNames::AmazonSuperSalePanel, WindowNames::AmazonPrimeDayPanel})
      EXPECT_EQ(m.ViewIsActive(panel), panel == c.opens) << panel;
    EXPECT_EQ(Prefs().HasKey("IsAmazonPrimeDayPanel"), c.storedAfter.has_value());
    // The fallback -1 is not a state used in the table, so an absent key cannot be mistaken for a
    // stored 0.
    EXPECT_EQ(Prefs().GetInt("IsAmazonPrimeDayPanel", -1), c.storedAfter.value_or(-1));
    // The shared outlet record exists once the open layer asked for it.
    EXPECT_EQ(AmazonOutletInfo::Am_Info() != nullptr, c.cashOut);
    // The manager is a first-come singleton, so without this the next case's manager would count
    // as a late one and be removed.
    SingletonRegistry::TearDownAll();
  }
  AmazonOutletInfo::amazonOrders = nullptr;
}

// Preferences survive the teardown while the singletons do not, just as with a real restart. The
// first start finds no state and stores 1; the second reads that 1 and opens the panel.
TEST_F(WindowManagerTest, TheFirstStartStoresTheStateAndTheNextOneShowsTheSuperSale) {
  AmazonOutletInfo::amazonOrders = [] { return std::vector<CashOutItemInfo>(12); };
  DataManager::Instance().CashOutBool = true;
  WithLayers();
  EXPECT_FALSE(manager->ViewIsActive(WindowNames::AmazonSuperSalePanel));
  EXPECT_EQ(Prefs().GetInt("IsAmazonPrimeDayPanel"), 1);

  SingletonRegistry::TearDownAll();  // the process ends
  manager = nullptr;
  WithLayers();
  EXPECT_TRUE(manager->ViewIsActive(WindowNames::AmazonSuperSalePanel));
  // The callback is static and would otherwise hand its twelve orders to the tests that follow.
  AmazonOutletInfo::amazonOrders = nullptr;
}

// Parsing needs no world, so this is a plain test without the fixture. A number left out reads as
// 0, and a description without the list is valid and simply has no layers.
TEST(UILayersRootTest, ReadsLayersInOrderAndRefusesBrokenDescriptions) {
  std::string error;
  const auto root = UILayersRoot::FromJson(
      R"({"UILayers": [{"name": "TipLayer", "planeDistance": 200, "orderInLayer": 500},
                       {"name": "InfoLayer", "orderInLayer": 400}]})",
      error);
  ASSERT_TRUE(root) << error;
  ASSERT_EQ(root->UILayers.size(), 2u);
  EXPECT_EQ(root->UILayers[0].name, "TipLayer");
  EXPECT_EQ(root->UILayers[0].planeDistance, 200);
  EXPECT_EQ(root->UILayers[0].orderInLayer, 500);
  EXPECT_EQ(root->UILayers[1].name, "InfoLayer");
  EXPECT_EQ(root->UILayers[1].planeDistance, 0);

  const auto none = UILayersRoot::FromJson("{}", error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->UILayers.empty());

  // Each input is paired with its full error text, in which layers are counted from 0. An unknown
  // layer name is reported in the same words as a missing one, and a duplicate refuses the whole
  // description.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"[1, 2]", "not a JSON object"},
      {"{\"UILayers\": ", "not a JSON object"},
      {R"({"UILayers": {}})", "\"UILayers\" must be a list"},
      {R"({"UILayers": ["TipLayer"]})", "layer 0 is not an object"},
      {R"({"UILayers": [{"name": "PopupLayer"}]})", "layer 0 has no layer name"},
      {R"({"UILayers": [{"orderInLayer": 1}]})", "layer 0 has no layer name"},
      {R"({"UILayers": [{"name": "TipLayer"}, {"name": "TipLayer"}]})",
       "layer \"TipLayer\" is given twice"},
      {R"({"UILayers": [{"name": "TipLayer", "orderInLayer": 2.5}]})",
       "layer 0: \"orderInLayer\" must be a whole number"},
  };
  for (const auto& [text, message] : broken) {
    EXPECT_FALSE(UILayersRoot::FromJson(text, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

// One bad entry stops the whole start-up: no layer is built and a single line gives the parser's
// reason. The root has to be switched before InitLayers reads the file.
TEST_F(WindowManagerTest, BrokenLayerDescriptionBuildsNoLayer) {
  TempDir dir;
  dir.Write("prefabs/UILayers.json", R"({"UILayers": [{"name": "PopupLayer"}]})");
  Resources::SetRoot(dir.path);
  CashOutUIManager& m = WithLayers();
  EXPECT_TRUE(m.uiLayers.empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("layer 0 has no layer name"), std::string::npos) << log.lines[0];
}

// The game reaches the test panel through its door into the reward layer, only in developer
// mode and only while the window manager exists.
TEST_F(WindowManagerTest, TheGameOpensTheTestPanelOnTheTopLayerThroughItsDoor) {
  auto& door = *world.CreateNode("CashOutExternalManager")->AddComponent<CashOutExternalManager>();
  CashOutUIManager& m = WithLayers();
  // Outside developer mode the request is dropped silently; the empty log checked further down
  // covers this call as well.
  door.OpenPlugView();
  EXPECT_FALSE(m.ViewIsActive(WindowNames::PlugView)) << "opened outside developer mode";
  EXPECT_EQ(View(WindowNames::PlugView), nullptr) << "built outside developer mode";

  DeveloperMode::Set(true);
  door.OpenPlugView();
  // The mode is global, so it is switched off right after the call. The panel that is already open
  // stays open.
  DeveloperMode::Set(false);
  EXPECT_TRUE(m.ViewIsActive(WindowNames::PlugView));
  EXPECT_EQ(View(WindowNames::PlugView)->node()->parent(), Layer(LayerNames::TopLayer));
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  // After the flush the manager is gone. Developer mode is off here too, yet this call logs a
  // line, so a missing manager is reported whatever the mode.
  m.node()->Destroy();
  world.FlushDestroys();
  door.OpenPlugView();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("OpenPlugView() dropped"), std::string::npos) << log.lines[0];
}

// Both persistent holders: the first survives scene changes, a later one removes its object.
template <class T>
void ExpectPersistentSingleton(World& world) {
  Node* first = world.CreateNode("First");
  T* kept = first->AddComponent<T>();
  EXPECT_EQ(T::Instance(), kept);
  EXPECT_TRUE(GameContext::IsPersistent(first));
  world.CreateNode("Later")->AddComponent<T>();
  GameContext::UnloadScene();
  world.FlushDestroys();
  EXPECT_EQ(world.root()->Find("Later"), nullptr);
  EXPECT_EQ(world.root()->Find("First"), first);
  EXPECT_EQ(T::Instance(), kept);
  // Clears the instance so that no holder is left over for the tests that run later.
  SingletonRegistry::TearDownAll();
  EXPECT_EQ(T::Instance(), nullptr);
}

TEST_F(WindowManagerTest, ManagerAndHolderAreFirstComeSingletonsThatOutliveTheScene) {
  ExpectPersistentSingleton<CashOutUIManager>(world);
  ExpectPersistentSingleton<CashOutSDK>(world);
}

}  // namespace
}  // namespace cashouttest
}  // namespace bs
