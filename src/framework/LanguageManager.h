#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LanguageConfig.h"
#include "framework/LanguageType.h"
#include "framework/SingletonMono.h"
#include "platform/engine/Sprite.h"

namespace bs {

// The localisation table and the current language. Keys are the English texts themselves; a `*`
// in a text marks where a value goes. Main thread only.
class LanguageManager : public SingletonMono<LanguageManager> {
 public:
  static constexpr std::string_view ConfigPath = "DataAssets/LanguageConfig";
  static constexpr std::string_view LanguageStoreKey = "AmendInitLanguageType";
  static constexpr std::string_view ChangedMessage = "AmendInitLanguageTool";

  // The current language. A stored choice wins and is copied into LanguageKey on every read; a
  // stored value that is no language (a number outside 1..19, or not a number) reads as English,
  // with one warning per such value.
  bs::LanguageType LanguageType();
  // Switches, stores the choice and tells every localised object ("AmendInitLanguageTool").
  void SetLanguage(bs::LanguageType language);

  // The text of the key in the current language: the key itself when it is not in the table, the
  // English text when the language's cell is empty or missing, the key when that is empty too.
  // In Japanese with isSpace, every character is followed by a space.
  std::string GetTextByKey(std::string_view key, bool isSpace);
  // The same with the first `*` replaced by value (and anything after a second `*` dropped); the
  // key, with two diagnostic lines, when the text has no `*`.
  std::string GetTextByKey(std::string_view key, std::string_view value, bool isSpace);
  // The text of the key in the given language, whatever the current one (the language list
  // names each language in its own words); the same fallbacks as GetTextByKey, no spacing.
  std::string TextIn(std::string_view key, bs::LanguageType language) const;
  // The amount with the current language's currency sign, the text of "$": where that text has a
  // `*`, the amount takes its place ("* €" gives "4.5 €", the sign after the number as German
  // writes it); otherwise the sign goes before the amount ("¥120").
  std::string GetCashText(std::string_view amount);
  // The picture "Imgs/<language>/<key>", else the English one; nullptr when neither exists.
  SpritePtr GetImgByKey(std::string_view key);

  // Replaces the table (the first row of a duplicated key wins).
  void LoadTable(const ExcelManager& table);

  std::map<std::string, ExcelItem, std::less<>> DicLanguageManager;
  std::map<std::string, SpritePtr, std::less<>> ImgLanguageManager;  // kept empty
  ExcelManager ExcelMgr;
  bs::LanguageType LanguageKey = bs::LanguageType::En;

 protected:
  void Awake() override;

 private:
  // Scratch of the last lookup.
  std::string _tempText;
  const ExcelItem* _tempItem = nullptr;
  std::string _temp;
  int _index = 0;
  std::vector<std::string> _values;
  std::string _imgkey;
  SpritePtr _img;
};

}  // namespace bs
