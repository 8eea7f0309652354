/*
 * Checks how RewardCatalog turns JSON into currencies, orders and event rules, and how it converts
 * amounts between doubles, whole units and text. The parsing tests feed it a shared data set, a
 * deliberately broken one or files in a temporary directory, then query the catalog that comes
 * back. Two outcomes of bad input are kept apart: a document that is unusable as a whole gives an
 * empty catalog and a reason in the error string, while a single bad entry is left out with a log
 * line and no error. The last test loads the asset from the source tree, so a change to that data
 * can need a change here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RewardTestSupport.h"
#include "platform/reward/RewardCatalog.h"

namespace bs {
namespace {

using ::testing::HasSubstr;
using testing::LogCapture;

// Matches by substring, so callers give just the part of a message they care about; an empty list
// gives false.
bool AnyLineHas(const std::vector<std::string>& lines, std::string_view text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != line.npos; });
}

TEST(RewardCatalogTest, AmountsConvertExactlyBetweenUnitsValuesAndText) {
  struct Case {
    double value;
    int decimals;
    std::int64_t units;
    const char* text;
  };
  // The doubles are picked for rounding: 0.29 * 100 is 28.999999999999996, which plain truncation
  // would turn into 28 units, and 0.1 + 0.2 is slightly more than 0.3 yet must give 30. The text
  // carries as many fraction digits as the currency has decimals, so 1234.5 becomes "1234.50" and
  // with 0 decimals there is no point at all.
  const Case cases[] = {
      {0.29, 2, 29, "0.29"},
      {0.1 + 0.2, 2, 30, "0.30"},
      {1234.5, 2, 123450, "1234.50"},
      {0.00000001, 8, 1, "0.00000001"},
      {0.001, 8, 100000, "0.00100000"},
      {42, 0, 42, "42"},
      {0, 2, 0, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RewardCatalog::ToUnits(c.value, c.decimals), c.units);
    EXPECT_EQ(RewardCatalog::UnitsToText(c.units, c.decimals), c.text);
    EXPECT_EQ(RewardCatalog::TextToUnits(c.text, c.decimals), c.units);
  }
  // 5000 / 100 is exactly 50 in a double, so comparing with plain equality is sound here.
  EXPECT_EQ(RewardCatalog::FromUnits(5000, 2), 50.0);
}

TEST(RewardCatalogTest, RefusesWhatIsNotAnAmount) {
  EXPECT_FALSE(RewardCatalog::ToUnits(-0.01, 2));
  EXPECT_FALSE(RewardCatalog::ToUnits(std::numeric_limits<double>::quiet_NaN(), 2));
  EXPECT_FALSE(RewardCatalog::ToUnits(std::numeric_limits<double>::infinity(), 2));
  // At two decimals this would be 1e32 units, while a 64-bit signed integer ends near 9.2e18.
  EXPECT_FALSE(RewardCatalog::ToUnits(1e30, 2));
  // Text is read strictly: digits are needed on both sides of a point, and signs, exponents,
  // commas and leading spaces are refused. The last entry has twenty digits and overflows 64 bits
  // even before it is scaled by 100.
  for (const char* text : {"", ".5", "5.", "-1", "1e3", "1,5", " 1", "abc", "99999999999999999999"})
    EXPECT_FALSE(RewardCatalog::TextToUnits(text, 2)) << text;
  // Digits beyond the currency's precision are dropped, not rounded into a larger amount.
  EXPECT_EQ(RewardCatalog::TextToUnits("0.129", 2), 12);
}

TEST(RewardCatalogTest, ReadsItemsConditionsAndRules) {
  std::string error;
  const RewardCatalog catalog = RewardCatalog::FromJson(testing::kRewardData, error);
  // Stops the test here, because the checks below index into lists that would be empty after a
  // failed parse.
  ASSERT_EQ(error, "");
  ASSERT_EQ(catalog.Currencies().size(), 3u);
  EXPECT_EQ(catalog.FindCurrency("BTC")->decimals, 8);

  const auto& paypal = catalog.ItemsOf("PayPal");
  ASSERT_EQ(paypal.size(), 2u);
  // Compares the whole order, so the sequence of its conditions counts as well as their name,
  // value, operator and text id.
  EXPECT_EQ(paypal[0],
            (RewardItem{"PayPal",
                        "P10",
                        10.0,
                        {{"show_ad_number", 3, ">=", "ads"}, {"active_day", 2, ">=", "days"}}}));
  // The data gives this value as the string "20.00" and the one of P10 as a bare number; both
  // forms are accepted.
  EXPECT_EQ(paypal[1].value, 20.0);
  EXPECT_EQ(catalog.ItemsOf("BTC")[0].value, 0.001);

  const RewardEventRule* gems = catalog.FindRule("Gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->pick, PickCondition::doubleRule);
  // Rule amounts are in the currency's units. Diamond has no decimals, so 5 and 9 stay as written
  // in the data.
  EXPECT_EQ(gems->minAmount, 5);
  EXPECT_EQ(gems->maxAmount, 9);
  // Gems is given as a min and a max, Limited below as a single amount; that is what sets the flag
  // apart.
  EXPECT_FALSE(gems->fixed);
  const RewardEventRule* limited = catalog.FindRule("Limited");
  ASSERT_NE(limited, nullptr);
  EXPECT_EQ(limited->dailyLimit, 2);
  EXPECT_TRUE(limited->fixed);
  // "0.10" PayPal at two decimals is 10 units.
  EXPECT_EQ(limited->minAmount, 10);
  EXPECT_EQ(catalog.StoredIntDefault("interval"), 30);
}

TEST(RewardCatalogTest, UnusableFilesGiveAnEmptyCatalogAndTheReason) {
  testing::TempDir dir;
  // Each stream is a temporary that closes at the end of its statement, so the content is on disk
  // before the catalog reads it.
  std::ofstream(dir.path / "broken.json") << "{\"currencies\": [";
  std::ofstream(dir.path / "list.json") << "[1, 2]";
  std::ofstream(dir.path / "nocurrency.json") << R"({"currencies": [{"decimals": 2}]})";
  struct Case {
    std::filesystem::path file;
    const char* reason;
  };
  // The directory itself serves as the path that exists but is no file. The array in list.json is
  // valid JSON and still gets the same reason as the truncated file, since the top level has to be
  // an object. In the last file the one currency has no name, which leaves none to use.
  const Case cases[] = {
      {dir.path / "missing.json", "does not exist"},
      {dir.path, "not a regular file"},
      {dir.path / "broken.json", "not a JSON object"},
      {dir.path / "list.json", "not a JSON object"},
      {dir.path / "nocurrency.json", "no usable currency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    const RewardCatalog catalog = RewardCatalog::FromFile(c.file, error);
    EXPECT_TRUE(catalog.Empty());
    EXPECT_THAT(error, HasSubstr(c.reason));
    // The message must name the path too, not just the reason.
    EXPECT_THAT(error, HasSubstr(c.file.string()));
  }
}

TEST(RewardCatalogTest, LeavesOutBrokenEntriesWithOneLineEach) {
  constexpr std::string_view kData = R"({
    "currencies": [{"name": "PayPal"}, {"name": "PayPal"}, {"name": "Gold", "decimals": 12}],
    "items": {
      "PayPal": [{"name": "NoValue"}, {"name": "Zero", "value": 0}, {"name": "Good", "value": 5,
                  "conditions": [{"name": "show_ad_number"}, {"name": "cp_level", "value": 3}]},
                 {"name": "Good", "value": 6}, {"value": 7}],
      "Euro": [{"name": "E1", "value": 1}]
    },
    "events": {
      "NoCurrency": {"amount": 1},
      "Inverted": {"currency": "PayPal", "min": 2, "max": 1},
      "BadPick": {"currency": "PayPal", "amount": 1, "pick": "maybe"},
      "NoAmount": {"currency": "PayPal"},
      "ZeroEvery": {"currency": "PayPal", "amount": 1, "every": 0},
      "Good": {"currency": "PayPal", "amount": "0.50"}
    },
    "shrink": {"from": 1.5, "floor": 0.1}
  })";
  // Has to exist before the parse, or the lines logged during it would be missed.
  LogCapture log;
  std::string error;
  const RewardCatalog catalog = RewardCatalog::FromJson(kData, error);
  // Bad entries do not count as a failed load: the error stays empty as long as a usable currency
  // remains.
  EXPECT_EQ(error, "");
  ASSERT_EQ(catalog.Currencies().size(), 1u);
  ASSERT_EQ(catalog.ItemsOf("PayPal").size(), 1u);
  EXPECT_EQ(catalog.ItemsOf("PayPal")[0].name, "Good");
  // Shows two things at once. The condition without a value is dropped while its order stays, and
  // cp_level, which has no operator or text id, reads with both empty. These conditions belong to
  // the first "Good" (value 5), so on a repeated name the first order wins.
  EXPECT_EQ(catalog.ItemsOf("PayPal")[0].conditions,
            (std::vector<RewardCondition>{{"cp_level", 3, "", ""}}));
  EXPECT_TRUE(catalog.ItemsOf("Euro").empty());
  EXPECT_EQ(catalog.Rules().size(), 1u);
  EXPECT_NE(catalog.FindRule("Good"), nullptr);
  // A start of 1.5 is refused, so the rule keeps the value of a default-constructed one.
  EXPECT_EQ(catalog.Shrink().from, RewardShrinkRule{}.from);

  // The lines add up to 14: two currencies, five for the PayPal orders (no value, zero value, bad
  // condition, no name, repeated name), one for Euro, five events and the shrink rule. A new
  // broken entry in the data needs a text here and a higher count below.
  for (const char* what : {"currency PayPal", "currency Gold", "item \"NoValue\"", "item \"Zero\"",
                           "a condition of PayPal item \"Good\"", "the items of Euro",
                           "event NoCurrency", "event Inverted", "event BadPick", "event NoAmount",
                           "event ZeroEvery", "the shrink rule", "a PayPal item", "used twice"}) {
    EXPECT_TRUE(AnyLineHas(log.lines, what)) << what;
  }
  EXPECT_EQ(log.lines.size(), 14u);  // one per entry above, the duplicate "Good" too
}

// The file the game ships with: every screen has something to show, and every reward event the
// game raises has a rule in the right wallet.
TEST(RewardCatalogTest, ShippedDataCoversEveryWalletAndEvent) {
  LogCapture log;
  std::string error;
  const RewardCatalog catalog = RewardCatalog::FromFile(
      std::filesystem::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json", error);
  ASSERT_EQ(error, "");
  // The parser logs a line for what it leaves out, so an empty log means the shipped file lost no
  // entry.
  EXPECT_EQ(log.lines, std::vector<std::string>{});

  std::vector<std::string> names;
  for (const auto& currency : catalog.Currencies()) names.push_back(currency.name);
  EXPECT_EQ(names, (std::vector<std::string>{"PayPal", "Amazon", "Diamond", "iPhone12", "BTC"}));
  EXPECT_GE(catalog.ItemsOf("PayPal").size(), 5u);
  EXPECT_EQ(catalog.ItemsOf("Amazon").size(), 12u);  // the wallet's four, then the outlet's eight
  EXPECT_EQ(catalog.ItemsOf("Diamond").size(), 12u);  // six groups of two
  EXPECT_EQ(catalog.ItemsOf("iPhone12").size(), 8u);
  EXPECT_EQ(catalog.ItemsOf("BTC").size(), 3u);
  for (const auto& currency : catalog.Currencies()) {
    // Starts again for each currency, since values are compared within one list only.
    double previous = 0;
    for (const auto& item : catalog.ItemsOf(currency.name)) {
      SCOPED_TRACE(item.name);
      EXPECT_GT(item.value, 0);
      EXPECT_TRUE(std::any_of(item.conditions.begin(), item.conditions.end(),
                              [](const RewardCondition& c) { return c.name == "show_ad_number"; }));
      // Orders of one list grow, so the first is the cheapest (the PayPal gate waits for it).
      if (currency.name != "Diamond" && currency.name != "iPhone12") {
        // Strictly greater, so two equal neighbours fail as well. The two excepted currencies are
        // still checked for a positive value above.
        EXPECT_GT(item.value, previous);
      }
      previous = item.value;
    }
  }

  // This table and the data's rules must match both ways: a listed event without a rule ends the
  // test at the ASSERT below, and a rule that is not listed fails the loop over Rules(). Adding an
  // event to the data therefore needs a row here.
  const std::pair<const char*, const char*> events[] = {
      {"SwipePP", "PayPal"},        {"SwipeAM", "Amazon"},    {"FixPP", "PayPal"},
      {"FixAM", "Amazon"},          {"FreePP", "PayPal"},     {"FreeAM", "Amazon"},
      {"BuffAM", "Amazon"},         {"FinPP", "PayPal"},      {"FinAM", "Amazon"},
      {"WheelAM", "Amazon"},        {"IncreasePP", "PayPal"}, {"SignPP", "PayPal"},
      {"OnlineAM", "Amazon"},       {"PuzzlePP1", "PayPal"},  {"PuzzleAM1", "Amazon"},
      {"PuzzleiP1", "iPhone12"},    {"BubblePP", "PayPal"},   {"BubbleAM", "Amazon"},
      {"MasterCardiP", "iPhone12"}, {"FixTaskPP", "PayPal"},  {"AwardMarqueeBTC", "BTC"},
      {"TestPP", "PayPal"},         {"TestAM", "Amazon"},     {"TestDA", "Diamond"},
      {"Testip", "iPhone12"},       {"TestBT", "BTC"},        {"DigBT", "BTC"},
      {"DailyDA", "Diamond"},       {"iP1", "iPhone12"},      {"GiftPP", "PayPal"},
      {"GiftAM", "Amazon"},         {"ChestPP", "PayPal"},    {"ChestAM", "Amazon"},
      {"ChestDA", "Diamond"},
  };
  std::set<std::string> covered;
  for (const auto& [event, currency] : events) {
    SCOPED_TRACE(event);
    const RewardEventRule* rule = catalog.FindRule(event);
    // Must be an ASSERT, as the pointer is dereferenced on the next line.
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->currency, currency);
    covered.insert(event);
  }
  for (const auto& [event, rule] : catalog.Rules()) EXPECT_TRUE(covered.contains(event)) << event;
  // Frenzy coins never show a popup; the free welcome rewards need no video.
  EXPECT_EQ(catalog.FindRule("FixPP")->pick, PickCondition::nopop);
  EXPECT_EQ(catalog.FindRule("FreePP")->pick, PickCondition::direct);
}

}  // namespace
}  // namespace bs
