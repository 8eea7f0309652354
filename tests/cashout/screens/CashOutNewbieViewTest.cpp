#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrdersTestSupport.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/CashOutNewbieView.h"
#include "cashout/screens/WalletBtn.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

// The wallet hint over a small game screen of its own canvas: the PayPal wallet in the top band
// and a button where the banknote stack is, with the pointer driven through the world's input.
struct CashOutNewbieViewTest : OrdersTest {
  CashOutNewbieViewTest() {
    world.SetPhase(World::Phase::Input, [this](double, double dt) { input.Process(dt); });
    screen = world.CreateNode("Game");
    screen->SetSize({1080, 2340});
    screen->AddComponent<Canvas>();
    wallet = screen->CreateChild("PayPalWallet");
    wallet->SetActive(false);
    wallet->SetLocalPosition({-330, 1085, 0});
    wallet->SetSize({330, 116});
    wallet->AddComponent<Image>();
    wallet->AddComponent<Button>();
    auto* button = wallet->AddComponent<WalletBtn>();
    button->amountText = wallet->CreateChild("Amount")->AddComponent<Text>();
    button->isUpdatePosData = true;
    wallet->SetActive(true);
    stack = Pressable(screen, "Stack", {0, -130}, {600, 1200});
    stack->GetComponent<Button>()->onClick.AddListener([this] { ++stackClicks; });
  }

  static Node* Pressable(Node* parent, const std::string& name, Vec2 at, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(at.x, at.y);
    n->SetSize(size);
    n->AddComponent<Image>();
    n->AddComponent<Button>();
    return n;
  }
  CashOutNewbieView* ShowHint() {
    Open(WindowNames::CashOutNewbieView, LayerNames::TipLayer);
    return Window<CashOutNewbieView>(WindowNames::CashOutNewbieView);
  }
  bool HintOpen() const { return ui->ViewIsActive(WindowNames::CashOutNewbieView); }
  bool MarkerShown(const CashOutNewbieView& hint) const { return hint.btn->activeInHierarchy(); }
  void Tap(Vec2 at) {
    input.PushPointer(Input::PointerType::Down, at);
    world.Step(kFrame);
    input.PushPointer(Input::PointerType::Up, at);
    world.Step(kFrame);
  }
  Node* LayerRoot(std::string_view layer) const { return ui->uiLayers.find(layer)->second.Get(); }

  Input input{world};
  Node* screen = nullptr;
  Node* wallet = nullptr;
  Node* stack = nullptr;
  int stackClicks = 0;
};

// Whatever covers the wallet (a reward popup, a full screen, the game's own panel or wheel in the
// screen's canvas) hides the hint, which stays open and points again once the cover is gone.
TEST_F(CashOutNewbieViewTest, TheMarkerShowsOnlyWhileNothingCoversTheWallet) {
  CashOutNewbieView* hint = ShowHint();
  ASSERT_NE(hint, nullptr) << Resources::LastError();
  world.Step(kFrame);
  ASSERT_TRUE(MarkerShown(*hint));
  EXPECT_EQ(hint->btn->localPosition(), wallet->localPosition());

  const struct {
    const char* cover;
    Node* parent;
  } cases[] = {
      {"a reward popup", LayerRoot(LayerNames::InfoLayer)},
      {"a full screen", LayerRoot(LayerNames::NormalLayer)},
      {"the game's panel or wheel", screen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cover);
    Node* cover = Pressable(c.parent, "Cover", {0, 0}, {1080, 2340});
    world.Step(kFrame);
    EXPECT_FALSE(MarkerShown(*hint));
    EXPECT_TRUE(HintOpen());
    cover->SetActive(false);
    world.Step(kFrame);
    EXPECT_TRUE(MarkerShown(*hint));
    cover->Destroy();
    world.Step(kFrame);
  }
}

// The next press made with the hint in view dismisses it and still reaches what is under it; a
// press while the hint is hidden (on the popup that covers the wallet) leaves it for later.
TEST_F(CashOutNewbieViewTest, APressWithTheHintInViewDismissesItAndReachesTheControlUnderIt) {
  CashOutNewbieView* hint = ShowHint();
  ASSERT_NE(hint, nullptr) << Resources::LastError();
  world.Step(kFrame);
  ASSERT_TRUE(MarkerShown(*hint));

  Node* popup = Pressable(LayerRoot(LayerNames::InfoLayer), "Popup", {0, 0}, {1080, 2340});
  int popupClicks = 0;
  popup->GetComponent<Button>()->onClick.AddListener([&] { ++popupClicks; });
  world.Step(kFrame);
  Tap({0, -130});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_TRUE(HintOpen()) << "dismissed while nobody could see it";
  popup->SetActive(false);
  world.Step(kFrame);
  ASSERT_TRUE(MarkerShown(*hint));

  EXPECT_EQ(input.Raycast({0, -130}), stack) << "the hint catches the pointer";
  Tap({0, -130});
  EXPECT_FALSE(HintOpen());
  EXPECT_EQ(stackClicks, 1);
}

// The hint draws over the game screen and under everything that can come over that screen: the
// game's own popups, the reward layer's full screens, popups and reward effects, and the banner.
TEST_F(CashOutNewbieViewTest, TheHintDrawsOverTheScreenAndUnderPopupsEffectsAndTheBanner) {
  CashOutNewbieView* hint = ShowHint();
  ASSERT_NE(hint, nullptr) << Resources::LastError();
  Node* gamePopup = screen->CreateChild("GamePopup");
  auto* popupCanvas = gamePopup->AddComponent<Canvas>();
  popupCanvas->overrideSorting = true;
  popupCanvas->sortingOrder = 20;  // as the boosts' popups are
  gamePopup->AddComponent<Image>();
  Open(WindowNames::TimeLeftView, LayerNames::NormalLayer);
  Open(WindowNames::CashOutEmailView, LayerNames::InfoLayer, {std::string("PayPal"), 0});
  Open(WindowNames::FlyAwardView, LayerNames::TipLayer,
       {std::string("PayPal"), Vec3{-330, 1085, 0}});
  Node* banner = Resources::Instantiate("Prefabs/Ads/Banner", world);
  ASSERT_NE(banner, nullptr) << Resources::LastError();
  world.Step(kFrame);
  // Covered, the marker hides; shown anyway, it must still come out under all of them.
  hint->btn->SetActive(true);

  const std::vector<DrawItem> items = CollectDrawList(world);
  auto first = [&](const Node* under) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].node == under || items[i].node->IsChildOf(under)) return i;
    return items.size();
  };
  auto last = [&](const Node* under) {
    size_t found = items.size();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].node == under || items[i].node->IsChildOf(under)) found = i;
    return found;
  };
  const size_t hintFrom = first(hint->node()), hintTo = last(hint->node());
  ASSERT_LT(hintTo, items.size()) << "the hint draws nothing";
  EXPECT_GT(hintFrom, last(wallet));
  const struct {
    const char* what;
    const Node* node;
  } over[] = {
      {"the game's popup", gamePopup},
      {"a full screen", Window<UIBaseView>(WindowNames::TimeLeftView)->node()},
      {"a reward popup", Window<UIBaseView>(WindowNames::CashOutEmailView)->node()},
      {"a reward effect", Window<UIBaseView>(WindowNames::FlyAwardView)->node()},
      {"the banner", banner},
  };
  for (const auto& o : over) {
    ASSERT_LT(first(o.node), items.size()) << o.what << " draws nothing";
    EXPECT_LT(hintTo, first(o.node)) << "the hint draws over " << o.what;
  }
}

}  // namespace
}  // namespace bs::screenstest
