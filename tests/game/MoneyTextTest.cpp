/*
 * Checks the row of digit cells that displays the balance, from the text shown and its scale down
 * to the sprites on each leaf. A balance comes in through the preferences before loading or
 * through the score control afterwards; the cells take their new digits at once, and the flips and
 * scrambles then catch up as frames run. That is why the tests compare the digits immediately but
 * let time pass before checking that the animations have settled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game/Money_TextTargetAnim.h"
#include "platform/engine/Image.h"

namespace bs {
namespace {

using gametest::GameScene;
using gametest::GameSceneTest;

using MoneyTextTest = GameSceneTest;

// The number of cells that are read; a longer balance loses its last digits.
constexpr size_t kCells = 12;

Money_TextTargetAnim& Cell(const GameScene& scene, size_t i) {
  return *scene.Find("Score/Digits")->child(i)->GetComponent<Money_TextTargetAnim>();
}

// The digits the active cells show, most significant first.
std::string Shown(const GameScene& scene) {
  // Inactive cells are skipped, so a cell left on beyond the number's length would show up as an
  // extra digit. Index is the digit a cell is heading for, already set while its flip is still
  // running.
  std::string digits;
  for (size_t i = 0; i < kCells; ++i)
    if (Cell(scene, i).node()->activeSelf())
      digits += static_cast<char>('0' + Cell(scene, i).Index);
  return digits;
}

float RowScale(const GameScene& scene) { return scene.Find("Score/Digits")->localScale().x; }

TEST_F(MoneyTextTest, TheRowShowsTheIntegerPartAndScalesWithItsLength) {
  struct Case {
    const char* balance;
    const char* shown;
    float scale;
  };
  // The scale is 1.1 / length x 12 with a ceiling of 2.5. The length is that of the whole integer
  // part, even when digits are cut: 14 digits give about 0.94, not the 1.1 of a full row.
  const Case cases[] = {
      {"123.45", "123", 2.5f},  // 1.1 / 3 x 12 = 4.4, capped
      {"0", "0", 2.5f},
      {"12345678901", "12345678901", 1.1f / 11 * 12},  // 1.2
      {"123456789012", "123456789012", 1.1f},
      {"98765432109876", "987654321098", 1.1f / 14 * 12},  // digits past the last cell are cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    // Clears what the previous case's scene stored, so that each launch starts from its own
    // balance alone.
    Prefs().DeleteAll();
    Prefs().SetString("LocalScoreNum", c.balance);
    auto scene = Load();
    EXPECT_EQ(Shown(*scene), c.shown);
    EXPECT_FLOAT_EQ(RowScale(*scene), c.scale);
    // The twelfth cell scrambles for 2.5 + 11 x 0.5 = 8 units, which at 5 per second take 1.6 s.
    // Longer times or more cells would need a longer wait here.
    scene->Run(2.0);  // the flips and scrambles end on the new digits (the last cell's is longest)
    const Money_TextTargetAnim& last = Cell(*scene, std::string(c.shown).size() - 1);
    EXPECT_FALSE(last.IsAnim());
    EXPECT_FALSE(last.IsPlayTextAnim());
    const int digit = c.shown[std::string(c.shown).size() - 1] - '0';
    // Both upper and both lower leaves must carry the final digit, so nothing of the old one is
    // left behind.
    EXPECT_EQ(last.TopImgs[0]->sprite, last.TextTopImgs[digit]);
    EXPECT_EQ(last.TopImgs[1]->sprite, last.TextTopImgs[digit]);
    EXPECT_EQ(last.BottomImgs[0]->sprite, last.TextBottomImgs[digit]);
    EXPECT_EQ(last.BottomImgs[1]->sprite, last.TextBottomImgs[digit]);
    EXPECT_FALSE(last.RanImg->node()->activeSelf());
  }
}

TEST_F(MoneyTextTest, TheFirstChangedDigitFlipsAndTheOnesAfterItScramble) {
  Prefs().SetString("LocalScoreNum", "1234");
  auto scene = Load();
  scene->Run(2.0);
  // The launch animations have to be over first, or the checks below could not tell them from
  // those of the new balance.
  for (size_t i = 0; i < 4; ++i) ASSERT_FALSE(Cell(*scene, i).IsAnim()) << i;

  scene->score().SetScoreNum("10", 1);  // 1234 -> 1244
  EXPECT_EQ(Shown(*scene), "1244");
  EXPECT_FALSE(Cell(*scene, 0).IsAnim());
  EXPECT_FALSE(Cell(*scene, 1).IsAnim());
  EXPECT_TRUE(Cell(*scene, 2).IsAnim());
  EXPECT_FALSE(Cell(*scene, 3).IsAnim());  // set at once, behind the scramble
  // The last digit is 4 before and after. It scrambles all the same, because it stands behind the
  // first digit that changed.
  EXPECT_TRUE(Cell(*scene, 3).IsPlayTextAnim());
  EXPECT_FLOAT_EQ(Cell(*scene, 3).Time(), 4.0f);  // 2.5 + 3 x 0.5
  EXPECT_TRUE(Cell(*scene, 3).RanImg->node()->activeSelf());

  // The flip: the upper leaf falls for 0.3 s, then the lower one rises for 0.3 s.
  Money_TextTargetAnim& flipping = Cell(*scene, 2);
  // Halfway through the upper leaf's fall. The wide angle range leaves room for the easing curve.
  scene->Run(0.15);
  const Vec3 falling = flipping.TopImgs[1]->node()->localEulerAngles();
  EXPECT_LT(falling.x, -10.0f);
  EXPECT_GT(falling.x, -80.0f);
  EXPECT_LT(flipping.TopImgs[1]->node()->localScale().y, 1.0f);
  EXPECT_EQ(flipping.TopImgs[0]->sprite, flipping.TextTopImgs[4]);
  EXPECT_EQ(flipping.TopImgs[1]->sprite, flipping.TextTopImgs[3]);  // still the old digit
  // 0.65 s in total, just past the two halves of 0.3 s each.
  scene->Run(0.5);
  EXPECT_FALSE(flipping.IsAnim());
  EXPECT_EQ(flipping.TopImgs[1]->sprite, flipping.TextTopImgs[4]);
  EXPECT_EQ(flipping.BottomImgs[1]->node()->localEulerAngles(), (Vec3{0, 0, 0}));

  // The scramble decays 5 per second: 4 units last 0.8 s, then the cycle ends and the overlay
  // hides.
  scene->Run(0.5);
  // By now 1.15 s have passed since the change, well over the 0.8 s the scramble needs.
  EXPECT_FALSE(Cell(*scene, 3).IsPlayTextAnim());
  EXPECT_FALSE(Cell(*scene, 3).RanImg->node()->activeSelf());
}

TEST_F(MoneyTextTest, RefreshingWithTheSameNumberStartsNothing) {
  Prefs().SetString("LocalScoreNum", "5071");
  auto scene = Load();
  scene->Run(2.0);
  // Counted after the launch has settled and compared at the end, so a tween started on any node
  // would be noticed, not just one in the four cells.
  const size_t tweens = scene->world.tweens().Count();
  // The fraction differs but the integer part does not, and the row displays the integer part.
  scene->score().SetTextAnim("5071.9");
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(Cell(*scene, i).IsAnim()) << i;
    EXPECT_FALSE(Cell(*scene, i).IsPlayTextAnim()) << i;
  }
  EXPECT_EQ(scene->world.tweens().Count(), tweens);
}

TEST_F(MoneyTextTest, ASwipeStormKeepsTheRowConsistent) {
  auto scene = Load();
  scene->touch().OpenAutoAddCard();
  // Some 185 swipes arrive in this time while one flip takes 0.6 s, so new digits keep reaching
  // cells that are still turning.
  scene->Run(10.5);
  scene->Run(6.0);  // the last falling banknotes land too
  EXPECT_EQ(scene->score().ScoreNum(), "185");
  EXPECT_EQ(Shown(*scene), "185");
  for (size_t i = 0; i < 3; ++i) {
    const Money_TextTargetAnim& cell = Cell(*scene, i);
    EXPECT_FALSE(cell.IsAnim());
    EXPECT_EQ(cell.TopImgs[1]->sprite, cell.TextTopImgs[static_cast<size_t>(cell.Index)]);
    EXPECT_EQ(cell.BottomImgs[0]->sprite, cell.TextBottomImgs[static_cast<size_t>(cell.Index)]);
  }
  // No tween may survive the storm, neither from interrupted flips nor from the banknotes.
  EXPECT_EQ(scene->world.tweens().Count(), 0u);
}

}  // namespace
}  // namespace bs
