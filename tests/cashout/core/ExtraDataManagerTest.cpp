/*
 * Writes JSON tables into a temporary resource root, adds an ExtraDataManager to a new node and
 * checks what its typed getter returns. The manager reads its asset while the component is being
 * added, so the file must be written and the root set before that. One list of cases covers the
 * value types: the expected value, held in a variant, also selects the type asked for. Other tests
 * check the diagnostics for bad tables, the rule that the first manager stays the instance, and
 * that the lists in the shipped table agree with one another in length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "CashOutCoreTestSupport.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/ExtraDataNames.h"
#include "platform/engine/Node.h"

namespace bs::cashouttest {
namespace {

using Ints = std::vector<int>;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;
// Works as an optional vector: List<int>() is no list, while List<int>(Ints{}) is a present but
// empty one. The expectations below depend on the two comparing unequal.
template <class T>
using List = ExtraDataManager::List<T>;

// A table with the awkward cells a hand-edited sheet produces.
constexpr std::string_view kTable = R"({"_dataArray": [
  {"Items": ["Int", "42"]},
  {"Items": ["IntBlanks", " 7 "]},
  {"Items": ["IntPlus", "+3"]},
  {"Items": ["IntNegative", "-12"]},
  {"Items": ["IntFraction", "5.0"]},
  {"Items": ["IntJunk", "12abc"]},
  {"Items": ["IntTooBig", "99999999999"]},
  {"Items": ["IntEmpty", ""]},
  {"Items": ["Double", "2.5"]},
  {"Items": ["DoubleExponent", "1e3"]},
  {"Items": ["DoubleComma", "1,5"]},
  {"Items": ["DoubleInfinity", "inf"]},
  {"Items": ["DoubleNan", "nan"]},
  {"Items": ["True", "True"]},
  {"Items": ["LowerTrue", "true"]},
  {"Items": ["UpperTrue", "TRUE"]},
  {"Items": ["Text", "Nintendo Switch", "ignored"]},
  {"Items": ["ListGap", "5", "7", "", "9"]},
  {"Items": ["ListJunk", "1", "x", "3"]},
  {"Items": ["DoubleList", "0.5", "1e2", "-3"]},
  {"Items": ["KeyOnly"]},
  {"Items": ["Twice", "first"]},
  {"Items": ["Twice", "second"]},
  {"Items": ["ExtraData_CountdownChestAwards", "Amazon", "PayPal"]},
  {"Items": ["ExtraData_CountdownChestFreeAwardEvent", "GiftAM"]}
]})";

// Load may be called once per test without clean-up; a second manager added while the first lives
// would have its object removed.
struct ExtraDataTest : CashOutCoreTest {
  // A manager on a fresh object of the world, reading `table` as its configuration asset.
  ExtraDataManager* Load(std::optional<std::string_view> table) {
    if (table) dir.Write("data/ExtraDataConfig.json", *table);
    // The root has to point at the new directory before AddComponent, because the table is read
    // during that call and not at the first lookup.
    Resources::SetRoot(dir.path);
    return world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
  }
  TempDir dir;
};

using Value = std::variant<int, double, float, bool, std::string, List<int>, List<double>,
                           List<float>, List<std::string>>;

// Uses `like` only for the type it holds and ignores its value: a List<float> leads to
// GetValueByKey<List<float>>. The result therefore comes back in the same alternative as `like`,
// and comparing the two variants compares the values themselves.
Value Read(const ExtraDataManager& m, std::string_view key, const Value& like) {
  return std::visit(
      [&](const auto& v) -> Value { return m.GetValueByKey<std::decay_t<decltype(v)>>(key); },
      like);
}

TEST_F(ExtraDataTest, ReadsEveryValueForm) {
  const ExtraDataManager& m = *Load(kTable);
  struct Case {
    const char* key;
    Value expected;
  };
  // Numbers must fill their cell apart from blanks and a sign: "5.0" and "12abc" read as int give
  // 0, not 5 or 12. A scalar takes the first cell after the key. A list stops at the first empty
  // cell, so "5", "7", "", "9" gives {5, 7} and the 9 is lost, whereas a junk cell keeps its place
  // as 0, so "1", "x", "3" gives {1, 0, 3}. The literal's type matters: 2.5 and 2.5f ask the same
  // cell for a double and a float.
  const std::vector<Case> cases = {
      {"Int", 42},
      {"IntBlanks", 7},
      {"IntPlus", 3},
      {"IntNegative", -12},
      {"IntFraction", 0},
      {"IntJunk", 0},
      {"IntTooBig", 0},
      {"IntEmpty", 0},
      {"Double", 2.5},
      {"DoubleExponent", 1000.0},
      {"DoubleComma", 0.0},
      {"DoubleInfinity", 0.0},
      {"DoubleNan", 0.0},
      {"Double", 2.5f},
      {"Int", 42.0},
      {"True", true},
      {"LowerTrue", false},
      {"UpperTrue", false},
      {"Int", false},
      {"Text", std::string("Nintendo Switch")},
      {"Int", std::string("42")},
      {"ListGap", List<int>(Ints{5, 7})},
      {"ListGap", List<std::string>(Strings{"5", "7"})},
      {"ListJunk", List<int>(Ints{1, 0, 3})},
      {"DoubleList", List<double>(Doubles{0.5, 100, -3})},
      {"DoubleList", List<float>(std::vector<float>{0.5f, 100.f, -3.f})},
      {"Text", List<std::string>(Strings{"Nintendo Switch", "ignored"})},
      // A row with only its key: scalars get their defaults, lists are present and empty.
      {"KeyOnly", 0},
      {"KeyOnly", std::string()},
      {"KeyOnly", false},
      {"KeyOnly", List<int>(Ints{})},
      // The first of two rows with one key wins.
      {"Twice", std::string("first")},
      // Absent keys: the type's default, and no list at all rather than an empty one.
      {"Absent", 0},
      {"Absent", 0.0},
      {"Absent", 0.0f},
      {"Absent", false},
      {"Absent", std::string()},
      {"Absent", List<int>()},
      {"Absent", List<double>()},
      {"Absent", List<std::string>()},
  };
  for (const Case& c : cases) {
    // The expected value serves twice, as the type tag for Read and as the result to compare with.
    // The alternative's index goes into the message because one key appears with several types.
    EXPECT_EQ(Read(m, c.key, c.expected), c.expected)
        << c.key << " read as alternative " << c.expected.index();
  }
  // Cells that do not parse and absent keys fall back silently, so nothing may have been logged by
  // the load or by the reads. The streamed front() is evaluated only when the expectation fails,
  // hence never on an empty log.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The free chest's key is the awards key: its reward is the first cell of the awards row.
TEST_F(ExtraDataTest, FreeChestAwardIsTheFirstCellOfTheAwardsRow) {
  const ExtraDataManager& m = *Load(kTable);
  EXPECT_EQ(ExtraDataNames::ExtraData_CountdownChestFreeAward, "ExtraData_CountdownChestAwards");
  // One row answers both reads: asked for a string it gives its first cell, asked for a list it
  // gives the whole row. Reordering the awards would therefore change the free reward too.
  EXPECT_EQ(m.GetValueByKey<std::string>(ExtraDataNames::ExtraData_CountdownChestFreeAward),
            "Amazon");
  EXPECT_EQ(m.GetValueByKey<List<std::string>>(ExtraDataNames::ExtraData_CountdownChestAwards),
            (Strings{"Amazon", "PayPal"}));
  EXPECT_EQ(m.GetValueByKey<std::string>(ExtraDataNames::ExtraData_CountdownChestFreeAwardEvent),
            "GiftAM");
}

// A table that cannot be read leaves every key at its default, with one error line; a row
// without a key is left out with a warning and the rest of the table still loads.
TEST_F(ExtraDataTest, UnreadableTablesGiveDefaultsAndOneDiagnostic) {
  struct Case {
    const char* name;
    std::optional<std::string_view> table;
    const char* diagnostic;
    // Whether the row Int = 1 survives the load. If not, the int reads as 0 and the list is
    // absent.
    bool intLoaded;
  };
  // A fault in the structure rejects the whole table: in "row without Items" the good Int row
  // comes first and is lost all the same. A missing or empty key costs only its own row, so the
  // Int row after it still loads.
  const std::vector<Case> cases = {
      {"missing asset", std::nullopt, "not found", false},
      {"not JSON", "{\"_dataArray\": [", "is not a configuration table", false},
      {"no row list", R"({"rows": []})", "is not a configuration table", false},
      {"row without Items", R"({"_dataArray": [{"Items": ["Int", "1"]}, {"Cells": []}]})",
       "is not a configuration table", false},
      {"cell that is not text", R"({"_dataArray": [{"Items": ["Int", 1]}]})",
       "is not a configuration table", false},
      {"row without a key", R"({"_dataArray": [{"Items": []}, {"Items": ["Int", "1"]}]})",
       "row 0 has no key", true},
      {"empty key", R"({"_dataArray": [{"Items": ["", "5"]}, {"Items": ["Int", "1"]}]})",
       "row 0 has no key", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory per case keeps a table written for one case from being found by another.
    TempDir own;
    if (c.table) own.Write("data/ExtraDataConfig.json", *c.table);
    Resources::SetRoot(own.path);
    log.lines.clear();
    Node* node = world.CreateNode(c.name);
    const ExtraDataManager& m = *node->AddComponent<ExtraDataManager>();
    // Asserted, not just expected, because the next line indexes the first entry. The count is
    // also the check that one fault gives one line and not one per row.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.diagnostic), std::string::npos) << log.lines[0];
    EXPECT_EQ(m.GetValueByKey<int>("Int"), c.intLoaded ? 1 : 0);
    EXPECT_EQ(m.GetValueByKey<List<int>>("Int").has_value(), c.intLoaded);
    // The object must be gone before the next case, or that case's manager would be a second one
    // and be removed instead of serving its table. Destroy takes effect at the flush.
    node->Destroy();
    world.FlushDestroys();
  }
}

TEST_F(ExtraDataTest, FirstManagerStaysAndALaterOneRemovesItsObject) {
  ExtraDataManager* first = Load(kTable);
  ASSERT_EQ(ExtraDataManager::Instance(), first);
  Node* later = world.CreateNode("Later");
  later->AddComponent<ExtraDataManager>();
  // The later manager's object is removed by a deferred destroy, so it can be looked up as gone
  // only after the flush.
  world.FlushDestroys();
  EXPECT_EQ(ExtraDataManager::Instance(), first);
  EXPECT_EQ(world.root()->Find("Later"), nullptr);
  EXPECT_EQ(first->GetValueByKey<int>("Int"), 42);

  // Destroying the first manager must also clear the instance pointer, so that it does not go on
  // pointing at a destroyed component.
  first->node()->Destroy();
  world.FlushDestroys();
  EXPECT_EQ(ExtraDataManager::Instance(), nullptr);
}

// The shipped table holds every key the reward layer reads, in the shape its readers index it.
TEST_F(ExtraDataTest, ShippedTableIsCompleteAndConsistent) {
  Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
  const ExtraDataManager& m = *world.CreateNode("Config")->AddComponent<ExtraDataManager>();
  // Skipped rows and unreadable tables both log a line, so an empty log means that the whole file
  // was accepted. Without that the checks below would only report follow-on failures.
  ASSERT_TRUE(log.lines.empty()) << log.lines.front();
  using N = ExtraDataNames;
  const auto key = [](std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
  };
  // Reports a missing or empty list under its key, then returns an empty vector so that the rest
  // of the test can go on and report further mismatches.
  const auto ints = [&](std::string_view k) {
    const List<int> v = m.GetValueByKey<List<int>>(k);
    EXPECT_TRUE(v && !v->empty()) << k;
    return v.value_or(Ints{});
  };
  const auto strings = [&](std::string_view k) {
    const List<std::string> v = m.GetValueByKey<List<std::string>>(k);
    EXPECT_TRUE(v && !v->empty()) << k;
    return v.value_or(Strings{});
  };

  // A missing row or an unparsable cell reads as 0, so asking for more than 0 checks presence,
  // format and range at once.
  for (std::string_view k :
       {N::ExtraData_TimeLeft, N::ExtraData_CashOutItemTwo_stageValidTime,
        N::ExtraData_CashOutItemTwo_stageTarget, N::ExtraData_CashOutItemThree_stageValidTime,
        N::ExtraData_CashOutItemThree_stageButtonCD,
        N::ExtraData_CashOutItemThree_stageADAddSpeedUpTime,
        N::ExtraData_CashOutItemThree_stageButton_1_AddSpeedUpTime,
        N::ExtraData_CashOutItemThree_stageButton_2_AddSpeedUpTime,
        N::ExtraData_DiamondItemInfoOne_stageValidTime, N::ExtraData_CollectingDebrisGroupCount,
        N::ExtraData_CountdownChestValidTime, N::ExtraData_CountdownChestCDTime})
    EXPECT_GT(m.GetValueByKey<int>(k), 0) << k;

  const Ints online = ints(N::ExtraData_CashOutOnlineTime);
  EXPECT_TRUE(std::is_sorted(online.begin(), online.end()));

  // One award amount and one text colour per diamond order and group.
  const Ints groups = ints(N::ExtraData_DiamondCountOfGroups);
  // The award amounts form one flat list across the groups. Groups of {2, 3} would need 5 amounts
  // but only 2 text colours.
  const int orders = std::accumulate(groups.begin(), groups.end(), 0);
  EXPECT_EQ(m.GetValueByKey<List<double>>(N::ExtraData_DiamondItemInfoAwardAmount)->size(),
            static_cast<size_t>(orders));
  EXPECT_EQ(strings(N::ExtraData_DiamondItemTextColors).size(), groups.size());

  EXPECT_EQ(strings(N::ExtraData_PrizeEmailInfoNames).size(), 9u);
  EXPECT_EQ(strings(N::ExtraData_PrizeSpinNames).size(), 8u);

  // Puzzle groups: every list as long as its group; names unique across groups.
  const int debrisGroups = m.GetValueByKey<int>(N::ExtraData_CollectingDebrisGroupCount);
  const Ints items = ints(N::ExtraData_CollectingDebrisGroupItemCount);
  // Must stop here on a mismatch, since the loop below indexes items with every group number up to
  // debrisGroups.
  ASSERT_EQ(items.size(), static_cast<size_t>(debrisGroups));
  // The puzzle screen stores an item's progress under its name plus a suffix, so two items of one
  // name would share their progress even in different groups.
  std::set<std::string> names;
  for (int g = 0; g < debrisGroups; ++g) {
    const size_t n = static_cast<size_t>(items[g]);
    for (std::string_view k : {N::ExtraData_CollectingDebrisItemNames_Group,
                               N::ExtraData_CollectingDebrisItemInfos_Group,
                               N::ExtraData_CollectingDebrisItemTaskNames_Group})
      EXPECT_EQ(strings(key(k, g)).size(), n) << key(k, g);
    // Only the lengths are compared. As a list ends at its first empty cell, a blank left in the
    // middle of a row shows up here as a list that is too short.
    for (std::string_view k : {N::ExtraData_CollectingDebrisItemPuzzleTargets_Group,
                               N::ExtraData_CollectingDebrisItemDiamondCost_Group,
                               N::ExtraData_CollectingDebrisItemClaimPuzzleCD_Group,
                               N::ExtraData_CollectingDebrisItemOrderDeliveryTime_Group,
                               N::ExtraData_CollectingDebrisItemTaskTargets_Group,
                               N::ExtraData_CollectingDebrisItemTaskTypes_Group})
      EXPECT_EQ(ints(key(k, g)).size(), n) << key(k, g);
    for (const std::string& name : strings(key(N::ExtraData_CollectingDebrisItemNames_Group, g)))
      EXPECT_TRUE(names.insert(name).second) << "puzzle item name repeats: " << name;
  }

  // The chest: one event per award; the free chest is the first award.
  const Strings awards = strings(N::ExtraData_CountdownChestAwards);
  EXPECT_EQ(strings(N::ExtraData_CountdownChestAwardsEvent).size(), awards.size());
  EXPECT_EQ(m.GetValueByKey<std::string>(N::ExtraData_CountdownChestFreeAward), awards.front());
  EXPECT_FALSE(m.GetValueByKey<std::string>(N::ExtraData_CountdownChestFreeAwardEvent).empty());
  EXPECT_TRUE(m.GetValueByKey<bool>(N::ExtraData_CountdownChestIsAdBeforeReceive));

  // Day missions: the same missions each day, each continuing the same or an earlier day.
  for (int d = 0; d < 3; ++d) {
    const size_t missions = strings(key(N::ExtraData_DayMissionNames, d)).size();
    EXPECT_EQ(missions, 3u) << "day " << d;
    EXPECT_EQ(ints(key(N::ExtraData_DayMissionTargets, d)).size(), missions) << "day " << d;
    const Ints inherit = ints(key(N::ExtraData_DayMissionInheritDayIndex, d));
    EXPECT_EQ(inherit.size(), missions) << "day " << d;
    // Day 0 can only refer to itself, while day 2 may refer to 0, 1 or 2. A later day is rejected.
    for (int s : inherit) EXPECT_TRUE(s >= 0 && s <= d) << "day " << d << " continues " << s;
  }
}

}  // namespace
}  // namespace bs::cashouttest
