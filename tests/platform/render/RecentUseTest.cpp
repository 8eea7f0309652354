#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RecentUse.h"

namespace bs {
namespace {

// Frames of uses ("name:cost" each) ended one after the other under a budget: what is let go
// at the end of each frame and what is held after the last one.
TEST(RecentUseTest, LetsGoOfTheLeastRecentlyUsedUntilTheRestFit) {
  struct Use {
    const char* key;
    uint64_t cost;
  };
  struct Case {
    const char* name;
    uint64_t budget;
    uint64_t keepFrames;
    std::vector<std::vector<Use>> frames;
    std::vector<std::vector<std::string>> letGo;  // per frame
    std::vector<std::string> held;                // after the last frame
  };
  const Case cases[] = {
      {"within the budget nothing goes", 10, 0, {{{"a", 4}}, {{"b", 4}}}, {{}, {}}, {"b", "a"}},
      {"the oldest goes first, only as many as needed",
       10,
       0,
       {{{"a", 4}}, {{"b", 4}}, {{"c", 4}}, {{"d", 4}}},
       {{}, {}, {"a"}, {"b"}},
       {"d", "c"}},
      {"a use makes it recent again",
       10,
       0,
       {{{"a", 4}}, {{"b", 4}}, {{"a", 4}, {"c", 4}}},
       {{}, {}, {"b"}},
       {"c", "a"}},
      {"what the frame uses stays over the budget",
       5,
       0,
       {{{"a", 4}, {"b", 4}, {"c", 4}}, {{"c", 4}}},
       {{}, {"a", "b"}},
       {"c"}},
      {"the frames kept are held too, then go",
       5,
       2,
       {{{"a", 4}}, {{"b", 4}}, {}, {}, {}},
       {{}, {}, {}, {"a"}, {}},
       {"b"}},
      {"a reload at another cost counts its new cost",
       10,
       0,
       {{{"a", 4}, {"b", 4}}, {{"a", 8}}},
       {{}, {"b"}},
       {"a"}},
      {"a zero budget holds only what the frame used",
       0,
       0,
       {{{"a", 1}, {"b", 1}}, {{"b", 1}}, {}},
       {{}, {"a"}, {"b"}},
       {}},
      {"ties in a frame go in the order of use",
       3,
       0,
       {{{"a", 2}, {"b", 2}, {"c", 2}}, {}},
       {{}, {"a", "b"}},
       {"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecentUse<std::string> recent;
    recent.SetBudget(c.budget, c.keepFrames);
    ASSERT_EQ(c.frames.size(), c.letGo.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const Use& use : c.frames[f]) recent.Use(use.key, use.cost);
      EXPECT_EQ(recent.EndFrame(), c.letGo[f]) << "frame " << f;
      // Everything used in this frame is still held after it ends.
      for (const Use& use : c.frames[f]) EXPECT_TRUE(recent.Holds(use.key)) << use.key;
    }
    for (const std::string& key : c.held) EXPECT_TRUE(recent.Holds(key)) << key;
    EXPECT_EQ(recent.count(), c.held.size());
  }
}

TEST(RecentUseTest, CountsTheCostHeldAndWhatTheKeptFramesUsed) {
  RecentUse<int> recent;
  recent.SetBudget(6, 1);
  recent.Use(1, 3);
  recent.Use(2, 3);
  recent.EndFrame();
  EXPECT_EQ(recent.total(), 6u);
  EXPECT_EQ(recent.keptAtLastFrame(), 6u);
  recent.Use(3, 5);  // over the budget, but 1 and 2 were used in the frame before
  EXPECT_TRUE(recent.EndFrame().empty());
  EXPECT_EQ(recent.total(), 11u);
  EXPECT_EQ(recent.keptAtLastFrame(), 11u);
  EXPECT_EQ(recent.EndFrame(), (std::vector<int>{1, 2}));  // two frames old now
  EXPECT_EQ(recent.total(), 5u);
  EXPECT_EQ(recent.keptAtLastFrame(), 5u);
  recent.Forget(3);
  EXPECT_EQ(recent.total(), 0u);
  EXPECT_FALSE(recent.Holds(3));
  recent.SetBudget(RecentUse<int>::kUnlimited);
  for (int k = 0; k < 100; ++k) recent.Use(k, 1000);
  EXPECT_TRUE(recent.EndFrame().empty());
  EXPECT_EQ(recent.count(), 100u);
}

}  // namespace
}  // namespace bs
