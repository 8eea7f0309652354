// Diamond orders requested from their rows in the running game: the review the service gets, the
// balance it takes, the countdown of stage 1 and its end.
#include <gtest/gtest.h>

#include <string>

#include "cashout/prizes/DiamondTestSupport.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs::diamondtest {
namespace {

// Follows Diamond orders from the press on a row's redeem button to the stored stage, the
// service's balance and reviews, and the texts of the row. The tests give diamonds, open the
// screen, redeem, then move the manual clock with LaterSeconds. A short Run has to follow each
// clock move, since the stage and the countdown are brought up to date by running frames. D0 costs
// 500 and needs one ad, D1 costs 200 and needs none, so the two rows take different paths.
struct DiamondOrderTest : DiamondGameTest {
  void SetUp() override {
    DiamondGameTest::SetUp();
    Start();
  }
  // Types `id` into row n's account field (nothing when empty) and presses its redeem button.
  ::testing::AssertionResult Redeem(int n, const std::string& id) {
    const std::string row = "//DiamondItems/Row" + std::to_string(n) + "/";
    std::string script =
        id.empty() ? "" : "tap " + row + "ZeroStage/AccountInput\ntype " + id + "\n";
    return Run(script + "tap " + row + "ZeroStage/RedeemButton\nwait 0.2");
  }
  std::string TextAt(const std::string& path) {
    const Node* n = Find(path);
    const Text* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

TEST_F(DiamondOrderTest, ARequestedOrderCountsDownItsDayAndGoesBackToTheStart) {
  Give(650);
  ASSERT_NE(OpenScreen(false), nullptr);
  ASSERT_TRUE(Redeem(0, "PLAYER-77"));

  EXPECT_EQ(Stage("D0"), 1);
  EXPECT_EQ(Service().GetBalance("Diamond"), 150);  // the service took the order's 500
  // The data layer's figure is checked apart from the service's, as both have to show 650 - 500 =
  // 150.
  EXPECT_EQ(Data().GetCashByCurrencyName("Diamond"), 150);
  ASSERT_EQ(Service().Reviews().size(), 1u);
  EXPECT_EQ(Service().Reviews()[0].account, "PLAYER-77");
  // The one typed ID is sent as both account and email.
  EXPECT_EQ(Service().Reviews()[0].email, "PLAYER-77");
  EXPECT_EQ(Service().Reviews()[0].item, "D0");

  EXPECT_TRUE(Active("//DiamondItems/Row0/OneStage"));
  EXPECT_EQ(TextAt("//DiamondItems/Row0/OneStage/Plate/VideoCount"), "0/1");
  EXPECT_EQ(TextAt("//DiamondItems/Row0/OneStage/Plate/VideoTips"),
            "Watch <color=#FF7B00>1</color> ads to activate the order.");
  EXPECT_EQ(
      Find("//DiamondItems/Row0/OneStage/Plate/Track/Fill")->GetComponent<Image>()->fillAmount(),
      0.0f);
  const std::string countdown = "Order delivery time: <color=#B2842F>";
  EXPECT_EQ(TextAt("//DiamondItems/Row0/OneStage/Plate/Countdown"),
            countdown + "24h00m00s</color>");

  // 3661 seconds gone leave 86400 - 3661 = 82739, which is 22h58m59s.
  LaterSeconds(3600 + 61);
  ASSERT_TRUE(Run("wait 0.1"));
  EXPECT_EQ(TextAt("//DiamondItems/Row0/OneStage/Plate/Countdown"),
            countdown + "22h58m59s</color>");
  // An ad watched meanwhile does not count for a diamond order.
  Manager().AddAdCount();
  EXPECT_EQ(Prefs().GetInt("DiamondD0Data_TaskStageVideosCount"), 0);

  // Brings the total to exactly 86400 seconds, so the order must already end when the day is full,
  // not a second after.
  LaterSeconds(86400 - 3600 - 61);
  ASSERT_TRUE(Run("wait 0.1"));
  EXPECT_EQ(Stage("D0"), 0);
  EXPECT_TRUE(Active("//DiamondItems/Row0/ZeroStage"));
  EXPECT_FALSE(Active("//DiamondItems/Row0/OneStage"));
  EXPECT_EQ(Service().GetBalance("Diamond"), 150) << "an expired order gives nothing back";
}

TEST_F(DiamondOrderTest, WithoutAnAccountIdOrEnoughDiamondsARedeemChangesNothing) {
  const struct {
    const char* what;
    double diamonds;
    const char* id;
  } cases[] = {{"499 of 500 diamonds", 499, "PLAYER-77"}, {"no account ID", 5000, ""}};
  ASSERT_NE(OpenScreen(false), nullptr);
  double balance = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Give adds to the balance and does not set it, so only the difference is given: 499 first,
    // then 5000 - 499 = 4501. This counts on the refused redeem having taken nothing.
    Give(c.diamonds - balance);
    balance = c.diamonds;
    ASSERT_TRUE(Redeem(0, c.id));
    EXPECT_EQ(Stage("D0"), 0);
    EXPECT_TRUE(Active("//DiamondItems/Row0/ZeroStage"));
    EXPECT_EQ(Service().GetBalance("Diamond"), c.diamonds);
    EXPECT_TRUE(Service().Reviews().empty());
    // Both cases use the same row, and a refused redeem leaves the typed ID in its field. It is
    // deleted from the end, one backspace per character (nine for "PLAYER-77"), so that nothing
    // typed in one case is left for the next.
    ASSERT_TRUE(Run("tap //DiamondItems/Row0/ZeroStage/AccountInput\nkey end"));
    for (size_t k = 0; k < std::string(c.id).size(); ++k) ASSERT_TRUE(Run("key backspace"));
  }
}

TEST_F(DiamondOrderTest, AnOrderThatNeedsNoAdIsActivatedAtItsFirstCheck) {
  // Exactly the price of D1: a balance equal to the price is enough.
  Give(200);
  ASSERT_NE(OpenScreen(false), nullptr);
  ASSERT_TRUE(Redeem(1, "PLAYER-9"));
  EXPECT_EQ(Stage("D1"), 2);
  // The enter time must be that of stage 2, stamped with the current time on activation.
  EXPECT_EQ(Prefs().GetString("DiamondD1Data_CashOutStageEnterTime"),
            std::to_string(Data().CurrentTimestamp()));
  EXPECT_TRUE(Active("//DiamondItems/Row1/TwoStage"));
  EXPECT_FALSE(Active("//DiamondItems/Row1/OneStage"));
  // Stage 2 has no way on: a day later it is still there.
  LaterSeconds(2 * 86400);
  ASSERT_TRUE(Run("wait 0.2"));
  EXPECT_EQ(Stage("D1"), 2);
}

}  // namespace
}  // namespace bs::diamondtest
