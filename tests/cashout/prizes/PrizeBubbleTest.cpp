// The prize bubbles of the prize screen: six different kinds, a popped bubble replaced where it
// was by a kind none of the six showed and paying its kind's reward, an area with too few kinds
// for that, and bubbles that drift and bounce without ever leaving their walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cashout/prizes/BubbleOfPuzzles.h"
#include "cashout/prizes/PrizeBubble.h"
#include "cashout/prizes/PrizeWheelTestSupport.h"
#include "platform/engine/Button.h"

namespace bs {
namespace {

using prizewheeltest::PrizeWheelTest;

struct BubbleArea : PrizeWheelTest {
  explicit BubbleArea(int kinds = 8) : PrizeWheelTest(kinds) {
    OpenScreen();
    area = screen ? screen->FindDeep("Bubbles")->GetComponent<BubbleOfPuzzles>() : nullptr;
  }

  std::vector<PrizeBubble*> Bubbles() const {
    std::vector<PrizeBubble*> out;
    for (PrizeBubble* bubble : area->bubbleItems)
      if (bubble) out.push_back(bubble);
    return out;
  }
  std::set<int> Kinds() const {
    std::set<int> kinds;
    for (PrizeBubble* bubble : Bubbles()) kinds.insert(bubble->prizeIndex);
    return kinds;
  }
  // Taps the bubble of a slot and plays the frames until its replacement stands there (or the
  // slot stays empty); returns where the popped bubble was in its last frame.
  Vec3 Pop(int slot) {
    PrizeBubble* old = area->bubbleItems[static_cast<size_t>(slot)];
    EXPECT_NE(old, nullptr);
    if (!old) return {};
    old->getButton->onClick.Invoke();
    Vec3 last = old->node()->localPosition();
    for (int frame = 0; frame < 60 && area->bubbleItems[static_cast<size_t>(slot)] == old;
         ++frame) {
      last = old->node()->localPosition();
      world.Step(kFrame);
    }
    world.Step(kFrame);  // the popped one goes at the end of its frame
    CloseRewardWindows();
    return last;
  }

  BubbleOfPuzzles* area = nullptr;
};

TEST_F(BubbleArea, SixKindsAtTheSlotsAndEveryPopReplacedInPlaceByAKindNoneShowed) {
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(Bubbles().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    PrizeBubble* bubble = area->bubbleItems[static_cast<size_t>(i)];
    EXPECT_EQ(bubble->node()->name(), "PrizeBubble" + std::to_string(i));
    EXPECT_EQ(bubble->bubbleIndex, i);
    EXPECT_EQ(bubble->prizeIndex, area->indexs[static_cast<size_t>(i)]);
    // One frame of drift since it was placed.
    const Vec2 slot = area->bubbleItemPos[static_cast<size_t>(i)].xy();
    EXPECT_NEAR(bubble->BodyPosition().x, slot.x, 0.5f);
    EXPECT_NEAR(bubble->BodyPosition().y, slot.y, 0.5f);
  }
  EXPECT_EQ(Kinds().size(), 6u);
  Run(0.5);  // grown: the colliders are on
  for (PrizeBubble* bubble : Bubbles()) EXPECT_TRUE(bubble->circleCollider2D.enabled);

  for (int pop = 0; pop < 30; ++pop) {
    const int slot = pop * 5 % 6;
    const std::set<int> before = Kinds();
    const Vec3 where = Pop(slot);
    PrizeBubble* fresh = area->bubbleItems[static_cast<size_t>(slot)];
    ASSERT_NE(fresh, nullptr) << "pop " << pop;
    EXPECT_FALSE(before.count(fresh->prizeIndex)) << "pop " << pop;
    EXPECT_EQ(Kinds().size(), 6u) << "pop " << pop;
    EXPECT_NEAR(fresh->node()->localPosition().x, where.x, 2.0f) << "pop " << pop;
    EXPECT_NEAR(fresh->node()->localPosition().y, where.y, 2.0f) << "pop " << pop;
    EXPECT_EQ(screen->FindDeep("PrizeBubble" + std::to_string(slot)), fresh->node());
  }
}

TEST_F(BubbleArea, APoppedBubblePaysItsKindsRewardOnce) {
  ASSERT_NE(area, nullptr);
  Run(0.5);
  struct Case {
    int kind;
    const char* window;
    const char* currency;
    const char* event;
  };
  for (const Case& c : {Case{0, "PP_AM/ReceiveView", "PayPal", "BubblePP"},
                        Case{1, "PP_AM/ReceiveView", "Amazon", "BubbleAM"},
                        Case{2, "iPhone12/PrizeReceiveView", "iPhone12", "MasterCardiP"},
                        Case{7, "iPhone12/PrizeReceiveView", "iPhone12", "MasterCardiP"}}) {
    PrizeBubble* bubble = Bubbles().front();
    bubble->prizeIndex = c.kind;
    const int shows = Shows(c.window);
    // A second tap while it shrinks is no second reward.
    bubble->getButton->onClick.Invoke();
    bubble->getButton->onClick.Invoke();
    Run(0.3);
    EXPECT_EQ(Shows(c.window), shows) << "kind " << c.kind << " paid before it popped";
    Run(0.2);
    ASSERT_EQ(Shows(c.window), shows + 1) << "kind " << c.kind;
    EXPECT_EQ(std::any_cast<std::string>(LastArgs(c.window).at(0)), c.currency);
    EXPECT_EQ(std::any_cast<std::string>(LastArgs(c.window).at(1)), c.event);
    CloseRewardWindows();
    Run(0.5);
  }
}

TEST_F(BubbleArea, BubblesDriftAndBounceButStayInsideTheirWalls) {
  ASSERT_NE(area, nullptr);
  const Vec2 size = area->bubbleItemParent->size();
  std::vector<Vec2> start;
  for (PrizeBubble* bubble : Bubbles()) start.push_back(bubble->BodyPosition());
  float farthest = 0;
  for (int second = 0; second < 600; ++second) {
    Run(1);
    const std::vector<PrizeBubble*> bubbles = Bubbles();
    ASSERT_EQ(bubbles.size(), 6u);
    for (size_t i = 0; i < bubbles.size(); ++i) {
      const Vec2 p = bubbles[i]->BodyPosition();
      const float r = bubbles[i]->circleCollider2D.radius;
      ASSERT_GE(p.x, -size.x / 2 + r - 2) << "bubble " << i << " at " << second << " s";
      ASSERT_LE(p.x, size.x / 2 - r + 2) << "bubble " << i << " at " << second << " s";
      ASSERT_GE(p.y, -size.y + r - 2) << "bubble " << i << " at " << second << " s";
      ASSERT_LE(p.y, -r + 2) << "bubble " << i << " at " << second << " s";
      farthest = std::max(farthest, std::hypot(p.x - start[i].x, p.y - start[i].y));
      // The picture follows its body.
      EXPECT_NEAR(bubbles[i]->node()->localPosition().x, p.x, 2.0f);
    }
  }
  EXPECT_GT(farthest, 100.0f);
}

// With fewer kinds than six bubbles and the one being replaced, the area shows what it can.
struct FewKinds : BubbleArea, ::testing::WithParamInterface<int> {
  FewKinds() : BubbleArea(GetParam()) {}
};

TEST_P(FewKinds, TheAreaShowsFewerBubblesOfDifferentKindsAndKeepsPopping) {
  ASSERT_NE(area, nullptr);
  // Kinds 0 and 1 are always there: the wallets' own pictures.
  const int kinds = std::max(2, GetParam());
  EXPECT_EQ(static_cast<int>(Bubbles().size()), std::min(6, kinds));
  EXPECT_EQ(static_cast<int>(Kinds().size()), std::min(6, kinds));
  Run(0.5);
  for (int pop = 0; pop < 12; ++pop) {
    const std::vector<PrizeBubble*> bubbles = Bubbles();
    ASSERT_FALSE(bubbles.empty()) << "pop " << pop;
    Pop(bubbles[static_cast<size_t>(pop) % bubbles.size()]->bubbleIndex);
    // The popped kind cannot come back at once, so one slot stays empty from then on.
    EXPECT_EQ(static_cast<int>(Bubbles().size()), std::min(6, kinds - 1)) << "pop " << pop;
    EXPECT_EQ(Kinds().size(), Bubbles().size()) << "pop " << pop;
    Run(0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FewKinds, ::testing::Values(0, 2, 4, 6));

}  // namespace
}  // namespace bs
