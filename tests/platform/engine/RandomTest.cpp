/*
 * Checks the Random generator for a reproducible sequence, correct range limits and a plausible
 * spread. Every generator is given a fixed seed, so the statistical checks draw the same numbers
 * on each run and do not fail by chance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "platform/engine/Random.h"

namespace bs {
namespace {

TEST(Random, UsesTheStandardMersenneTwister) {
  // The standard fixes the 10000th output of the 64-bit engine seeded 5489, so a seed means the
  // same game everywhere.
  Random random(5489);
  // Discards 9999 outputs so that the next one is the 10000th.
  for (int i = 0; i < 9999; ++i) random.NextU64();
  EXPECT_EQ(random.NextU64(), 9981545732273789042ULL);
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
  Random a(42), b(42), c(43);
  std::vector<int> first, second, other;
  for (int i = 0; i < 50; ++i) {
    first.push_back(a.Range(0, 1000));
    second.push_back(b.Range(0, 1000));
    other.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  // Seeding again must drop the progress made by the 50 draws above and start from the first
  // value.
  a.Seed(42);
  EXPECT_EQ(a.Range(0, 1000), first[0]);
}

TEST(Random, IntRangeExcludesMaxAndReachesBothEnds) {
  struct Case {
    int min, max;
  };
  Random random(7);
  // The ranges start at zero, cross zero, lie above it and lie below it.
  for (Case c : {Case{0, 2}, Case{-3, 3}, Case{10, 15}, Case{-100, -97}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::map<int, int> seen;
    // No range has more than six values, so 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[v];
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));  // every value turns up
  }
}

TEST(Random, IntRangeEdges) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);  // empty range
  EXPECT_EQ(random.Range(9, 3), 9);  // reversed range
  EXPECT_EQ(random.Range(4, 5), 4);  // a single value
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, which would overflow if max - min were computed as int.
    int v = random.Range(INT_MIN, INT_MAX);  // span wider than int
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, IntRangeIsUniform) {
  Random random(99);
  std::map<int, int> counts;
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 6)];
  // Each value is expected 60000 / 6 = 10000 times, give or take 1000.
  for (auto [value, count] : counts) EXPECT_NEAR(count, draws / 6, draws / 6 / 10) << value;
}

TEST(Random, FloatsStayInTheirClosedRanges) {
  Random random(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = random.Value01();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float r = random.Range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
    double d = random.NextDouble();
    // Unlike the float calls above, this one must never return its upper end.
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.02);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ChanceAndUnitCircle) {
  Random random(11);
  int hits = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(random.Chance(0));
    EXPECT_TRUE(random.Chance(1));
    if (random.Chance(0.25)) ++hits;
    Vec2 p = random.InsideUnitCircle();
    // The tiny allowance covers float rounding for points on the rim.
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
  }
  // 1000 draws at 0.25 give about 250 hits.
  EXPECT_NEAR(hits, 250, 50);
}

}  // namespace
}  // namespace bs
