// The rating view on its real template: the lit stars follow the last star pressed, and only four
// or five stars reach the store page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrdersTestSupport.h"
#include "ads/CAd.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/EvaluationView.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/native/NativePlugin.h"

namespace bs::screenstest {
namespace {

// Counts the store page requests that reach the device.
struct StoreRecorder : NativePlugin {
  // Points to a counter owned by the fixture, which must outlive the recorder.
  int* market;
  explicit StoreRecorder(int* count) : market(count) {}
  void openURL(std::string_view) override {}
  void navigateToMarket() override { ++*market; }
  void shareApp() override {}
  void vibrateLong() override {}
  std::string getISO3Country() override { return "USA"; }
};

struct EvaluationViewTest : OrdersTest {
  // market is declared before previous, so it is already 0 when the recorder receives its address.
  EvaluationViewTest() : previous(SetNative(std::make_unique<StoreRecorder>(&market))) {}
  // Puts the former plugin back while market still exists and before the base fixture tears down
  // its singletons.
  ~EvaluationViewTest() override { SetNative(std::move(previous)); }

  EvaluationView* Show() {
    Open(WindowNames::EvaluationView, LayerNames::TipLayer);
    return Window<EvaluationView>(WindowNames::EvaluationView);
  }
  // The first child of a star is its lit picture. activeSelf is read, so the result does not
  // depend on whether the view itself is visible.
  static std::vector<bool> Lit(const EvaluationView& view) {
    std::vector<bool> lit;
    for (const Button* star : view.starBtns)
      lit.push_back(star->node()->children().front()->activeSelf());
    return lit;
  }

  int market = 0;
  std::unique_ptr<NativePlugin> previous;
};

TEST_F(EvaluationViewTest, TheLastStarPressedDecidesHowManyAreLit) {
  EvaluationView* view = Show();
  ASSERT_NE(view, nullptr) << Resources::LastError();
  ASSERT_EQ(view->starBtns.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(view->starBtns[static_cast<std::size_t>(i)]->node()->name(),
              "Star" + std::to_string(i));
  EXPECT_EQ(Lit(*view), std::vector<bool>(5, false));

  view->starBtns[2]->onClick.Invoke();
  EXPECT_EQ(view->starCount, 3);
  EXPECT_EQ(Lit(*view), (std::vector<bool>{true, true, true, false, false}));
  // Pressing a lower star also turns the higher ones off: index 0 after index 2 leaves one lit,
  // not three.
  view->starBtns[0]->onClick.Invoke();
  EXPECT_EQ(view->starCount, 1);
  EXPECT_EQ(Lit(*view), (std::vector<bool>{true, false, false, false, false}));

  // Opened again, it starts from no star.
  view->starBtns[4]->onClick.Invoke();
  // Hidden directly, without confirming, so the return to zero stars must come from opening the
  // view.
  view->node()->SetActive(false);
  view = Show();
  EXPECT_EQ(view->starCount, 0);
  EXPECT_EQ(Lit(*view), std::vector<bool>(5, false));
}

TEST_F(EvaluationViewTest, ConfirmClosesTheViewAndOnlyFourOrFiveStarsOpenTheStore) {
  // 0 stars means that confirm is pressed without choosing one.
  const struct {
    int stars;
    int market;
  } cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    market = 0;
    EvaluationView* view = Show();
    ASSERT_NE(view, nullptr) << Resources::LastError();
    // Star buttons count from 0, so four stars are index 3. With no stars the press is skipped, as
    // the index would be -1.
    if (c.stars > 0) view->starBtns[static_cast<std::size_t>(c.stars - 1)]->onClick.Invoke();
    ASSERT_EQ(view->confirmBtn->node()->name(), "EvaluationConfirm");
    view->confirmBtn->onClick.Invoke();
    world.Step(kFrame);
    EXPECT_FALSE(ui->ViewIsActive(WindowNames::EvaluationView));
    EXPECT_EQ(market, c.market);
  }
}

// The swipes' prompt counts against the installation's three only when the view opens: without a
// window manager nothing shows and nothing is used up.
TEST_F(EvaluationViewTest, APromptCountsOnlyWhenTheViewOpens) {
  CAd::Des();
  CAd::instance().AskForReviewNow();
  world.Step(kFrame);
  EXPECT_TRUE(ui->ViewIsActive(WindowNames::EvaluationView));
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(Prefs().GetInt(CAd::kReviewCountKey, -1), 1);

  ui->CloseWindow(WindowNames::EvaluationView);
  ui->node()->Destroy();
  // Destroy alone leaves the node until the flush, and the prompt below must find no window
  // manager. The fixture's ui pointer must not be used after this.
  world.FlushDestroys();
  CAd::Des();
  CAd::instance().AskForReviewNow();
  world.Step(kFrame);
  // The 1 comes from the first prompt above; the second must not raise it.
  EXPECT_EQ(Prefs().GetInt(CAd::kReviewCountKey, -1), 1) << "no view showed: nothing used up";
  CAd::Des();
}

}  // namespace
}  // namespace bs::screenstest
