/*
 * Exercises TipsView, which shows short-lived toasts and a loading overlay, in a simulated game
 * whose time passes as the tests run frames. The fixture instantiates the view's prefab into the
 * world, then the tests call the view and read back the nodes it adds under itself. Timing is
 * checked by running a set number of seconds and comparing positions, alphas and the number of
 * live toasts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameworkTestSupport.h"
#include "ToolkitTestSupport.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageMgr.h"
#include "framework/TipsView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

// The view from its template, as a scene carries it.
class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Resources::Instantiate("Prefabs/Common/TipsView", *game.world), nullptr)
        << Resources::LastError();
    view = TipsView::Instance();
    ASSERT_NE(view, nullptr);
  }
  // The ad calls are static, and those a test installs capture its local variables, so they are
  // cleared before another test can reach them.
  void TearDown() override { TipsView::SetAdCalls({}); }

  // The toasts on screen (the hidden template copy "TipsUI" is not one).
  std::vector<Node*> Toasts() const {
    // A toast shares the name of its template, so the active flag is what tells them apart. The
    // pointers are borrowed and go stale once their toast is destroyed.
    std::vector<Node*> out;
    for (const auto& child : view->node()->children())
      if (child->name() == "TipsUI" && child->activeSelf() && !child->IsDestroying())
        out.push_back(child.get());
    return out;
  }
  static std::string TextOf(Node* toast) { return toast->GetComponentInChildren<Text>(true)->text; }

  testing::ScopedMemoryPrefs prefs;
  testing::ToolkitGame game;
  TipsView* view = nullptr;
};

TEST_F(ToastTest, TheViewFromItsTemplateIsTheSceneInstance) {
  EXPECT_EQ(view->node()->name(), "TipsView");
  ASSERT_NE(view->_tipsUI, nullptr);
  EXPECT_FALSE(view->_tipsUI->node()->activeSelf()) << "the template copy is never shown";
  EXPECT_NE(view->_tipsText, nullptr);
  EXPECT_TRUE(view->_loadUI);
  EXPECT_TRUE(view->_loading);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, AToastRisesFadesInAndOutAndIsGoneAfterTwoSeconds) {
  view->CreateTipsUI("Saved!");
  ASSERT_EQ(Toasts().size(), 1u);
  Node* toast = Toasts()[0];
  EXPECT_EQ(TextOf(toast), "Saved!");
  EXPECT_EQ(toast->localPosition(), (Vec3{0, -50, 0}));

  // The toast climbs from -50 over two seconds: at half time 1 - 0.5 * 0.5 = 0.75 of a 100 unit
  // rise gives -50 + 75 = 25. By now both fades have reached their peaks, 0.5 for the background
  // and 1 for the label.
  game.Run(1.0);
  auto* background = toast->GetComponent<Image>();
  auto* label = toast->GetComponentInChildren<Text>(true);
  EXPECT_NEAR(background->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(label->color.a, 1.0f, 1e-4);
  EXPECT_NEAR(toast->localPosition().y, 25.0f, 0.5f)
      << "out-quadratic: three quarters of the way up at half time";

  game.Run(0.75);  // half-way through the fade-out, which eases out too
  // With a quadratic ease-out, half the fade's time leaves a quarter of the peak: 0.5 * 0.25 =
  // 0.125 and 1 * 0.25 = 0.25.
  EXPECT_NEAR(background->color.a, 0.125f, 0.03f);
  EXPECT_NEAR(label->color.a, 0.25f, 0.06f);

  game.Run(0.2);
  EXPECT_EQ(Toasts().size(), 1u);
  game.Run(0.1);
  EXPECT_TRUE(Toasts().empty());
  // Toasts() leaves out nodes that are being destroyed, while childCount counts what is attached,
  // so one more frame is run first.
  game.Frame();
  EXPECT_EQ(view->node()->childCount(), 2u) << "only LoadUI and the hidden TipsUI are left";
}

TEST_F(ToastTest, ToastsAreIndependentAndEachLivesTwoSeconds) {
  view->OpenTipsView("first");
  view->OpenTipsView("second");
  ASSERT_EQ(Toasts().size(), 2u) << "two calls in one frame, two toasts";
  game.Run(1.0);
  view->OpenTipsView("third");
  game.Run(1.05);
  ASSERT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(TextOf(Toasts()[0]), "third");
  game.Run(1.0);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, ToastTextsAreLocalisedUnlessShownAsGiven) {
  LanguageManager::Instance()->SetLanguage(LanguageType::PT);
  view->OpenTipsView("Not enough money");
  view->OpenTipsView("No such key");
  view->CreateTipsUI("Not enough money");
  auto toasts = Toasts();
  ASSERT_EQ(toasts.size(), 3u);
  EXPECT_EQ(TextOf(toasts[0]), "Dinheiro insuficiente");
  EXPECT_EQ(TextOf(toasts[1]), "No such key") << "not a key: shown as the lookup returns it";
  EXPECT_EQ(TextOf(toasts[2]), "Not enough money");
}

TEST_F(ToastTest, ToastsStandStillWhileGameTimeDoes) {
  view->CreateTipsUI("paused");
  game.world->SetTimeScale(0);
  // Run counts unscaled time, so three seconds of frames pass without the toast ageing, and it
  // still has its whole two seconds to live afterwards.
  game.Run(3.0);
  EXPECT_EQ(Toasts().size(), 1u);
  game.world->SetTimeScale(1);
  game.Run(2.05);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, TheOverlayShowsACaptionAndTurnsItsSpinnerKeepingItsAngle) {
  Node* overlay = view->_loadUI.Get();
  Node* spinner = view->_loading.Get();
  view->OpenLoadUI();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(overlay->GetComponentInChildren<Text>(true)->text, "Show Ad");
  // The spinner turns 100 degrees a second, so the half second after reopening adds 50 to the 100
  // kept while hidden.
  game.Run(1.0);
  EXPECT_NEAR(spinner->localEulerAngles().z, 100.0f, 0.5f);

  view->CloseLoadUI();
  EXPECT_FALSE(overlay->activeSelf());
  game.Run(1.0);
  EXPECT_NEAR(view->_loadingZ, 100.0f, 0.5f) << "a hidden overlay does not turn";

  view->OpenLoadUI("Loading");
  EXPECT_EQ(overlay->GetComponentInChildren<Text>(true)->text, "Loading");
  game.Run(0.5);
  EXPECT_NEAR(spinner->localEulerAngles().z, 150.0f, 0.5f) << "it goes on from its angle";

  // Opening twice needs one close; closing a hidden overlay is harmless.
  view->OpenLoadUI();
  view->CloseLoadUI();
  EXPECT_FALSE(overlay->activeSelf());
  view->CloseLoadUI();
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(ToastTest, TestShowAdRequestsBothAdsAndToastsTheOutcome) {
  struct Case {
    TipsView::RewardAdResult result;
    std::string toast;
  };
  // The toasts are the documented texts in the player's language.
  const Case cases[] = {
      {TipsView::RewardAdResult::Success, "看完广告回调"},
      {TipsView::RewardAdResult::Skip, "Skip ads, lose rewards."},
      {TipsView::RewardAdResult::NoAd, "Ad is not ready yet, please try again later."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> requests;
    // The callbacks answer at once, inside TestShowAD, so the outcome toast exists when it
    // returns. They hold requests by reference, which is valid for this pass alone; the next pass
    // installs new ones before calling again.
    TipsView::SetAdCalls(
        {[&](const std::string& tag, const std::string& placement, std::function<void()> close) {
           requests.push_back("interstitial[" + tag + "]" + placement);
           close();
         },
         [&](const std::string& tag, const std::string& placement,
             std::function<void(TipsView::RewardAdResult)> done) {
           requests.push_back("rewarded[" + tag + "]" + placement);
           done(c.result);
         }});
    view->TestShowAD();
    EXPECT_EQ(requests, (std::vector<std::string>{"interstitial[]C_ExitPlay", "rewarded[]C_Init"}));
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u) << c.toast;
    EXPECT_EQ(TextOf(toasts[0]), LanguageMgr::Instance()->GetValueToKey(c.toast));
    // Outlasts the toast, so that the next case again finds exactly one.
    game.Run(2.1);
  }
}

}  // namespace
}  // namespace bs
