// The winner marquee and the rating view as a player meets them: the app's own start-up with the
// reward service open on its shipped data, driven through the automation commands.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ads/CAd.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/WindowNames.h"
#include "framework/MessageCenter.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/native/NativePlugin.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

class MarqueeRatingScenarioTest : public HeadlessRunTest {
 protected:
  MarqueeRatingScenarioTest() : HeadlessRunTest("billstack-marquee-") {}

  void Start() {
    Boot(11);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(cashout::DataManager::Instance()->CashOutBool) << "the reward layer did not open";
  }

  // The desktop plugin with its opener recording what it is asked to open instead of opening
  // it; the app's plugin comes back at the end of the test.
  const std::vector<std::vector<std::string>>& RecordOpenedPages() {
    DesktopNativePlugin::Options native;
    native.launcher = [this](const std::vector<std::string>& args) {
      opened_.push_back(args);
      return true;
    };
    appPlugin_ = SetNative(std::make_unique<DesktopNativePlugin>(std::move(native)));
    return opened_;
  }
  void TearDown() override {
    if (appPlugin_) SetNative(std::move(appPlugin_));
    HeadlessRunTest::TearDown();
  }

  Node* Find(const std::string& path) { return host->world().Find(path); }
  bool Active(const std::string& path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  std::string Line() { return Find("//MarqueeText")->GetComponent<Text>()->text; }
  bool StripShowing() { return Active("//Marquee/Strip"); }

  void SetLayer(bool open) {
    cashout::DataManager::Instance()->CashOutBool = open;
    MessageCenter::DispatchMessage(DataMessageNames::DataMessage_IsCahsOutBool);
  }
  // Plays on until the strip shows (the next announcement is at most 3.5 s away).
  ::testing::AssertionResult UntilAnnounced() {
    for (int i = 0; i < 40 && !StripShowing(); ++i)
      if (!Run("wait 0.1")) return ::testing::AssertionFailure() << "the script failed";
    if (!StripShowing()) return ::testing::AssertionFailure() << "no announcement in 4 s";
    return ::testing::AssertionSuccess();
  }

  std::vector<std::vector<std::string>> opened_;
  std::unique_ptr<NativePlugin> appPlugin_;
};

// Every announcement reads "Congratulations!", a masked address, the amount of one of PayPal's
// withdrawable items and a time at most five minutes ago; it fades in, crosses the strip in 25 s
// and the next one follows.
TEST_F(MarqueeRatingScenarioTest, AnnouncementsScrollAcrossUnderTheTopBand) {
  Start();
  ASSERT_TRUE(Active("//Marquee"));
  const std::regex form(
      "Congratulations!(..)\\*\\*\\*\\*(.)(@[a-z.]+\\.com) Withdrew \\$([0-9.,]+) in "
      "([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})");
  std::vector<std::string> lines;
  std::string previous;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // A new line is set when its announcement starts.
    for (int i = 0; i < 40 && Line() == previous; ++i) ASSERT_TRUE(Run("wait 0.1"));
    const std::string line = Line();
    ASSERT_NE(line, previous) << "no announcement within 4 s";
    ASSERT_TRUE(StripShowing());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, form)) << line;
    const LocalDateTime now = cashout::DataManager::Instance()->NowDateTime();
    const auto when = ParseDateTime(m[5].str());
    ASSERT_TRUE(when.has_value()) << line;
    const int64_t ago = CivilSeconds(now) - CivilSeconds(*when);
    EXPECT_GE(ago, 0) << line << " is later than now";
    EXPECT_LE(ago, 5 * 60 + 1) << line << " is more than 5 minutes ago";
    lines.push_back(line);
    previous = line;

    // Half a fade and half a crossing later the line is in the middle and the strip fully shown.
    ASSERT_TRUE(Run("wait 13"));
    const float x = Find("//MarqueeText")->localPosition().x;
    EXPECT_GT(x, -400) << line;
    EXPECT_LT(x, 400) << line;
    EXPECT_FLOAT_EQ(Find("//Marquee/Strip")->GetComponent<CanvasGroup>()->alpha, 1.0f);
    ASSERT_TRUE(Run("wait 12.6"));
    EXPECT_FLOAT_EQ(Find("//MarqueeText")->localPosition().x, -2000);
    EXPECT_EQ(Line(), line) << "the next one waits until this one has left";
  }
  EXPECT_NE(lines.front(), lines.back()) << "every announcement is drawn anew";
}

// With the reward layer closed the marquee is hidden and nothing is waiting to show; the message
// of the layer opening again brings it back.
TEST_F(MarqueeRatingScenarioTest, TheMarqueeFollowsTheRewardLayer) {
  Start();
  ASSERT_TRUE(UntilAnnounced());
  SetLayer(false);
  EXPECT_FALSE(Active("//Marquee"));
  const std::string line = Line();
  ASSERT_TRUE(Run("wait 40"));
  EXPECT_FALSE(Active("//Marquee"));
  EXPECT_EQ(Line(), line) << "no announcement runs while the layer is closed";

  SetLayer(true);
  EXPECT_TRUE(Active("//Marquee"));
  EXPECT_FALSE(StripShowing()) << "the strip waits for its first announcement";
  ASSERT_TRUE(UntilAnnounced());
  EXPECT_NE(Line(), line);
}

// The twentieth swipe opens the rating view and uses up one prompt; four stars send the store
// page to the device.
TEST_F(MarqueeRatingScenarioTest, TheTwentiethSwipeAsksForARatingAndFourStarsOpenTheStore) {
  Start();
  const std::vector<std::vector<std::string>>& opened = RecordOpenedPages();

  std::string swipes;
  for (int i = 0; i < 19; ++i) swipes += "key space\nwait 0.3\n";
  ASSERT_TRUE(Run(swipes));
  EXPECT_FALSE(Active("//EvaluationView"));
  EXPECT_EQ(Prefs().GetInt(CAd::kReviewCountKey, 0), 0);
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  EXPECT_TRUE(Active("//EvaluationView"));
  EXPECT_EQ(Prefs().GetInt(CAd::kReviewCountKey, 0), 1);

  ASSERT_TRUE(Run("tap //Star3\nwait 0.2\ntap //EvaluationConfirm\nwait 0.5"));
  EXPECT_FALSE(Active("//EvaluationView"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened.front().back().find(DesktopNativePlugin::kDefaultStoreUrl), std::string::npos)
      << opened.front().back();
}

// The close button is a no: the view goes and no store page opens, whatever stars are lit; the
// prompt still counts as shown.
TEST_F(MarqueeRatingScenarioTest, TheCloseButtonDeclinesTheRatingWhateverTheStars) {
  Start();
  const std::vector<std::vector<std::string>>& opened = RecordOpenedPages();

  std::string swipes;
  for (int i = 0; i < 20; ++i) swipes += "key space\nwait 0.3\n";
  ASSERT_TRUE(Run(swipes + "wait 0.5"));
  ASSERT_TRUE(Active("//EvaluationView"));
  ASSERT_TRUE(Run("tap //Star4\nwait 0.2\ntap //EvaluationClose\nwait 0.5"));
  EXPECT_FALSE(Active("//EvaluationView"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Prefs().GetInt(CAd::kReviewCountKey, 0), 1);
}

}  // namespace
}  // namespace bs::scenario
