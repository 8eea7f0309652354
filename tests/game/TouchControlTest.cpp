#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game/AssetsConfig.h"
#include "game/BigNumAddition.h"
#include "game/ComboControl.h"
#include "game/FixControl.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

using gametest::GameScene;
using gametest::GameSceneTest;

using TouchControlTest = GameSceneTest;

Node* FlyingBanknote(const GameScene& scene) {
  Node* parent = scene.Find("TouchControl/MoneyParent");
  for (auto& child : parent->children())
    if (child->activeSelf()) return child.get();
  return nullptr;
}

std::string IncomeLabel(const GameScene& scene) {
  return scene.Find("Score/IncreasePerSecond/Text")->GetComponent<Text>()->text;
}

float MaskAlpha(const GameScene& scene) {
  return scene.Find("BgMask")->GetComponent<Image>()->color.a;
}

// Names of the sprites on the badges that are showing.
std::vector<std::string> ShownBadges(const GameScene& scene) {
  std::vector<std::string> names;
  for (auto& badge : scene.game().ComboControl()->ComboParent()->children())
    if (badge->activeSelf())
      names.push_back(AssetsConfig::SpriteName(*badge->child(0)->GetComponent<Image>()->sprite));
  return names;
}

TEST_F(TouchControlTest, PressAndReleaseIsASwipeThatFliesToTheReleaseSide) {
  auto scene = Load();
  struct Case {
    Vec2 release;
    bool right;
  };
  for (const Case c : {Case{{120, -170}, true}, Case{{-120, -170}, false}, Case{{0, -170}, true}}) {
    SCOPED_TRACE(c.release.x);
    const std::string before = scene->score().ScoreNum();
    scene->Press({c.release.x, -170});
    ASSERT_TRUE(scene->touch().isSelect);
    scene->Release(c.release);
    EXPECT_FALSE(scene->touch().isSelect);
    EXPECT_EQ(scene->score().ScoreNum(), BigNumAddition::AdditionString(before, "1", 1));
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back(), "slide");
    scene->Run(0.25);
    Node* note = FlyingBanknote(*scene);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->localPosition().x > 0, c.right);
    EXPECT_GT(note->localPosition().y, 1000);
    EXPECT_LT(note->localScale().x, 1.0f);
    scene->Run(0.3);  // the flight is over: the note is back in the pool, a falling one appears
    EXPECT_EQ(FlyingBanknote(*scene), nullptr);
    EXPECT_EQ(scene->touch()._moneyPoolList.size(), 1u);
    scene->Run(1.5);  // the streak ends before the next case
  }
  EXPECT_GE(scene->touch().DownEffectList.size() + scene->Find("DownEffectParent")->childCount(),
            1u);
}

TEST_F(TouchControlTest, DraggingUpFiftyUnitsCompletesTheSwipeBeforeTheRelease) {
  auto scene = Load();
  scene->Press();
  scene->Drag({0, -170 + 49});
  scene->Step();
  EXPECT_TRUE(scene->touch().isSelect);
  EXPECT_EQ(scene->score().ScoreNum(), "0");
  Node* held = FlyingBanknote(*scene);
  ASSERT_NE(held, nullptr);
  EXPECT_FLOAT_EQ(held->localPosition().y, 49.0f);
  scene->Drag({0, -170 - 30});  // down never counts as distance
  scene->Step();
  EXPECT_FLOAT_EQ(held->localPosition().y, 0.0f);
  scene->Drag({0, -170 + 50});
  EXPECT_FALSE(scene->touch().isSelect);
  EXPECT_EQ(scene->score().ScoreNum(), "1");
  scene->Release({0, -120});  // the release of a completed swipe is not a second swipe
  EXPECT_EQ(scene->score().ScoreNum(), "1");
}

TEST_F(TouchControlTest, StreakPulseAndSwipeRateFollowTheTimeBetweenSwipes) {
  Prefs().SetString("LocalTapMoney", "3");
  auto scene = Load();
  scene->Swipe();  // the first swipe of a streak: alpha 0.1, the plain tap value
  EXPECT_NEAR(MaskAlpha(*scene), 0.1f, 0.01f);
  EXPECT_EQ(scene->score().TemporaryAdd(), "3");
  EXPECT_EQ(IncomeLabel(*scene), "$3/sec");

  scene->Run(0.25 - 2 * GameScene::kFrame);  // press and release take a frame each
  scene->Swipe();                            // 0.25 s after the last: 4 swipes per second
  EXPECT_NEAR(MaskAlpha(*scene), 0.4f, 0.01f);
  EXPECT_EQ(scene->score().TemporaryAdd(), "12");  // 4.00 x 3

  scene->Run(1.2);  // the streak ends: rate cleared, combo reset
  EXPECT_FALSE(scene->touch().isTemporaryAdd);
  EXPECT_EQ(scene->touch()._comboNum, 0);
  EXPECT_EQ(IncomeLabel(*scene), "$0/sec");

  scene->Run(3.0);
  scene->Swipe();  // after a pause: a first swipe again
  EXPECT_NEAR(MaskAlpha(*scene), 0.1f, 0.01f);
  EXPECT_EQ(scene->score().TemporaryAdd(), "3");
}

TEST_F(TouchControlTest, ComboBadgesCountTheStreakUpToFive) {
  auto scene = Load();
  scene->Swipe();
  EXPECT_TRUE(ShownBadges(*scene).empty());  // no badge for the first swipe
  const char* expected[] = {"2", "3", "4", "5", "5", "5"};
  for (const char* badge : expected) {
    scene->Swipe();
    ASSERT_FALSE(ShownBadges(*scene).empty());
    EXPECT_EQ(ShownBadges(*scene).back(), badge);
  }
  scene->Run(0.3);  // each badge shrinks away in 0.2 s and goes back to the pool
  EXPECT_TRUE(ShownBadges(*scene).empty());
  EXPECT_EQ(scene->game().ComboControl()->DownEffectList.size(), 6u);
}

TEST_F(TouchControlTest, BanknoteSpritesFollowTheDraw) {
  const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 2}, {9, 2}};
  for (auto [draw, sprite] : cases) EXPECT_EQ(TouchControl::SpriteIndexFor(draw), sprite) << draw;

  auto scene = Load();
  for (int i = 0; i < 20; ++i) {
    scene->Swipe();
    const auto& sprites = scene->game().AssetsConfig()->_moneySpeite;
    const Image* stack = scene->Find("TouchControl/Frame/Image")->GetComponent<Image>();
    EXPECT_EQ(
        stack->sprite,
        sprites[static_cast<size_t>(TouchControl::SpriteIndexFor(scene->touch().probability))]);
  }
}

TEST_F(TouchControlTest, WithTheRewardLayerClosedOnlyTheReviewMomentHappens) {
  auto scene = Load();
  CashOutExternalManager::instance = &cashOut;  // present, but the service never opened
  int reviews = 0;
  scene->touch().onAskForReview.AddListener([&] { ++reviews; });
  Node* icon = scene->Find("TouchControl/Frame/Image/CashoutIcon");
  for (int i = 1; i <= 45; ++i) {
    scene->Swipe();
    EXPECT_FALSE(icon->activeSelf()) << i;
    if (i == 19) {
      EXPECT_EQ(reviews, 0);
    }
  }
  scene->Run(2.0);  // a streak end: no novice popup either
  EXPECT_EQ(reviews, 2);
  EXPECT_EQ(scene->touch().currentClicknNum, 45);
  EXPECT_TRUE(cashOut.calls.empty());
  EXPECT_FALSE(Prefs().HasKey("LocalFreePP"));
}

TEST_F(TouchControlTest, NoviceRewardsAreOfferedAtStreakEndsUntilTaken) {
  auto scene = Load();
  OpenRewardLayer();
  scene->Swipe();
  scene->Run(1.2);
  EXPECT_EQ(cashOut.Events("OpenReceiveView"), (std::vector<std::string>{"FreePP"}));
  scene->Swipe();  // declined: offered again
  scene->Run(1.2);
  cashOut.takeRewards = true;
  scene->Swipe();
  scene->Run(1.2);
  EXPECT_EQ(Prefs().GetString("LocalFreePP"), "Get");
  scene->Swipe();
  scene->Run(1.2);
  EXPECT_EQ(Prefs().GetString("LocalFreeAM"), "Get");
  EXPECT_TRUE(scene->touch().isGetNovicesReward);
  scene->Swipe();
  scene->Run(1.2);
  EXPECT_EQ(cashOut.Events("OpenReceiveView"),
            (std::vector<std::string>{"FreePP", "FreePP", "FreePP", "FreeAM"}));
  EXPECT_EQ(cashOut.Events("AddDayMissionProgress").size(), 5u);
}

TEST_F(TouchControlTest, EveryNinthSwipeShowsTheCoinAndTheNextSwipeOpensItsReward) {
  Prefs().SetString("LocalFreePP", "Get");
  Prefs().SetString("LocalFreeAM", "Get");
  auto scene = Load();
  OpenRewardLayer();
  // No frenzy in this run: it suspends the coin, and has tests of its own.
  scene->game().FixControl()->ScheduleConst = 1 << 30;
  Node* icon = scene->Find("TouchControl/Frame/Image/CashoutIcon");
  int pp = 0, am = 0, none = 0;
  for (int i = 1; i <= 9 * 200; ++i) {
    const SwipeType waiting = scene->touch().swipeType;
    cashOut.calls.clear();
    scene->Swipe();
    const auto popups = cashOut.Events("OpenReceiveView");
    if (i % 9 == 1 && i > 1) {
      const std::vector<std::string> expected =
          waiting == SwipeType::PP   ? std::vector<std::string>{"SwipePP"}
          : waiting == SwipeType::AM ? std::vector<std::string>{"SwipeAM"}
                                     : std::vector<std::string>{};
      EXPECT_EQ(popups, expected) << i;
    } else {
      EXPECT_TRUE(popups.empty()) << i;
    }
    if (i % 9 == 0) {
      pp += scene->touch().swipeType == SwipeType::PP;
      am += scene->touch().swipeType == SwipeType::AM;
      none += scene->touch().swipeType == SwipeType::None;
      EXPECT_EQ(icon->activeSelf(), scene->touch().swipeType != SwipeType::None);
    } else {
      EXPECT_EQ(scene->touch().swipeType, SwipeType::None);
      EXPECT_FALSE(icon->activeSelf());
    }
    if (i % 40 == 0) scene->Run(1.2);  // let streaks end now and then
  }
  // 75 % / 15 % / 10 % of 200 draws.
  EXPECT_GT(pp, 120);
  EXPECT_GT(am, 12);
  EXPECT_GT(none, 6);
  EXPECT_EQ(pp + am + none, 200);
}

TEST_F(TouchControlTest, FrenzySwipesPayInAOneToTwoRotation) {
  auto scene = Load();
  OpenRewardLayer();
  Node* icon = scene->Find("TouchControl/Frame/Image/CashoutIcon");
  scene->touch().ShowCraze();
  EXPECT_TRUE(icon->activeSelf());
  const FixType rotation[] = {FixType::PP, FixType::AM, FixType::AM, FixType::PP, FixType::AM};
  for (FixType next : rotation) {
    scene->Swipe();
    EXPECT_EQ(scene->touch().fixType, next);
  }
  // The first frenzy swipe pays nothing; the later ones pay what the one before chose.
  EXPECT_EQ(cashOut.Events("OpenSmallRewards"),
            (std::vector<std::string>{"FixPP", "FixAM", "FixAM", "FixPP"}));
  scene->touch().CloseCraze();
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(scene->touch().fixType, FixType::None);
  scene->Swipe();
  EXPECT_EQ(cashOut.Events("OpenSmallRewards").size(), 4u);
}

TEST_F(TouchControlTest, AutomaticSwipingMakes185SwipesInTenSeconds) {
  Prefs().SetString("LocalFreePP", "Get");
  Prefs().SetString("LocalFreeAM", "Get");
  auto scene = Load();
  OpenRewardLayer();
  scene->touch().OpenAutoAddCard();
  EXPECT_TRUE(scene->touch().isAuto);
  EXPECT_EQ(scene->touch().currentClicknNum, 1);  // the first swipe at once
  scene->Run(0.99);
  EXPECT_EQ(scene->touch().currentClicknNum, 5);  // five in the first second, speeding up
  scene->Run(9.1);
  EXPECT_FALSE(scene->touch().isAuto);
  EXPECT_EQ(scene->touch().currentClicknNum, 185);
  EXPECT_EQ(scene->score().ScoreNum(), "185");
  // The coin showed on every ninth swipe but no reward waited on any of them.
  EXPECT_TRUE(cashOut.Events("OpenReceiveView").empty());
  EXPECT_EQ(scene->touch().swipeType, SwipeType::None);
}

}  // namespace
}  // namespace bs
