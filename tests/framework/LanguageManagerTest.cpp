/*
 * Checks how texts, cash amounts and pictures are looked up by key in the current language, and
 * how that language is stored and announced. Text tests either load a small table through Small or
 * use the shipped one that the manager brings with it. LanguageKey is the field that lookups read,
 * while the preference store holds the player's choice, and calling LanguageType() brings the
 * field in line with the store. The singletons and the message listeners outlive a test, so the
 * fixture clears both.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/GameContext.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageMgr.h"
#include "framework/LanguageType.h"
#include "framework/MessageCenter.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// Wraps the cells of one row; cell 0 is the key and cell n belongs to the language with value n.
ExcelItem Row(std::vector<std::string> cells) { return ExcelItem{std::move(cells)}; }

// Columns: key, En, PT, JP (the rest of a row may be missing).
ExcelManager SmallTable() {
  // The rows cover the awkward shapes: a duplicated key, two markers, no marker, a row that ends
  // early and a row with nothing but its key.
  return ExcelManager{{
      Row({"Hello", "Hello", "Olá", "今日"}),
      Row({"Time left: *", "Time left: *", "Tempo: *", "残り*"}),
      Row({"Two stars", "a*b*c", "", ""}),
      Row({"No star", "No star", "", ""}),
      Row({"Hello", "second row loses", "x", "x"}),
      Row({"Short", "Short in English"}),
      Row({"Empty", "", "", ""}),
  }};
}

class LanguageManagerTest : public ::testing::Test {
 protected:
  // The body of the destructor runs before the members are destroyed, so the singletons go down
  // while the world, the scope and the test's store still exist.
  ~LanguageManagerTest() override {
    SingletonRegistry::TearDownAll();
    MessageCenter::ClearMsgListener();
  }
  LanguageManager& Manager() {
    LanguageManager* manager = LanguageManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  // Replaces the loaded table and sets the language field directly. Nothing is stored or
  // announced, so a test can switch language without side effects.
  LanguageManager& Small(LanguageType language) {
    LanguageManager& m = Manager();
    m.LoadTable(SmallTable());
    m.LanguageKey = language;
    return m;
  }

  testing::ScopedMemoryPrefs prefs;
  testing::FrameworkLog log;
  World world;
  GameContext::Scope scope{{&world}};
};

TEST_F(LanguageManagerTest, LooksTextsUpWithFallbacks) {
  struct Case {
    LanguageType language;
    const char* key;
    bool isSpace;
    const char* text;
  } cases[] = {
      {LanguageType::En, "Hello", true, "Hello"},
      {LanguageType::PT, "Hello", true, "Olá"},  // the first row of a duplicated key wins
      {LanguageType::JP, "Hello", true, "今 日 "},
      {LanguageType::JP, "Hello", false, "今日"},
      {LanguageType::PT, "Not in the table", true, "Not in the table"},
      {LanguageType::PT, "Short", true, "Short in English"},  // row ends before PT
      {LanguageType::JP, "No star", true, "No star"},         // empty cell: English, unspaced
      {LanguageType::De, "Empty", true, "Empty"},             // English empty too: the key
      {LanguageType::En, "", true, ""},
  };
  for (const Case& c : cases) {
    // The table is loaded anew for each case. With isSpace on, Japanese text gets a space after
    // every character, the last one too, which is why the expected text ends in a space.
    LanguageManager& m = Small(c.language);
    EXPECT_EQ(m.GetTextByKey(c.key, c.isSpace), c.text)
        << c.key << " in " << LanguageTypeName(c.language);
  }
}

TEST_F(LanguageManagerTest, ReplacesTheValueMarker) {
  LanguageManager& m = Small(LanguageType::En);
  EXPECT_EQ(m.GetTextByKey("Time left: *", "00:05", true), "Time left: 00:05");
  // The text is cut at its markers and only the first two pieces are used: "a*b*c" gives "a" and
  // "b", with the value between them.
  EXPECT_EQ(m.GetTextByKey("Two stars", "X", true), "aXb");  // after the second * is dropped
  m.LanguageKey = LanguageType::PT;
  EXPECT_EQ(m.GetTextByKey("Time left: *", "9", true), "Tempo: 9");

  // A text without a marker gives the key, with two diagnostic lines.
  EXPECT_EQ(m.GetTextByKey("Hello", "9", true), "Hello");
  // English goes through the same path as Portuguese: the text has no marker, so the key comes
  // back and two more lines are logged, four in all.
  m.LanguageKey = LanguageType::En;
  EXPECT_EQ(m.GetTextByKey("No star", "9", true), "No star");
  const auto lines = log.Lines(LogLevel::Warning);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "-----------------------------LanguageManager--------------------------");
  // The second line names the key first and ends with the text that lacked the marker.
  EXPECT_EQ(lines[1], "Hello * null !!!!!!!!!!!!!!!!!!!!!!Olá");
}

TEST_F(LanguageManagerTest, LoadsTheShippedTable) {
  LanguageManager& m = Manager();
  EXPECT_GT(m.DicLanguageManager.size(), 90u);
  m.LanguageKey = LanguageType::De;
  EXPECT_EQ(m.GetTextByKey("Settings", true), "Einstellungen");
  m.LanguageKey = LanguageType::JP;
  EXPECT_EQ(m.GetTextByKey("Max", true), "最 大 ");
  m.LanguageKey = LanguageType::Thai;
  // Thai text is not spaced out, unlike the Japanese text above.
  EXPECT_EQ(m.GetTextByKey("Time left: *", "10", true), "เวลาที่เหลือ: 10");
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

// The sign of "$" goes before the amount unless its text places the amount with a `*`; the shipped
// sheet gives each language the sign of the currency its amounts are multiplied into.
TEST_F(LanguageManagerTest, CashTextPlacesTheAmountWhereTheLanguageWritesIt) {
  LanguageManager& m = Manager();
  // A no-break space keeps the amount and its sign on one line; an ordinary space would fail the
  // comparison.
  const std::string nbsp = "\u00a0";
  const struct {
    LanguageType language;
    std::string text;
  } shipped[] = {
      {LanguageType::En, "$120"},
      {LanguageType::JP, "¥120"},
      {LanguageType::Kr, "₩120"},
      {LanguageType::De, "120" + nbsp + "€"},
      {LanguageType::Vi, "120" + nbsp + "₫"},
      {LanguageType::Ar, "$120"},
      {LanguageType::CN, "$120"},
  };
  for (const auto& c : shipped) {
    m.LanguageKey = c.language;
    EXPECT_EQ(m.GetCashText("120"), c.text) << LanguageTypeName(c.language);
  }

  // "* €" has a marker, so 4.5K replaces it and the sign follows. "$" and "¥" have none, so they
  // go in front.
  m.LoadTable(ExcelManager{{Row({"$", "$", "* €", "¥"})}});
  const struct {
    LanguageType language;
    const char* text;
  } small[] = {
      {LanguageType::En, "$4.5K"}, {LanguageType::PT, "4.5K €"}, {LanguageType::JP, "¥4.5K"}};
  for (const auto& c : small) {
    m.LanguageKey = c.language;
    EXPECT_EQ(m.GetCashText("4.5K"), c.text) << LanguageTypeName(c.language);
  }
  m.LoadTable(ExcelManager{});
  EXPECT_EQ(m.GetCashText("12"), "$12");  // no row: the key itself is the sign
}

TEST_F(LanguageManagerTest, SetLanguageStoresAndAnnouncesTheChange) {
  int announced = 0;
  const testing::Owner owner;
  MessageCenter::AddMsgListener(
      "AmendInitLanguageTool",
      DelMessageDelivery(owner.Life(), "count", [&](const MessageEntity* e) {
        // The announcement carries no entity, so a listener has to ask the manager for the new
        // language.
        EXPECT_EQ(e, nullptr);
        ++announced;
      }));
  LanguageManager& m = Manager();
  EXPECT_EQ(m.LanguageType(), LanguageType::En);  // nothing stored: the default
  m.SetLanguage(LanguageType::Kr);
  EXPECT_EQ(Prefs().GetInt("AmendInitLanguageType"), 17);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(m.LanguageType(), LanguageType::Kr);

  // The stored choice wins over the field.
  m.LanguageKey = LanguageType::En;
  // Reading the language also writes the stored choice back to the field, as the next check shows.
  EXPECT_EQ(m.LanguageType(), LanguageType::Kr);
  EXPECT_EQ(m.LanguageKey, LanguageType::Kr);
}

TEST_F(LanguageManagerTest, UnusableStoredLanguageReadsAsEnglishWithOneWarning) {
  // Valid numbers run from 1 to 19. The list takes the values just outside both ends, a negative
  // one, a text and a float.
  const std::vector<PrefValue> bad = {PrefValue(0), PrefValue(20), PrefValue(-3),
                                      PrefValue(std::string("JP")), PrefValue(2.5f)};
  LanguageManager& m = Manager();
  for (const PrefValue& value : bad) {
    // The inner log takes over the sink for one round and hands it back at the end, so each bad
    // value starts with no warnings counted.
    testing::FrameworkLog local;
    Prefs().Set("AmendInitLanguageType", value);
    Prefs().SetString("LocalScoreNum", "125");
    // The field is set to German to show that a bad stored value gives English and not whatever
    // the field held. The second read must not warn again.
    m.LanguageKey = LanguageType::De;
    EXPECT_EQ(m.LanguageType(), LanguageType::En) << PrefValueText(value);
    EXPECT_EQ(m.LanguageType(), LanguageType::En);
    EXPECT_EQ(local.Lines(LogLevel::Warning).size(), 1u) << PrefValueText(value);
    EXPECT_EQ(Prefs().GetString("LocalScoreNum"), "125");
  }
}

TEST_F(LanguageManagerTest, FacadeForwardsToTheManager) {
  Small(LanguageType::JP);
  LanguageMgr* mgr = LanguageMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->GetValueToKey("Hello"), "今 日 ");
  // The row is "残り*". Spacing turns it into "残 り * " first and the 5 then takes the marker's
  // place, so the space after the marker remains.
  EXPECT_EQ(mgr->GetValueToKey("Time left: *", "5"), "残 り 5 ");  // the marker is spaced too
  EXPECT_EQ(mgr->GetImg("no-such-picture"), nullptr);
}

// Localised pictures: the current language's own, else the English one, else nothing; a normal
// fallback writes no error.
TEST_F(LanguageManagerTest, PicturesFallBackToEnglish) {
  namespace fs = std::filesystem;
  Manager();  // its texts come from the shipped assets, before the pictures' root is set
  std::string pattern = (fs::temp_directory_path() / "bs-imgs-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
  // writable buffer.
  const fs::path root = mkdtemp(pattern.data());
  const fs::path shipped = fs::path(BILLSTACK_SOURCE_DIR) / "assets/imgs/En/P1";
  fs::create_directories(root / "imgs/En/P1");
  fs::create_directories(root / "imgs/JP/P1");
  fs::copy_file(shipped / "Coin.png", root / "imgs/En/P1/Coin.png");
  // The Japanese coin is a copy of a different image, so the width compared below tells which of
  // the two files was loaded.
  fs::copy_file(shipped / "Bg.png", root / "imgs/JP/P1/Coin.png");  // another size on purpose
  fs::copy_file(shipped / "Btn.png", root / "imgs/En/P1/Btn.png");
  Resources::SetRoot(root);

  struct Case {
    LanguageType language;
    const char* key;
    const char* file;  // under root; nullptr: no picture
  };
  const Case cases[] = {
      {LanguageType::JP, "P1/Coin", "imgs/JP/P1/Coin.png"},
      {LanguageType::De, "P1/Coin", "imgs/En/P1/Coin.png"},
      {LanguageType::JP, "P1/Btn", "imgs/En/P1/Btn.png"},
      {LanguageType::En, "P1/Coin", "imgs/En/P1/Coin.png"},
      {LanguageType::JP, "P1/Missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    LanguageManager& m = Small(c.language);
    const SpritePtr picture = m.GetImgByKey(c.key);
    if (!c.file) {
      EXPECT_EQ(picture, nullptr);
      continue;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(fs::path(picture->file), root / c.file);
    const auto size = ReadPngSize((root / c.file).string());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(picture->width, size->width);
  }
  const auto errors = log.Lines(LogLevel::Error);
  // The message after the check is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The root applies to the whole process. It goes back to the shipped assets before the temporary
  // directory is deleted, so later tests do not load from a missing path.
  Resources::SetRoot(fs::path(BILLSTACK_SOURCE_DIR) / "assets");
  fs::remove_all(root);
}

TEST(LanguageMgrWithoutGame, HasNoInstances) {
  // A scope without a world hides the outer game, and both accessors then give null instead of
  // creating an instance.
  GameContext::Scope none{{}};
  EXPECT_EQ(LanguageMgr::Instance(), nullptr);
  EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

TEST(LanguageTypeTest, NamesValuesAndCountries) {
  EXPECT_EQ(LanguageTypeName(LanguageType::Key), "Key");
  EXPECT_EQ(LanguageTypeName(LanguageType::IDN), "IDN");
  EXPECT_EQ(LanguageTypeName(LanguageType::MX), "MX");
  // 19 is the last language. For 20 the name is empty and the conversion from a number gives no
  // value.
  EXPECT_EQ(LanguageTypeName(static_cast<LanguageType>(20)), "");
  EXPECT_EQ(LanguageTypeFromValue(19), LanguageType::MX);
  EXPECT_EQ(LanguageTypeFromValue(20), std::nullopt);
  EXPECT_EQ(LanguageTypeFromValue(-1), std::nullopt);
  const std::pair<const char*, LanguageType> countries[] = {
      {"US", LanguageType::En},   {"PT", LanguageType::PT}, {"JP", LanguageType::JP},
      {"TH", LanguageType::Thai}, {"RU", LanguageType::Ru}, {"VN", LanguageType::Vi},
      {"PH", LanguageType::Phi},  {"DE", LanguageType::De}, {"ID", LanguageType::IDN},
      {"ES", LanguageType::Es},   {"FR", LanguageType::Fr}, {"TW", LanguageType::TW},
      {"KR", LanguageType::Kr},   {"BR", LanguageType::Br}, {"MX", LanguageType::MX},
      {"GB", LanguageType::En},   {"CN", LanguageType::En}, {"", LanguageType::En},
      {"jp", LanguageType::En}};
  // Country codes are matched exactly: "JP" gives Japanese but "jp" falls to English, as do an
  // empty code and a country outside the mapping, such as "CN".
  for (const auto& [code, language] : countries)
    EXPECT_EQ(LanguageTypeForCountry(code), language) << code;
}

}  // namespace
}  // namespace bs
