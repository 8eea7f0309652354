// The Diamond screen on its real templates inside the running game: the walkthrough, the game
// tabs, the rows an update message reaches, and what a row shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout/prizes/DiamondChooseGameItem.h"
#include "cashout/prizes/DiamondTestSupport.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs::diamondtest {
namespace {

// Runs the game on the fixed service data of the base fixture and checks the Diamond screen from
// two sides: the view's own fields (selected group, tabs, rows) and the nodes on show. Each screen
// test opens the view with OpenScreen, which also picks whether the walkthrough appears, drives it
// with tap scripts through Run, then compares. The game has to be started before OpenScreen, so
// SetUp does both steps of that. The text formatting test needs no game and uses no fixture.
struct DiamondCashOutViewTest : DiamondGameTest {
  void SetUp() override {
    DiamondGameTest::SetUp();
    Start();
  }
  std::vector<bool> PagesShown() {
    std::vector<bool> shown;
    for (const char* page :
         {"//DiamondNewbie/Page0", "//DiamondNewbie/Page1", "//DiamondNewbie/Page2"})
      shown.push_back(Active(page));
    return shown;
  }
  // Gives each row as name@stage, such as "D0@1". The stage comes from the record the row holds,
  // not from storage, so a row that an update did not reach still reads as its old stage.
  std::vector<std::string> RowItems(const DiamondCashOutView& view) {
    std::vector<std::string> items;
    for (const DiamondCashOutItem* row : view.diamondCashOutItems)
      items.push_back(row->diamondItemInfo.itemName + "@" +
                      std::to_string(row->diamondItemInfo.currentStage));
    return items;
  }
  // Puts order `index` (group g, position p) into stage 1 in storage and rebuilds its record,
  // which announces it.
  void Request(int index, int g, int p) {
    // The key is currency, item name and suffix run together, as in
    // "DiamondD2Data_CashOutStageIndex". The index can stand in for the name only because the test
    // data calls its orders D0 to D11 in list order.
    Prefs().SetInt("DiamondD" + std::to_string(index) + "Data_CashOutStageIndex", 1);
    // Stage 1 runs out a day after its enter time, so the order must start from now to stay in
    // that stage.
    Prefs().SetInt("DiamondD" + std::to_string(index) + "Data_CashOutStageEnterTime",
                   Data().CurrentTimestamp());
    Data().UpdateDiamondItemInfo(index, g, p, false);
  }
};

TEST_F(DiamondCashOutViewTest, TheWalkthroughTurnsAPageAPressAndStaysOnTheLast) {
  ASSERT_NE(OpenScreen(true), nullptr);
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false}));
  ASSERT_TRUE(Run("tap //DiamondNewbie/Page0/Blocker"));
  EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false}));
  ASSERT_TRUE(Run("tap //DiamondNewbie/Page1/Blocker"));
  EXPECT_EQ(PagesShown(), (std::vector<bool>{false, false, true}));
  // Two presses on the last page: the second would show a page counter that wraps round or runs
  // past the end.
  ASSERT_TRUE(Run("tap //DiamondNewbie/Page2/Blocker\ntap //DiamondNewbie/Page2/Blocker"));
  EXPECT_EQ(PagesShown(), (std::vector<bool>{false, false, true}));

  // Its close button closes the whole screen; the next showing without the hint has no pages.
  ASSERT_TRUE(Run("key escape\nwait 0.5"));
  EXPECT_FALSE(Active("//DiamondCashOutView"));
  ASSERT_NE(OpenScreen(false), nullptr);
  EXPECT_FALSE(Active("//DiamondNewbie"));
  EXPECT_TRUE(Run("tap //DiamondTabs/Tab1")) << "the screen takes presses without the walkthrough";
}

TEST_F(DiamondCashOutViewTest, OneTabPerGroupAndOnlyANewTabRebuildsTheRows) {
  DiamondCashOutView* view = OpenScreen(false);
  ASSERT_NE(view, nullptr);
  // Twelve orders in groups of two make six tabs.
  ASSERT_EQ(view->diamondChooseGameItems.size(), 6u);
  EXPECT_EQ(view->currentGroupIndex, 0);
  EXPECT_EQ(RowItems(*view), (std::vector<std::string>{"D0@0", "D1@0"}));
  EXPECT_TRUE(Active("//DiamondTabs/Tab0/Outline"));
  // A copy of the row pointers, so that the comparison after the tap tells whether the same row
  // objects are still in use rather than equal new ones.
  const std::vector<DiamondCashOutItem*> before = view->diamondCashOutItems;

  ASSERT_TRUE(Run("tap //DiamondTabs/Tab0\nwait 0.5"));
  EXPECT_EQ(view->diamondCashOutItems, before);
  // Rows already marked for destruction could still be in the list, so equal pointers alone would
  // not prove that they were kept.
  for (const DiamondCashOutItem* row : before) EXPECT_FALSE(row->node()->IsDestroying());

  ASSERT_TRUE(Run("tap //DiamondTabs/Tab3\nwait 0.5"));
  EXPECT_EQ(view->currentGroupIndex, 3);
  // Group 3 starts at order 3 * 2 = 6, hence D6 and D7.
  EXPECT_EQ(RowItems(*view), (std::vector<std::string>{"D6@0", "D7@0"}));
  EXPECT_FALSE(Active("//DiamondTabs/Tab0/Outline"));
  EXPECT_TRUE(Active("//DiamondTabs/Tab3/Outline"));
  EXPECT_FLOAT_EQ(Find("//DiamondTabs/Tab3")->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(Find("//DiamondTabs/Tab0")->localScale().x, 1.0f);

  // Closed and shown again: rebuilt from the first tab.
  ASSERT_TRUE(Run("tap //DiamondCloseButton\nwait 0.5"));
  EXPECT_TRUE(view->diamondChooseGameItems.empty());
  EXPECT_EQ(view->currentGroupIndex, -1);
  // The closed view is kept and shown again as the same object, which is why its fields can be
  // read while it is closed.
  ASSERT_EQ(OpenScreen(false), view);
  EXPECT_EQ(view->currentGroupIndex, 0);
  EXPECT_EQ(view->diamondChooseGameItems.size(), 6u);
}

TEST_F(DiamondCashOutViewTest, AnUpdateReachesOnlyTheRowOfTheSelectedGroupAtItsPosition) {
  DiamondCashOutView* view = OpenScreen(false);
  ASSERT_NE(view, nullptr);
  // D2 has position 0 in its group, the same as D0 on show. A view that compared positions but not
  // groups would change Row0 here.
  Request(2, 1, 0);                                  // group 1, not shown
  Data().UpdateCashOutItemInfo("PayPal", 0, false);  // another wallet's message, same name
  EXPECT_EQ(RowItems(*view), (std::vector<std::string>{"D0@0", "D1@0"}));
  EXPECT_TRUE(Active("//DiamondItems/Row0/ZeroStage"));

  Request(0, 0, 0);
  // Read before any further frame runs: the row takes the new record during the call itself. The
  // wait that follows is for the stage nodes.
  EXPECT_EQ(RowItems(*view), (std::vector<std::string>{"D0@1", "D1@0"}));
  ASSERT_TRUE(Run("wait 0.2"));
  EXPECT_TRUE(Active("//DiamondItems/Row0/OneStage"));
  EXPECT_FALSE(Active("//DiamondItems/Row0/ZeroStage"));
  EXPECT_TRUE(Active("//DiamondItems/Row1/ZeroStage"));

  // The other group shows its own stored state when selected.
  ASSERT_TRUE(Run("tap //DiamondTabs/Tab1\nwait 0.2"));
  // D2 was put into stage 1 while its group was hidden, and that shows once the group's rows are
  // built.
  EXPECT_EQ(RowItems(*view), (std::vector<std::string>{"D2@1", "D3@0"}));
}

TEST(DiamondCashOutItemText, TwoDecimalsWithAGroupSeparatorEveryThreeDigits) {
  // The cases sit at the edges: 999 and 1000 on either side of the first comma, 123456 with no
  // comma in front of a full group of three, and a minus sign that must not count as a digit.
  // 2.005 gives "2.00" because the nearest double lies just below it.
  const struct {
    double num;
    const char* text;
  } cases[] = {{0, "0.00"},          {999, "999.00"},        {1000, "1,000.00"},
               {12000, "12,000.00"}, {123456, "123,456.00"}, {1234567.5, "1,234,567.50"},
               {2.005, "2.00"},      {-1500, "-1,500.00"}};
  for (const auto& c : cases)
    EXPECT_EQ(DiamondCashOutItem::DoubleToStringAddComma(c.num), c.text) << c.num;
}

TEST_F(DiamondCashOutViewTest, ARowShowsItsAmountsInItsGroupsTextColour) {
  DiamondCashOutView* view = OpenScreen(false);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->diamondCashOutItems.empty());
  DiamondCashOutItem& row = *view->diamondCashOutItems.front();
  DiamondItemInfo info = row.diamondItemInfo;
  info.amount = 2500;
  info.awardAmount = 12000;
  // Only the red channel is compared, which is enough to tell black (0) from white (1). An empty
  // colour name falls back to white. Black comes first, so the later cases also prove that Init on
  // a used row replaces the earlier colour.
  const struct {
    const char* color;
    float value;
  } cases[] = {{"Black", 0}, {"White", 1}, {"", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    row.Init(info, c.color);
    // The award has a plus sign and no decimals, while the price below keeps two.
    EXPECT_EQ(row.cashOutText->text, "+12,000");
    EXPECT_EQ(row.diamondText->text, "2,500.00");
    const Text* label = row.redeemBtnImage->node()->child(0)->GetComponent<Text>();
    for (const Text* t : std::vector<const Text*>{row.enterText1, row.enterText2, label,
                                                  row.diamondText, row.cashOutText})
      EXPECT_EQ(t->color.r, c.value) << t->node()->name();
  }
}

}  // namespace
}  // namespace bs::diamondtest
