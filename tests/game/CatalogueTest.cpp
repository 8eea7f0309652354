/*
 * Checks the game's catalogue data against known rows, and the parsing helpers behind it on small
 * hand-made inputs. The fixture tests run on a ReadingData filled by Init(): one compares the
 * catalogue names with the language sheet on disk, the other pins row counts, indices and sample
 * values. The plain tests call the static helpers directly or build their own AssetsConfig, so
 * they need no loaded catalogues.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/LanguageConfig.h"
#include "game/AssetsConfig.h"
#include "game/ReadingData.h"

namespace bs {
namespace {

struct CatalogueTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so Init() runs again and no test sees rows
  // another one touched.
  void SetUp() override { data.Init(); }
  ReadingData data;
};

// The rows show their names through the language sheet: every name of the three catalogues is a
// row of it with a text in each of the 19 languages.
TEST_F(CatalogueTest, EveryNameIsTranslatedInEveryLanguage) {
  std::ifstream in(std::filesystem::path(BILLSTACK_SOURCE_DIR) / "assets/data/LanguageConfig.json");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  // The table check below is fatal because the loop dereferences the result; the parser's own
  // message is printed with it.
  const auto table = ExcelManager::FromJson(text.str(), error);
  ASSERT_TRUE(table) << error;
  std::set<std::string> complete;
  for (const ExcelItem& row : table->_dataArray) {
    // Cell 0 holds the name and cells 1 to 19 the texts, hence 20. The size is tested first so
    // that a short row never gets indexed past its end, and the loop stops at the first empty
    // cell.
    bool filled = row.Items.size() >= 20;
    for (std::size_t c = 1; filled && c < 20; ++c) filled = !row.Items[c].empty();
    if (filled) complete.insert(row.Items[0]);
  }
  // A vector rather than a set, so a name used in two catalogues is still counted twice in the
  // total of 28 + 27 + 27 = 82.
  std::vector<std::string> names;
  for (const auto& [i, row] : data.BusinessDataDic) names.push_back(row.name);
  for (const auto& [i, row] : data.FinantialDataDic) names.push_back(row.name);
  for (const auto& [i, row] : data.SafeBoxDataDic) names.push_back(row.name);
  EXPECT_EQ(names.size(), 82u);
  for (const std::string& name : names) EXPECT_TRUE(complete.count(name)) << name;
}

TEST_F(CatalogueTest, EveryRowIsReadInOrder) {
  // Fatal checks: the at() lookups further down would throw on a missing row.
  ASSERT_EQ(data.BusinessDataDic.size(), 28u);
  ASSERT_EQ(data.FinantialDataDic.size(), 27u);
  ASSERT_EQ(data.SafeBoxDataDic.size(), 27u);
  for (auto& [i, row] : data.BusinessDataDic) EXPECT_EQ(row.index, i);
  for (auto& [i, row] : data.FinantialDataDic) EXPECT_EQ(row.index, i);
  for (auto& [i, row] : data.SafeBoxDataDic) EXPECT_EQ(row.index, i);

  const BusinessData& pillow = data.BusinessDataDic.at(0);
  EXPECT_EQ(pillow.name, "Money under the pillow");
  EXPECT_EQ(pillow._price[0], "125");
  EXPECT_EQ(pillow._price[1], "125");
  EXPECT_EQ(pillow._price[2], "250");
  // The run of spaces belongs to the name: it must come through reading unchanged.
  EXPECT_EQ(data.BusinessDataDic.at(14).name, "Apartment house    for");
  const BusinessData& cable = data.BusinessDataDic.at(27);
  EXPECT_EQ(cable.name, "Cable Company");
  // Prices stay text because this one is far beyond what a 64-bit integer can hold.
  EXPECT_EQ(cable._price[2], "1546875000000000000000000000000000");

  const FinantialData& gangsters = data.FinantialDataDic.at(0);
  EXPECT_EQ(gangsters.name, "Gangsters");
  EXPECT_EQ(gangsters.priceBase, "38");
  EXPECT_EQ(gangsters.priceIncrease, "14");
  EXPECT_EQ(gangsters.cashPerSecond, "0.40");
  const FinantialData& boiler = data.FinantialDataDic.at(26);
  EXPECT_EQ(boiler.name, "Boiler Rooms");
  EXPECT_EQ(boiler.priceIncrease, "17");

  EXPECT_EQ(data.SafeBoxDataDic.at(0).name, "Diamond");
  EXPECT_EQ(data.SafeBoxDataDic.at(0).rewardType, RewardType::rate);
  EXPECT_EQ(data.SafeBoxDataDic.at(0).rewardNum, "300");
  EXPECT_EQ(data.SafeBoxDataDic.at(1).rewardType, RewardType::capacity);
  EXPECT_EQ(data.SafeBoxDataDic.at(7).name, "Knight's Sword");
  EXPECT_EQ(data.SafeBoxDataDic.at(26).name, "Unicorn");
  EXPECT_EQ(data.SafeBoxDataDic.at(26).priceBase, "103500000000000000000000");
}

TEST(CatalogueCashPerSecond, FractionIsCutToTwoDigitsWithoutRounding) {
  struct Case {
    const char* perHour;
    const char* perSecond;
  };
  // The expected values come from multiplying by 0.0002777777778, a rounded 1/3600, not from
  // dividing by 3600. For 10000000000000 the product is exactly 2777777778, while a true division
  // would leave a fraction, 2777777777.77. Switching to an exact division would break the last
  // rows.
  const Case cases[] = {
      {"1440", "0.40"},                  // 0.400000000032: the trailing zero stays
      {"2520", "0.70"},                  // 0.700000000056
      {"5", "0.00"},                     // 0.001388888889: cut, not rounded
      {"1065736035", "296037.78"},       // 296037.787523683023
      {"1000000000000", "277777777.8"},  // a shorter fraction stays as it is
      {"10000000000000", "2777777778"},  // whole: no point at all
      {"4851900000000000000000000", "1347750000107820000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadingData::CashPerSecond(c.perHour), c.perSecond) << c.perHour;
}

TEST(CatalogueTable, HeaderAndEmptyRowsAreSkippedAndShortRowsKept) {
  // "!" ends a row and "," separates cells. The first row is the header, the "!!" makes an empty
  // row, and the row with y keeps its two cells without padding.
  auto rows = ReadingData::ParseTable("a,b,c!x,1,2!!y,3!");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "1", "2"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"y", "3"}));
}

TEST(AssetsConfigTest, BadgeSpritesAreIndexedByName) {
  AssetsConfig config;
  for (const char* name : {"2", "3", "4", "5"})
    config._comboSprite.push_back(
        std::make_shared<Sprite>(Sprite{std::string("Sprites/combo/") + name, "", 10, 10}));
  // Init() builds the dictionary from the list, so the sprites have to be added first.
  // "Sprites/combo/2" ends up under the key "2".
  config.Init();
  std::set<std::string> keys;
  for (auto& [key, sprite] : config._comboSpriteDic) {
    keys.insert(key);
    EXPECT_EQ(AssetsConfig::SpriteName(*sprite), key);
  }
  EXPECT_EQ(keys, (std::set<std::string>{"2", "3", "4", "5"}));
}

}  // namespace
}  // namespace bs
