/*
 * Drives the three-day mission screen, the button that opens it and the masked address generator,
 * using real assets and scripted money and price answers. The fixture swaps in its own reward
 * service and mission rows on top of the base one, so counters, clock and prices are the inputs
 * and the view's nodes are what gets checked. A test usually stores counters first, calls Show and
 * then reads rows through child positions, so a change to the template's child order breaks the
 * helpers. The wall clock and the frames advance separately: Play runs frames, ToDay moves the
 * date. The last three tests need no window at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OrdersTestSupport.h"
#include "PriceTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/DayMissionEnterBtn.h"
#include "cashout/screens/DayMissionView.h"
#include "cashout/screens/ReceiveView.h"
#include "cashout/screens/TempEmail.h"
#include "framework/LanguageConfig.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/net/PriceService.h"

namespace bs::screenstest {
namespace {

// The mission screen's rewards: a fixed PayPal amount and a fixed 0.1 BTC.
constexpr std::string_view kMissionServiceData = R"({
  "currencies": [{"name": "PayPal", "decimals": 2}, {"name": "BTC", "decimals": 8}],
  "items": {"PayPal": [{"name": "PayPal_50", "value": 50}], "BTC": [{"name": "BTC_1", "value": "0.01"}]},
  "events": {
    "FixTaskPP": {"currency": "PayPal", "pick": "direct", "min": "12.50", "max": "12.50"},
    "AwardMarqueeBTC": {"currency": "BTC", "pick": "direct", "min": "0.1", "max": "0.1"}
  }
})";

// The shipped mission screen over a service paying the two mission rewards, three days of three
// missions (100/300/600 swipes, 2/4/6 starts of each boost), day 0 today.
struct DayMissionViewTest : OrdersTest {
  // The base constructor has already installed the orders service and kept the one before it in
  // previousService. This one replaces the orders service and drops it, so the base destructor
  // still restores what was there before the test.
  DayMissionViewTest() {
    dir.Write("missions.json", kMissionServiceData);
    LocalCashRewardService::Options options;
    options.dataFile = dir.path / "missions.json";
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    service = local.get();
    SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();
    SetMissionNames(0,
                    {"Swipe * banknotes", "Start Double Cash * times", "Start Auto Swipe * times"});
    for (int d = 0; d < 3; ++d) {
      const std::string day = std::to_string(d);
      if (d > 0)
        SetMissionNames(
            d, {"Swipe * banknotes", "Start Double Cash * times", "Start Auto Swipe * times"});
      // 3 * d alone would give day 0 a target of 0, hence its own factor of 1: 100, then 100 * 3 =
      // 300, then 100 * 6 = 600. The boosts get 2 * (d + 1), that is 2, 4 and 6.
      Row({"ExtraData_DayMissionTargets" + day, std::to_string(100 * (d == 0 ? 1 : 3 * d)),
           std::to_string(2 * (d + 1)), std::to_string(2 * (d + 1))});
      // Each of the three cells holds the row's own day number, so the row of day 1 reads 1, 1, 1.
      Row({"ExtraData_DayMissionInheritDayIndex" + day, day, day, day});
    }
    // The base constructor ran InitData before these rows and this service existed, so it has to
    // run again.
    Data().InitData();
  }
  // Stores a tuning row under its first cell, replacing one with the same key. The key stays in
  // the row as cell 0, so values start at cell 1. It is copied out first because the vector is
  // moved away in the next statement.
  void Row(std::vector<std::string> cells) {
    const std::string key = cells.front();
    ExtraDataManager::Instance()->dicDataManager[key] = ExcelItem{std::move(cells)};
  }
  // Puts the key in front of the names, which makes mission i cell i + 1 of the row.
  void SetMissionNames(int d, std::vector<std::string> names) {
    names.insert(names.begin(), "ExtraData_DayMissionNames" + std::to_string(d));
    Row(std::move(names));
  }
  // Writes the stored counter directly, past the manager and without a cap; Count(0, 1, 1) sets
  // "Data_DayMissionItemNumOfDone0_1". An open screen is not told, so call it before Show.
  void Count(int d, int i, int value) {
    Prefs().SetInt("Data_DayMissionItemNumOfDone" + std::to_string(d) + "_" + std::to_string(i),
                   value);
  }
  // The returned pointer is for reading how many requests this script has received.
  ScriptedPrices* InstallPrices(std::vector<PriceAnswer> answers) {
    return priceScope.Install(std::move(answers));
  }
  // Frames with the price service pumped before each, as the game loop does.
  void Play(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times. Without it a sum that lands
    // just under the limit would add one frame, for example a 31st to Play(0.5).
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      if (PriceService* prices = GetPriceService()) prices->Pump();
      world.Step(kFrame);
    }
  }
  // Gives back the view even when it has closed itself again, since the lookup ignores visibility;
  // ask Showing() for that. This frame does not pump the price service.
  DayMissionView* Show(std::string_view currency) {
    manager->OpenDayMissionView(currency);
    world.Step(kFrame);
    return Window<DayMissionView>(WindowNames::DayMissionView);
  }
  bool Showing() { return ui->ViewIsActive(WindowNames::DayMissionView); }
  // A row has the mission text as child 0, the progress text as child 1, and child 2 holding the
  // frame picture (0) and the tick (1).
  Node* Row(DayMissionView* view, int i) { return view->missionItems.at(static_cast<size_t>(i)); }
  std::string ProgressOf(DayMissionView* view, int i) {
    return Row(view, i)->child(1)->GetComponent<Text>()->text;
  }
  // Also false when a parent is hidden, so it tells something about the tick only while the screen
  // and the row show.
  bool TickOf(DayMissionView* view, int i) {
    return Row(view, i)->child(2)->child(1)->activeInHierarchy();
  }
  // Moves forward by that many days from the present time, so the argument is the day reached only
  // when called on day 0.
  void ToDay(int day) {
    clock.AddSeconds(86400.0 * day);
    world.Step(kFrame);  // a day passed between two frames: the missions are looked at again
  }

  // Being a member of the derived fixture, it is destroyed before the base destructor tears down
  // the singletons.
  PriceScope priceScope;
};

TEST_F(DayMissionViewTest, RowsShowTodaysMissionsCappedWithTheirTicks) {
  // 150 swipes against a target of 100 must read 100/100 with a tick, while 1 of 2 boosts stays
  // unticked.
  Count(0, 0, 150);
  Count(0, 1, 1);
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  ASSERT_TRUE(Showing());
  EXPECT_EQ(ProgressOf(view, 0), "100/100");
  EXPECT_TRUE(TickOf(view, 0));
  EXPECT_EQ(ProgressOf(view, 1), "1/2");
  EXPECT_FALSE(TickOf(view, 1));
  // The asterisk of the tuning row's name is replaced by the mission's target for the day.
  EXPECT_EQ(Row(view, 0)->child(0)->GetComponent<Text>()->text, "Swipe 100 banknotes");
  EXPECT_EQ(Row(view, 2)->child(0)->GetComponent<Text>()->text, "Start Auto Swipe 2 times");
  // Mission row n is child n of DayMissionItems.
  EXPECT_EQ(Row(view, 1)->parent()->name(), "DayMissionItems");
  EXPECT_EQ(Row(view, 1)->GetSiblingIndex(), 1);
  // Today is day 0: only its tab is highlighted.
  EXPECT_TRUE(view->missionMenus[0]->child(0)->activeInHierarchy());
  EXPECT_FALSE(view->missionMenus[1]->child(0)->activeInHierarchy());

  // A swipe while the screen shows moves its row at once.
  manager->AddDayMissionProgress(1);
  // No frame runs between the progress call and this check, so the row has to be rewritten within
  // the call itself.
  EXPECT_EQ(ProgressOf(view, 1), "2/2");
  EXPECT_TRUE(TickOf(view, 1));
}

TEST_F(DayMissionViewTest, AMissionNamedNullHasNoRow) {
  // "null" is a literal cell text here. Its row is hidden but keeps its place in missionItems, so
  // mission 2 is still found at index 2.
  SetMissionNames(0, {"Swipe * banknotes", "null", "Start Auto Swipe * times"});
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  EXPECT_TRUE(Row(view, 0)->activeInHierarchy());
  EXPECT_FALSE(Row(view, 1)->activeInHierarchy());
  EXPECT_TRUE(Row(view, 2)->activeInHierarchy());
}

TEST_F(DayMissionViewTest, OnDayThreeTheScreenHidesAtOnceAndProgressChangesNothing) {
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  // Closed before the date changes, so that the frame in ToDay meets a hidden screen.
  view->closeBtn->onClick.Invoke();
  ASSERT_FALSE(Showing());

  ToDay(3);
  EXPECT_FALSE(Data().IsDayMission());
  manager->AddDayMissionProgress(0);
  // The missions cover days 0 to 2; a progress call on day 3 must not even create a counter for
  // it.
  EXPECT_FALSE(Prefs().HasKey("Data_DayMissionItemNumOfDone3_0"));
  // The closed view object still exists and keeps the text it had on day 0.
  EXPECT_EQ(ProgressOf(view, 0), "0/100");

  Show("PayPal");
  EXPECT_FALSE(Showing());
}

TEST_F(DayMissionViewTest, WithdrawOpensTheRewardOnlyWhenEveryMissionOfTheThreeDaysIsDone) {
  const struct {
    bool lastDone;
    bool rewardShown;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastDone ? "all done" : "one unfinished");
    // 1000 is above the largest target, 600, so each counter counts as done. All nine are
    // rewritten for both cases.
    for (int d = 0; d < 3; ++d)
      for (int i = 0; i < 3; ++i) Count(d, i, 1000);
    // The last mission of day 2 needs 2 * (2 + 1) = 6 starts, so 5 leaves exactly one mission
    // open. Today is still day 0: the counters of later days decide too.
    if (!c.lastDone) Count(2, 2, 5);
    DayMissionView* view = Show("PayPal");
    ASSERT_NE(view, nullptr) << Resources::LastError();
    view->withdrawBtn->onClick.Invoke();
    world.Step(kFrame);
    EXPECT_EQ(ui->ViewIsActive(WindowNames::ReceiveView), c.rewardShown);
    // Runs in both cases, also when no reward window was opened, so that neither case sees the
    // other's popup.
    ui->CloseWindow(WindowNames::ReceiveView);
    view->closeBtn->onClick.Invoke();
  }
}

// What the reward popup runs once the reward is taken: the missions end, the screen closes itself
// and stays closed.
TEST_F(DayMissionViewTest, ATakenRewardEndsTheMissionsAndClosesTheScreen) {
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  ASSERT_TRUE(Showing());
  // Called directly instead of through the popup. The screen must be gone without another frame.
  Data().DayMissionIsWithdrawSuccess();
  EXPECT_FALSE(Showing());
  Show("PayPal");
  EXPECT_FALSE(Showing());
}

TEST_F(DayMissionViewTest, VariantsShowTheirAmountTextsPicturesAndColours) {
  // The price is there for the PayPal variant too, which shows that the dollar line is hidden
  // because of the variant and not for lack of an answer.
  InstallPrices({Answer(PriceAnswer::Outcome::Price, 50000)});
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  Play(0.5);
  EXPECT_EQ(view->amountText->text, "$12.50");
  EXPECT_EQ(view->infoText->text, "Withdraw $12.50 directly after completing the 3day mission");
  EXPECT_FALSE(view->usdAmountText->node()->activeInHierarchy());
  // Entry 0 of each picture and colour list belongs to PayPal, entry 1 to BTC.
  EXPECT_EQ(view->bgImage->sprite, view->bgSprites.at(0));
  EXPECT_EQ(view->withdrawImage->color, view->withdrawBgColors.at(0));
  EXPECT_EQ(Row(view, 0)->child(2)->child(0)->GetComponent<Image>()->sprite,
            view->kuangSprites.at(0));
  EXPECT_EQ(Row(view, 0)->child(0)->GetComponent<Text>()->color, view->textColors.at(0));
  view->closeBtn->onClick.Invoke();

  view = Show("BTC");
  // Bitcoin has 8 decimals in the service data, yet the trailing zeros are left out, unlike the
  // two fixed decimals of $12.50.
  EXPECT_EQ(view->amountText->text, "0.1");
  EXPECT_EQ(view->infoText->text, "Withdraw 0.1BTC directly after completing the 3day mission");
  EXPECT_TRUE(view->usdAmountText->node()->activeInHierarchy());
  EXPECT_EQ(view->bgImage->sprite, view->bgSprites.at(1));
  EXPECT_EQ(view->logoImage->sprite, view->logoSprites.at(1));
  EXPECT_EQ(view->missionMenus[0]->GetComponent<Image>()->sprite, view->t2_bgSprites.at(1));
  EXPECT_EQ(view->withdrawImage->color, view->withdrawBgColors.at(1));
  EXPECT_EQ(view->text1->color, view->textColors.at(1));
  // Notices are appended to the view, so the last child is the newest one and cannot be one left
  // from the PayPal showing.
  const Node* notice = view->node()->child(view->node()->childCount() - 1);
  ASSERT_EQ(notice->name(), "DayMissionTips");
  const std::string line = notice->GetComponentInChildren<Text>(true)->text;
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(\S+@\S+ Withdrew 0\.1BTC in 2024-03-10 \S+)")))
      << line;
  // If both entries of a list were the same, the checks above would pass whichever variant was
  // drawn.
  EXPECT_NE(view->bgSprites.at(0), view->bgSprites.at(1));
  EXPECT_NE(view->textColors.at(0), view->textColors.at(1));
}

TEST_F(DayMissionViewTest, TheDollarLineFollowsThePriceAnswer) {
  const std::string templateText = "≈0.00USD";
  const struct {
    const char* name;
    PriceAnswer::Outcome outcome;
    double usd;
    std::string shown;
    // Counted after 0.2 + 4.8 seconds of Play: an unreachable service is asked a second time
    // within that span, any other answer ends the asking.
    int requestsAfterFiveSeconds;
  } cases[] = {
      {"price", PriceAnswer::Outcome::Price, 50000, "≈5000.00USD", 1},
      // An answer without a usable price (not an object with a "data" list, no "priceUsd", a
      // price that is no finite positive number): the line stays, nobody asks again.
      {"missing", PriceAnswer::Outcome::Missing, 0, templateText, 1},
      {"unreachable", PriceAnswer::Outcome::Unreachable, 0, " ≈ 0 USD", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrices* prices = InstallPrices({Answer(c.outcome, c.usd)});
    DayMissionView* view = Show("BTC");
    ASSERT_NE(view, nullptr) << Resources::LastError();
    // The same window serves all cases, so the text of the case before would otherwise remain and
    // blur the "missing" case, which expects an untouched line. Show did not pump the prices, so
    // this comes before the case's first pump.
    view->usdAmountText->text = templateText;
    Play(0.2);
    EXPECT_EQ(view->usdAmountText->text, c.shown);
    Play(4.8);
    EXPECT_EQ(prices->requests, c.requestsAfterFiveSeconds);
    view->closeBtn->onClick.Invoke();
    // A hidden screen asks no more.
    Play(10);
    EXPECT_EQ(prices->requests, c.requestsAfterFiveSeconds);
  }
}

TEST_F(DayMissionViewTest, ThePayPalVariantAsksThePriceTooButHidesTheLine) {
  ScriptedPrices* prices = InstallPrices({Answer(PriceAnswer::Outcome::Price, 50000)});
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  Play(0.2);
  // The request is made whatever the variant; only the display differs.
  EXPECT_EQ(prices->requests, 1);
  EXPECT_FALSE(view->usdAmountText->node()->activeInHierarchy());
}

TEST_F(DayMissionViewTest, NoticesFloatUpAndGoWhileTheScreenShows) {
  DayMissionView* view = Show("PayPal");
  ASSERT_NE(view, nullptr) << Resources::LastError();
  // A node marked for destruction can still be among the children, so those are filtered out.
  const auto notices = [view] {
    std::vector<Node*> found;
    for (const auto& child : view->node()->children())
      if (child->name() == "DayMissionTips" && !child->IsDestroying()) found.push_back(child.get());
    return found;
  };
  ASSERT_EQ(notices().size(), 1u);
  Node* first = notices().front();
  EXPECT_NEAR(first->localPosition().y, view->startPos.y, 5);  // one frame on its way
  const std::string line = first->GetComponentInChildren<Text>(true)->text;
  // The wall clock stands at 12:00:00 and is not moved by frames. Hours 11 and 12 are accepted, so
  // a stamp up to an hour back fits as well as the present time.
  const std::regex form(
      R"([0-9a-z]{2}\*\*\*\*[0-9a-z]@[a-z]+\.com Withdrew \$12\.50 in 2024-03-10 1[12]:[0-9]{2}:[0-9]{2})");
  EXPECT_TRUE(std::regex_match(line, form)) << line;

  Play(1.0);
  // Halfway through a two-second linear fade. One frame is worth 1/120, about 0.008, so the
  // tolerance of 0.001 does not let the fade be a frame off.
  EXPECT_NEAR(first->GetComponent<Image>()->color.a, 0.5f, 1e-3);
  EXPECT_GT(first->localPosition().y, view->startPos.y);
  Play(1.1);  // 2 s: faded out and gone
  // The node may be freed by now, so the pointer is compared and not followed.
  for (Node* n : notices()) EXPECT_NE(n, first);
  // The next ones came 1 to 3.5 s apart.
  Play(8);
  // With gaps of up to 3.5 s and a life of 2 s there are moments without a notice. The fixture's
  // Random has a fixed seed, which keeps this moment the same on each run.
  EXPECT_FALSE(notices().empty());

  view->closeBtn->onClick.Invoke();
  // Longer than the widest gap plus one life, 3.5 + 2 = 5.5 s, so a notice already under way at
  // closing has gone too.
  Play(6);
  EXPECT_TRUE(notices().empty());
}

TEST_F(DayMissionViewTest, TheEntranceOpensTheVariantOfTheTuningTable) {
  const struct {
    const char* configured;  // nullptr: no row
    const char* opened;
    bool warned;
  } cases[] = {{nullptr, "PayPal", false}, {"BTC", "BTC", false}, {"Euro", "PayPal", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured ? c.configured : "no row");
    // Removes the row of the previous case, and any other, so that the nullptr case really has
    // none.
    ExtraDataManager::Instance()->dicDataManager.erase("ExtraData_DayMissionCurrencyName");
    if (c.configured) Row({"ExtraData_DayMissionCurrencyName", c.configured});
    // Otherwise a warning of an earlier case could be found by the search below.
    log.lines.clear();
    Node* entrance = world.CreateNode("DayMissionEntrance");
    auto* button = entrance->AddComponent<Button>();
    auto* enter = entrance->AddComponent<DayMissionEnterBtn>();
    world.Step(kFrame);
    ASSERT_TRUE(entrance->activeInHierarchy());
    button->Press();
    world.Step(kFrame);
    DayMissionView* view = Window<DayMissionView>(WindowNames::DayMissionView);
    ASSERT_NE(view, nullptr) << Resources::LastError();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(enter->currencyName, c.opened);
    EXPECT_EQ(view->currencyName, c.opened);
    EXPECT_EQ(view->eventName, std::string(c.opened) == "BTC" ? "AwardMarqueeBTC" : "FixTaskPP");
    // Looks only for the quoted unknown value: an unsupported currency falls back to PayPal and
    // must be named in the log.
    EXPECT_EQ(std::any_of(log.lines.begin(), log.lines.end(),
                          [](const std::string& line) {
                            return line.find("\"Euro\"") != std::string::npos;
                          }),
              c.warned);
    view->closeBtn->onClick.Invoke();
    entrance->Destroy();
    // Lets the destroyed entrance go before the next case creates one of the same name.
    world.Step(kFrame);
  }
}

TEST_F(DayMissionViewTest, TheEntranceTurnsItsHaloAndGoesWhenTheMissionsEnd) {
  Node* entrance = world.CreateNode("DayMissionEntrance");
  entrance->AddComponent<Button>();
  Node* halo = entrance->CreateChild("Halo");
  auto* enter = entrance->AddComponent<DayMissionEnterBtn>();
  enter->halo = halo;  // what the template's "halo" path gives
  world.Step(kFrame);
  Run(1.5);
  // Half a turn in 1.5 s is 120 degrees a second, or 2 degrees a frame, so the tolerance of 8
  // allows four frames.
  EXPECT_NEAR(halo->localEulerAngles().z, 180, 8);
  Run(1.5);
  // The angle starts over at 360. The bound also fixes the direction, since turning the other way
  // would end near 360 and fail.
  EXPECT_LT(halo->localEulerAngles().z, 20);  // a full turn, and on again

  ToDay(3);
  EXPECT_FALSE(entrance->activeSelf());
  // The entrance must stay hidden when this message arrives after the missions have ended.
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_IsCahsOutBool);
  EXPECT_FALSE(entrance->activeSelf());
}

// The mission names of the shipped tuning table are texts of the shipped language sheet, with
// a text in every language: a renamed mission without its row would show English everywhere.
TEST(DayMissionNamesTest, EveryShippedMissionNameIsATextOfTheLanguageSheet) {
  // A table that cannot be loaded fails the expectation and comes back empty, so the test
  // continues to the count at the end. The error text is filled only by the parser and stays empty
  // when the file itself was not found.
  const auto load = [](std::string_view path) {
    std::string error;
    const std::optional<std::string> text = Resources::LoadText(path);
    std::optional<ExcelManager> table =
        text ? ExcelManager::FromJson(*text, error) : std::optional<ExcelManager>{};
    EXPECT_TRUE(table) << path << ": " << error;
    return table.value_or(ExcelManager{});
  };
  // No fixture is used here, so the asset root has to be set by the test.
  Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
  const ExcelManager tuning = load("DataAssets/ExtraDataConfig");
  const ExcelManager language = load("DataAssets/LanguageConfig");
  int names = 0;
  for (const ExcelItem& row : tuning._dataArray) {
    if (!row.Items.at(0).starts_with("ExtraData_DayMissionNames")) continue;
    // Cell 0 is the key, and the first empty cell ends the list of names.
    for (std::size_t i = 1; i < row.Items.size() && !row.Items[i].empty(); ++i) {
      const std::string& name = row.Items[i];
      if (name == "null") continue;
      ++names;
      // The whole name must match, asterisk included, because the number is filled in later.
      const auto found = std::find_if(
          language._dataArray.begin(), language._dataArray.end(),
          [&](const ExcelItem& text) { return !text.Items.empty() && text.Items[0] == name; });
      ASSERT_NE(found, language._dataArray.end()) << row.Items[0] << ": \"" << name << "\"";
      // The 20 cells include the key in cell 0.
      EXPECT_EQ(found->Items.size(), 20u) << name;
      EXPECT_TRUE(std::none_of(found->Items.begin(), found->Items.end(),
                               [](const std::string& cell) { return cell.empty(); }))
          << name;
    }
  }
  // Also catches the case in which the loop above found no rows and so checked nothing.
  EXPECT_EQ(names, 9);  // three missions on each of the three days
}

TEST(TempEmailTest, EveryAddressIsMaskedTheSameWay) {
  Random random(11);
  const std::regex form(R"([0-9a-z]{2}\*\*\*\*[0-9a-z]@[a-z]+\.com )");
  std::set<std::string> domains;
  for (int k = 0; k < 400; ++k) {
    const TempEmail email(random);
    ASSERT_TRUE(std::regex_match(email.UserID, form)) << email.UserID;
    // The masked part is 2 + 4 + 1 = 7 characters, so the "@" is at index 7. With a domain part of
    // n characters and the closing space the length is n + 8, and size - 8 leaves n.
    domains.insert(email.UserID.substr(7, email.UserID.size() - 8));
  }
  // Holds only if each entry of emailEnd was drawn at least once and no two are equal; 400 draws
  // leave ample room for that.
  EXPECT_EQ(domains.size(), TempEmail::emailEnd.size());
}

TEST(TempEmailTest, EachMixTypeDrawsFromItsOwnRange) {
  Random random(3);
  TempEmail email(random);
  // The letter runs have 25 letters each: neither "j" nor "J" is ever drawn.
  const struct {
    int type;
    const char* allowed;
  } cases[] = {
      {1, "0123456789"},
      {2, "abcdefghiklmnopqrstuvwxyz"},
      {3, "ABCDEFGHIKLMNOPQRSTUVWXYZ"},
      {4, "abcdefghiklmnopqrstuvwxyzABCDEFGHIKLMNOPQRSTUVWXYZ"},
      {5, "0123456789abcdefghiklmnopqrstuvwxyz"},
      {6, "0123456789ABCDEFGHIKLMNOPQRSTUVWXYZ"},
      // Positions 0..60: everything but the last letter, "Z" (lower-cased, "z" still comes from
      // the lower-case run).
      {7, "0123456789abcdefghiklmnopqrstuvwxyz"},
      {0, "0123456789abcdefghiklmnopqrstuvwxyzABCDEFGHIKLMNOPQRSTUVWXY"},
  };
  for (const auto& c : cases) {
    std::set<char> seen;
    // With at most 59 possible characters, 3000 draws miss one with negligible probability, and
    // the fixed seed makes the outcome repeatable.
    for (int k = 0; k < 3000; ++k) {
      const std::string one = email.GetMix(c.type);
      ASSERT_EQ(one.size(), 1u);
      seen.insert(one[0]);
    }
    EXPECT_EQ(std::string(seen.begin(), seen.end()),
              [&] {
                // The set is in character code order, where capitals come before small letters, so
                // the readable list above must be sorted to match.
                std::string sorted = c.allowed;
                std::sort(sorted.begin(), sorted.end());
                return sorted;
              }())
        << "type " << c.type;
  }
}

}  // namespace
}  // namespace bs::screenstest
