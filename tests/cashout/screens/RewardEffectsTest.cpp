/*
 * Times the two coin effects frame by frame: icons flying to a wallet, and coins thrown up by
 * physics before they fly. Each view is instantiated from its prefab and driven directly, without
 * the window manager. The tests step the world to just before the computed landing time, check
 * that nothing was reported, then step past it and expect one report for each show or burst,
 * followed by the view closing or the burst removing itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "cashout/core/WindowDelegate.h"
#include "cashout/screens/FlyAwardView.h"
#include "cashout/screens/SmallRewardView.h"
#include "cashout/screens/SmallRewards.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

namespace bs::screenstest {
namespace {

struct FlyAwardViewTest : ScreensTest {
  // A constructor cannot use the ASSERT macros, because they return from the function, so the load
  // is checked with EXPECT.
  FlyAwardViewTest() {
    Node* built = Resources::Instantiate("Prefabs/FlyAwardView", world.root());
    EXPECT_NE(built, nullptr) << Resources::LastError();
    view = built->GetComponent<FlyAwardView>();
    built->SetActive(false);  // as the window manager keeps a built window
  }
  void Show(std::string currency, Vec3 target) {
    // Besides the outcome, the delegate notes whether the view was still active at the moment of
    // reporting. This shows that the report comes before the close.
    WindowDelegate delegate{[this](bool outcome) {
      outcomes.push_back(outcome);
      activeWhenReported.push_back(view->node()->activeSelf());
    }};
    view->Open({std::move(currency), target, Resources::LoadSprite("Imgs/En/P1/Coin"), delegate});
  }
  FlyAwardView* view = nullptr;
  std::vector<bool> outcomes;
  std::vector<bool> activeWhenReported;
};

// The whole sequence runs twice on the same view, so icons and timers left in their end state by
// the first show would break the second.
TEST_F(FlyAwardViewTest, ReportsOnceAfterTheLastIconLandsAndClosesOneFrameLater) {
  ASSERT_EQ(view->icons.size(), 8u);
  const Vec3 target{-350, 700, 0};
  // Icons burst for 0.15 s, then the i-th waits 0.2 + 0.05 i s and flies 0.2 s: the last lands
  // at 0.15 + 0.2 + 0.35 + 0.2 = 0.9 s.
  for (int show = 0; show < 2; ++show) {
    outcomes.clear();
    activeWhenReported.clear();
    Show("PayPal", target);
    // Rounds up to 53 frames, about 0.883 s, which is still ahead of the last landing at 0.9 s.
    Run(0.88);
    EXPECT_TRUE(outcomes.empty()) << "show " << show;
    EXPECT_TRUE(view->icons.back()->node()->activeSelf());
    int frames = 0;
    // The limit of ten frames turns a report that never comes into a failed assertion instead of
    // an endless loop.
    while (outcomes.empty() && frames < 10) {
      world.Step(kFrame);
      ++frames;
    }
    ASSERT_EQ(outcomes, std::vector<bool>{true}) << "show " << show;
    EXPECT_EQ(activeWhenReported, std::vector<bool>{true});
    for (Image* icon : view->icons) EXPECT_FALSE(icon->node()->activeSelf());
    world.Step(kFrame);
    EXPECT_FALSE(view->node()->activeSelf());
    Run(1.0);
    EXPECT_EQ(outcomes.size(), 1u) << "one report per show";
  }
}

// The view holds five wallet copies in a fixed order, and a show activates the one for its
// currency. An unknown currency such as "Gold" has index -1, which matches no copy, so all five
// must be inactive. The texts are the zero balance in each currency's format.
TEST_F(FlyAwardViewTest, ShowsOnlyTheCopyOfItsCurrencyAtTheTarget) {
  const struct {
    const char* currency;
    int copy;  // -1: none
    const char* text;
  } cases[] = {
      {"PayPal", 0, "$0"},     {"Amazon", 1, "$0"},      {"Diamond", 2, "0.00"},
      {"iPhone12", 3, "0.00"}, {"BTC", 4, "0.00000000"}, {"Gold", -1, ""},
  };
  for (const auto& c : cases) {
    Show(c.currency, {120, 640, 0});
    for (int i = 0; i < 5; ++i) {
      Node* copy = view->wallet[static_cast<size_t>(i)].Get();
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->activeSelf(), i == c.copy) << c.currency << " copy " << i;
      if (i == c.copy) {
        EXPECT_EQ(copy->localPosition(), (Vec3{120, 640, 0})) << c.currency;
        EXPECT_EQ(copy->child(0)->GetComponent<Text>()->text, c.text) << c.currency;
      }
    }
    // Passes the 0.9 s landing and the closing frame, so the next row starts from a closed view.
    Run(1.0);
    ASSERT_FALSE(view->node()->activeSelf()) << c.currency;
  }
}

struct SmallRewardsTest : ScreensTest {
  SmallRewardsTest() {
    Node* built = Resources::Instantiate("Prefabs/SmallRewardView", world.root());
    EXPECT_NE(built, nullptr) << Resources::LastError();
    view = built->GetComponent<SmallRewardView>();
  }
  SmallRewardView* view = nullptr;
};

// Both bursts share one parent and start in the same frame, so each must keep its own coins,
// target and callback. Eight coins each make the 16 expected below.
TEST_F(SmallRewardsTest, TwoBurstsOfOneFrameCreditTwiceAndBothRemoveThemselves) {
  int credits = 0;
  const Vec3 start{0, -200, 0};
  const Vec3 target{-350, 700, 0};
  view->ShowSmallRewards(start, target, Resources::LoadSprite("Imgs/En/P1/Coin"),
                         [&] { ++credits; });
  view->ShowSmallRewards(start, {0, 700, 0}, Resources::LoadSprite("Imgs/En/P2/Coin"),
                         [&] { ++credits; });
  ASSERT_EQ(view->node()->childCount(), 2u);
  // These plain pointers are read at half a second, while the bursts still exist, and not after
  // the bursts have removed themselves.
  std::vector<Node*> coins;
  for (const auto& burst : view->node()->children())
    for (const NodeRef& rig : burst->GetComponent<SmallRewards>()->rigs) coins.push_back(rig.Get());
  ASSERT_EQ(coins.size(), 16u);

  // Thrown up: after half a second every coin is above where it started.
  Run(0.5);
  for (Node* coin : coins) EXPECT_GT(coin->localPosition().y, start.y);
  // The last coin of each burst lands at 2.5 + 0.35 + 7 * 0.05 + 0.4 = 3.6 s.
  Run(3.5 - 0.5);
  EXPECT_EQ(credits, 0);
  Run(0.15);
  EXPECT_EQ(credits, 2);
  EXPECT_EQ(view->node()->childCount(), 0u);
  // The physics bodies must go along with the nodes, or they would pile up in the world with every
  // burst.
  EXPECT_EQ(world.physics().BodyCount(), 0u);
}

// Needs no world, so the context supplies just a random source. The fixed seed makes the 2000
// draws repeatable. The direction need not have unit length: its length may be anything up to 1.
TEST(SmallRewardsDirection, StaysInsideTheUpwardCone) {
  Random random(3);
  GameContext::Scope scope{{nullptr, nullptr, &random, nullptr}};
  for (int i = 0; i < 2000; ++i) {
    const Vec2 d = SmallRewards::ShootDirection();
    ASSERT_GT(d.y, 0.3f);
    ASSERT_LT(std::abs(d.x), 0.5f);
    ASSERT_LE(d.x * d.x + d.y * d.y, 1.0f);
  }
}

}  // namespace
}  // namespace bs::screenstest
