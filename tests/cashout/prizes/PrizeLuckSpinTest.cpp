// The prize wheel: which reward each segment opens, the daily free spin and the ad after it, the
// fairness of the draw, and the wheel of the prize screen turning, landing and blocking input.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cashout/prizes/PrizeLuckSpin.h"
#include "cashout/prizes/PrizeWheelTestSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(FlowProbeView)

namespace {

using prizewheeltest::PrizeWheelTest;

constexpr const char* kReceive = "PP_AM/ReceiveView";
constexpr const char* kPrizeReceive = "iPhone12/PrizeReceiveView";

struct Reward {
  std::string window, currency, event;
  friend bool operator==(const Reward&, const Reward&) = default;
};

struct PrizeSpinActionsTest : PrizeWheelTest {
  // The window that the last action opened, with its currency and event; closed again.
  Reward Opened() {
    for (const char* window : {kReceive, kPrizeReceive}) {
      if (!Showing(window)) continue;
      Reward r{window, std::any_cast<std::string>(LastArgs(window).at(0)),
               std::any_cast<std::string>(LastArgs(window).at(1))};
      Hide(window);
      return r;
    }
    return {};
  }
};

TEST_F(PrizeSpinActionsTest, SegmentTwoPaysPayPalSegmentSixAmazonEveryOtherPrizePoints) {
  ASSERT_EQ(Data().PrizeSpinNames().size(), 8u);
  const Reward payPal{kReceive, "PayPal", "PuzzlePP1"};
  const Reward amazon{kReceive, "Amazon", "PuzzleAM1"};
  const Reward points{kPrizeReceive, "iPhone12", "PuzzleiP1"};
  const std::array<Reward, 8> expected{points, points, payPal, points,
                                       points, points, amazon, points};
  for (int k = 0; k < 8; ++k) {
    manager->GetPrizeSpinAward(k);
    EXPECT_EQ(Opened(), expected[static_cast<size_t>(k)]) << "segment " << k;
  }
}

TEST_F(PrizeSpinActionsTest, TheDaysFirstSpinIsFreeEveryFurtherOneWaitsForAnAd) {
  int spins = 0;
  const auto spin = [&] { manager->PrizeLuckSpinBtnEvent([&] { ++spins; }, {}, {}); };
  ASSERT_TRUE(Data().IsPrizeFreeSpin());  // a first visit

  spin();
  EXPECT_EQ(spins, 1);
  EXPECT_TRUE(ad->rewarded.empty());
  EXPECT_EQ(Prefs().GetString("Data_PrizeLuckSpinDaily"), "2024-03-10");
  EXPECT_FALSE(Data().IsPrizeFreeSpin());

  spin();
  ASSERT_EQ(ad->rewarded.size(), 1u);
  EXPECT_EQ(ad->rewarded[0].scenes, "Prize Luck Spin");
  EXPECT_EQ(ad->rewarded[0].position, "SpinBtn");
  EXPECT_EQ(spins, 1);
  ad->Succeed();
  EXPECT_EQ(spins, 2);

  // The next calendar day brings the free spin back.
  clock.AddSeconds(12 * 3600);
  Data().UpdateNowDateTime();
  Data().UpdatePrizeFreeSpin();
  ASSERT_TRUE(Data().IsPrizeFreeSpin());
  spin();
  EXPECT_EQ(spins, 3);
  EXPECT_TRUE(ad->rewarded.empty());
}

// Each segment within 2 % of an eighth (12.25 % to 12.75 %) for this seed, and the counts
// together as even as a fair wheel's: below the chi-square bound that a fair wheel passes 999
// times in 1000 (7 degrees of freedom). A biased draw (modulo bias, a segment never drawn, an
// off-by-one) lands far outside both.
TEST_F(PrizeSpinActionsTest, EightySeededThousandDrawsAreEvenOverTheEightSegments) {
  random.Seed(1);
  constexpr int kDraws = 80000;
  std::array<int, 8> counts{};
  for (int n = 0; n < kDraws; ++n) {
    const int segment = manager->RandomPrizeLuckSpinAward();
    ASSERT_GE(segment, 0);
    ASSERT_LT(segment, 8);
    ++counts[static_cast<size_t>(segment)];
  }
  double chiSquare = 0;
  const double expected = kDraws / 8.0;
  for (size_t k = 0; k < counts.size(); ++k) {
    EXPECT_NEAR(counts[k] / double(kDraws), 1.0 / 8, 0.02 / 8) << "segment " << k;
    chiSquare += (counts[k] - expected) * (counts[k] - expected) / expected;
  }
  EXPECT_LT(chiSquare, 24.32);
}

// The wheel of the real prize screen, with the flow's held ad.
struct PrizeLuckSpinTest : PrizeSpinActionsTest {
  PrizeLuckSpinTest() {
    OpenScreen();
    wheel = screen ? screen->FindDeep("Wheel")->GetComponent<PrizeLuckSpin>() : nullptr;
  }
  void Press() { wheel->spinBtn->onClick.Invoke(); }
  float Angle() const { return wheel->turntable->localEulerAngles().z; }
  bool Blocked() const { return screen->Find("StopPanel")->activeInHierarchy(); }
  bool AdMark() const { return wheel->videoIcon->activeInHierarchy(); }
  // The segment whose picture stands nearest the pointer.
  int SegmentUnderPointer() const {
    const Vec2 pointer = screen->FindDeep("Pointer")->WorldPosition().xy();
    int best = -1;
    float bestDistance = 1e9f;
    for (int k = 0; k < 8; ++k) {
      const Vec2 d =
          wheel->prizeImages[static_cast<size_t>(k)]->node()->WorldPosition().xy() - pointer;
      const float distance = std::hypot(d.x, d.y);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = k;
      }
    }
    return best;
  }

  PrizeLuckSpin* wheel = nullptr;
};

TEST_F(PrizeLuckSpinTest, SegmentsShowTheWalletsByTheirTextsAndDevicesByTheirNames) {
  ASSERT_NE(wheel, nullptr);
  const std::vector<std::string>& names = Data().PrizeSpinNames();
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(wheel->prizeTexts[k]->text, names[k]);
    EXPECT_NE(wheel->prizeImages[k]->sprite, nullptr) << names[k];
  }
}

TEST_F(PrizeLuckSpinTest, AFreeSpinTurnsTwoSecondsInOutCubicBlockingTheScreenThenPays) {
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(AdMark());
  Press();
  EXPECT_TRUE(ad->rewarded.empty());
  EXPECT_FALSE(wheel->isCanSpin);
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(AdMark());  // the next spin costs an ad
  const float end = wheel->endAngle + PrizeLuckSpin::kSpinTurns;

  // A press while it turns is ignored: no ad, no second spin.
  Press();
  EXPECT_TRUE(ad->rewarded.empty());

  // The tween starts with the next frame's tween pass.
  Run(0.5);
  EXPECT_NEAR(Angle(), end * static_cast<float>(Evaluate(Ease::InOutCubic, 0.25)), 3.0f);
  Run(0.5);
  EXPECT_NEAR(Angle(), end * 0.5f, 3.0f);
  EXPECT_FALSE(Showing(kReceive) || Showing(kPrizeReceive));
  Run(1.05);
  EXPECT_FLOAT_EQ(Angle(), end);
  EXPECT_TRUE(wheel->isCanSpin);
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Showing(kReceive) || Showing(kPrizeReceive));
}

TEST_F(PrizeLuckSpinTest, ASkippedAdLeavesTheWheelStillAndSpinnable) {
  ASSERT_NE(wheel, nullptr);
  Press();
  Run(2.2);
  CloseRewardWindows();
  const float rest = Angle();

  Press();
  ASSERT_EQ(ad->rewarded.size(), 1u);
  ad->Skip();
  Run(2.2);
  EXPECT_EQ(Angle(), rest);
  EXPECT_TRUE(wheel->isCanSpin);
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(Showing(kReceive) || Showing(kPrizeReceive));

  Press();
  ASSERT_EQ(ad->rewarded.size(), 1u);
  ad->Succeed();
  EXPECT_FALSE(wheel->isCanSpin);
  Run(2.2);
  EXPECT_NE(Angle(), rest);
  EXPECT_TRUE(Showing(kReceive) || Showing(kPrizeReceive));
}

TEST_F(PrizeLuckSpinTest, EverySpinRestsInsideTheDrawnSegmentAfterFiveWholeTurns) {
  ASSERT_NE(wheel, nullptr);
  Data().SwitchIsSkipAd();  // every spin after the first pays at once
  std::array<int, 8> landed{};
  for (int spin = 0; spin < 200; ++spin) {
    const float start = std::fmod(Angle(), 360.0f);
    Press();
    Run(2.05);
    ASSERT_TRUE(wheel->isCanSpin) << "spin " << spin;
    CloseRewardWindows();
    const int k = wheel->awardIndex;
    ++landed[static_cast<size_t>(k)];
    // Angles measured from the segment's centre, so segment 0 needs no wrap.
    float offset = std::fmod(Angle() - 45.0f * k, 360.0f);
    if (offset > 180) offset -= 360;
    EXPECT_LE(std::fabs(offset), 22.5f) << "spin " << spin << " segment " << k;
    EXPECT_EQ(SegmentUnderPointer(), k) << "spin " << spin;
    // Five turns from 0, less the start and half a segment at most: never the short way round.
    EXPECT_GE(Angle() - start, PrizeLuckSpin::kSpinTurns - 360 - 22.5f) << "spin " << spin;
  }
  for (int count : landed) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace bs
