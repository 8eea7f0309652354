// The game as a Japanese, Vietnamese, German or Arabic player meets it: the headless run with its
// real services and templates, walked through the screens a newcomer sees first. On each screen no
// text may be English where the language has words of its own, and the reward layer's amounts
// carry the currency sign of the language they are counted in.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/LanguageManager.h"
#include "framework/LanguageType.h"
#include "platform/engine/Node.h"
#include "platform/engine/RichText.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

struct LanguageCase {
  LanguageType language;
  std::string sign;  // of the reward layer's amounts
  bool signFirst;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << LanguageTypeName(c.language); }

class LanguageScenarioTest : public HeadlessRunTest,
                             public ::testing::WithParamInterface<LanguageCase> {
 protected:
  LanguageScenarioTest() : HeadlessRunTest("bs-language-") {}

  // The sheet's English for every text the language words differently (the key, too: a key that
  // is not looked up shows as itself).
  static std::set<std::string> EnglishOf(LanguageType language) {
    std::set<std::string> english;
    const int column = static_cast<int>(language);
    for (const auto& [key, row] : LanguageManager::Instance()->DicLanguageManager) {
      const auto& cells = row.Items;
      if (cells.size() <= static_cast<std::size_t>(column) || cells[column] == cells[1]) continue;
      english.insert(cells[1]);
      english.insert(key);
    }
    return english;
  }

  // Every text on screen (its node and what it shows), rich-text tags taken out.
  std::vector<std::pair<std::string, std::string>> Shown() {
    std::vector<std::pair<std::string, std::string>> shown;
    std::function<void(Node*)> walk = [&](Node* node) {
      if (!node->activeInHierarchy()) return;
      if (const Text* text = node->GetComponent<Text>()) {
        std::string plain;
        for (const TextRun& run : text->Runs()) plain += run.text;
        if (!plain.empty()) shown.emplace_back(node->Path(), plain);
      }
      for (const auto& child : node->children()) walk(child.get());
    };
    walk(host->world().root());
    return shown;
  }

  void ExpectNoEnglish(const std::set<std::string>& english, const char* screen) {
    int texts = 0;
    for (const auto& [path, text] : Shown()) {
      ++texts;
      EXPECT_FALSE(english.count(text)) << screen << ": " << path << " shows \"" << text << "\"";
    }
    EXPECT_GT(texts, 5) << screen;
  }

  std::string TextAt(const std::string& path) {
    Node* node = host->world().Find(path);
    const Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->text : "(no text at " + path + ")";
  }
};

TEST_P(LanguageScenarioTest, TheFirstScreensSpeakTheLanguageAndCountInItsCurrency) {
  const LanguageCase& c = GetParam();
  const auto signed_ = [&](const std::string& amount) {
    return c.signFirst ? amount.starts_with(c.sign) || amount.starts_with("+ " + c.sign)
                       : amount.size() > c.sign.size() && amount.ends_with(c.sign);
  };
  Prefs().SetInt(LanguageManager::LanguageStoreKey, static_cast<int>(c.language));
  // An address on file: the PayPal wallet opens its order list rather than the waiting screen.
  Prefs().SetString("PayPalData_CashOutEmail", "player@example.com");
  Prefs().SetInt("Data_IsEnterPayPalCashOutView", 1);
  Boot(3);
  std::string error;
  ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
  services->AddStartUp();
  const std::set<std::string> english = EnglishOf(c.language);

  ASSERT_TRUE(Run("wait 1.5"));
  ExpectNoEnglish(english, "game screen");

  ASSERT_TRUE(Run("key space\nkey space\nkey space\nwait 2"));
  ExpectNoEnglish(english, "welcome reward");
  // The swipes rewrite the income label; its unit stays in the language.
  const std::string perSecond = LanguageManager::Instance()->GetTextByKey("/sec", false);
  EXPECT_NE(perSecond, "/sec");
  EXPECT_TRUE(TextAt("//IncreasePerSecond/Text").ends_with(perSecond))
      << TextAt("//IncreasePerSecond/Text");
  EXPECT_PRED1(signed_, TextAt("//ReceiveView/Bg/CollectAmount"));

  ASSERT_TRUE(Run("tap //ReceiveView/Bg/getButton\nwait 3\ntap //PayPalWallet\nwait 1"));
  ExpectNoEnglish(english, "PayPal order list");
  EXPECT_PRED1(signed_, TextAt("//CashOutView/Panel/Balance/CashAmountText"));

  ASSERT_TRUE(Run("tap //CashOutCloseButton\nwait 1"));
  EXPECT_PRED1(signed_, TextAt("//PayPalWallet/Amount"));
  ASSERT_TRUE(Run("tap //FlashTwiceEntrance\nwait 0.5"));
  ExpectNoEnglish(english, "double boost");

  ASSERT_TRUE(Run("tap //FlashTwiceClose\nwait 1\ntap //SafeBoxWidget\nwait 1.8"));
  ExpectNoEnglish(english, "safe box");

  // Twenty seconds without a touch bring the wheel; its spin ends on a character.
  ASSERT_TRUE(Run("tap //SafeBoxClose\nwait 22\ntap //SpinButton\nwait 7.2"));
  ExpectNoEnglish(english, "wheel character");
  EXPECT_NE(TextAt("//WheelRewardView/View/Bubble/Dialogue"), "");
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, LanguageScenarioTest,
                         ::testing::Values(LanguageCase{LanguageType::JP, "¥", true},
                                           LanguageCase{LanguageType::Vi, "\u00a0₫", false},
                                           LanguageCase{LanguageType::De, "\u00a0€", false},
                                           LanguageCase{LanguageType::Ar, "$", true}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                           return std::string(LanguageTypeName(info.param.language));
                         });

}  // namespace
}  // namespace bs::scenario
