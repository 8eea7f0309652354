/*
 * Finds texts and pictures for the current language. Awake reads the table and LoadTable indexes
 * its rows by their first cell. Lookups in the current language ask LanguageType(), which reads
 * the preference store first and repairs a bad value there. SetLanguage stores the choice before
 * it sends the change message, so a listener that looks its texts up again gets the new language.
 * GetTextByKey and GetImgByKey leave intermediate results in shared members that the next call
 * overwrites.
 */
#include "framework/LanguageManager.h"

#include <optional>

#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(LanguageManager)

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string SpaceEveryCharacter(std::string_view text) {
  std::string out;
  // Twice the size is the upper bound: a one-byte character grows to two bytes, a three-byte one
  // only to four.
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    // Limited to the bytes left, so a sequence cut off at the end of the text still ends the loop
    // exactly at its size.
    const std::size_t n =
        std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.append(text.substr(i, n));
    // The last character gets its space too: "日本" becomes "日 本 ".
    out += ' ';
    i += n;
  }
  return out;
}

}  // namespace

void LanguageManager::Awake() {
  const auto text = Resources::LoadText(ConfigPath);
  if (!text) {
    Log::Warning(std::string("LanguageManager: no ") + std::string(ConfigPath) +
                 "; texts show their keys");
    return;
  }
  std::string error;
  const auto table = ExcelManager::FromJson(*text, error);
  if (!table) {
    Log::Warning(std::string("LanguageManager: ") + std::string(ConfigPath) + " is unreadable (" +
                 error + "); texts show their keys");
    return;
  }
  LoadTable(*table);
}

void LanguageManager::LoadTable(const ExcelManager& table) {
  ExcelMgr = table;
  // Emptied first, because try_emplace would keep the old row for a key found in both tables.
  DicLanguageManager.clear();
  for (const ExcelItem& row : ExcelMgr._dataArray)
    if (!row.Items.empty()) DicLanguageManager.try_emplace(row.Items[0], row);
}

bs::LanguageType LanguageManager::LanguageType() {
  const std::optional<PrefValue> stored = Prefs().Get(LanguageStoreKey);
  // Nothing is written here, so LanguageTool::Awake can still tell a first run by the missing
  // entry.
  if (!stored) return LanguageKey;
  std::optional<bs::LanguageType> language;
  if (const auto* number = std::get_if<std::int32_t>(&*stored)) {
    language = LanguageTypeFromValue(*number);
    // 0 is a valid column number but names the key column, so it is refused just as 20 is.
    if (language == bs::LanguageType::Key) language.reset();
  }
  if (!language) {
    // The fallback replaces the bad value, so the reads of every later frame find a language.
    Log::Warning(FormatIndexed("LanguageManager: stored \"{0}\" = \"{1}\" is no language; using En",
                               {LanguageStoreKey, PrefValueDiagnostic(*stored)}));
    language = bs::LanguageType::En;
    Prefs().SetInt(LanguageStoreKey, static_cast<std::int32_t>(*language));
  }
  LanguageKey = *language;
  return LanguageKey;
}

void LanguageManager::SetLanguage(bs::LanguageType language) {
  LanguageKey = language;
  Prefs().SetInt(LanguageStoreKey, static_cast<std::int32_t>(language));
  MessageCenter::DispatchMessage(ChangedMessage);
}

std::string LanguageManager::GetTextByKey(std::string_view key, bool isSpace) {
  const auto row = DicLanguageManager.find(key);
  // Points into the map, so it holds only until the table is replaced; each lookup sets it again
  // before use.
  _tempItem = row == DicLanguageManager.end() ? nullptr : &row->second;
  // The stored choice, as the property reads it: a language stored before the first lookup (a
  // later scene, a script's setting) is the one the texts come in.
  const bs::LanguageType language = LanguageType();
  _index = static_cast<int>(language);
  if (_tempItem) {
    const auto& cells = _tempItem->Items;
    // A row shorter than the language's column reads as an empty cell: English is used.
    _temp = _index >= 0 && static_cast<std::size_t>(_index) < cells.size() ? cells[_index] : "";
    _tempText = language == bs::LanguageType::JP && isSpace ? SpaceEveryCharacter(_temp) : _temp;
  } else {
    _tempText = std::string(key);
  }
  if (_tempText.empty()) {
    if (_tempItem && _tempItem->Items.size() > 1 && !_tempItem->Items[1].empty())
      _tempText = _tempItem->Items[1];
    else
      _tempText = std::string(key);
  }
  return _tempText;
}

std::string LanguageManager::TextIn(std::string_view key, bs::LanguageType language) const {
  // Works on locals alone: the current language and the scratch members stay as they are, which
  // lets Refresh of the dropdown ask for many languages in a row.
  const auto row = DicLanguageManager.find(key);
  if (row == DicLanguageManager.end()) return std::string(key);
  const auto& cells = row->second.Items;
  // The enum value is the column. A negative value would turn into a huge one and fail the size
  // check below.
  const auto column = static_cast<std::size_t>(language);
  if (column < cells.size() && !cells[column].empty()) return cells[column];
  if (cells.size() > 1 && !cells[1].empty()) return cells[1];
  return std::string(key);
}

std::string LanguageManager::GetTextByKey(std::string_view key, std::string_view value,
                                          bool isSpace) {
  // A key missing from the table comes back as its own text, so a key that contains `*` still
  // takes the value.
  const std::string text = GetTextByKey(key, isSpace);
  if (text.find('*') == std::string::npos) {
    Log::Warning("-----------------------------LanguageManager--------------------------");
    Log::Warning(std::string(key) + " * null !!!!!!!!!!!!!!!!!!!!!!" + text);
    return std::string(key);
  }
  _values.clear();
  std::size_t start = 0;
  // Cuts the text at every `*`: "Win * coins" gives "Win " and " coins", and the value 5 then
  // makes "Win 5 coins".
  for (;;) {
    const std::size_t star = text.find('*', start);
    _values.push_back(text.substr(start, star == std::string::npos ? star : star - start));
    if (star == std::string::npos) break;
    start = star + 1;
  }
  // The test for `*` above guarantees at least two parts, so index 1 exists.
  return _values[0] + std::string(value) + _values[1];
}

std::string LanguageManager::GetCashText(std::string_view amount) {
  // With no "$" row the text is the key itself, and the amount 5 comes out as "$5".
  std::string text = GetTextByKey("$", false);
  const std::size_t star = text.find('*');
  if (star == std::string::npos) return text.append(amount);
  return text.replace(star, 1, amount);
}

SpritePtr LanguageManager::GetImgByKey(std::string_view key) {
  const auto load = [](const std::string& path) -> SpritePtr {
    // Asking only for pictures that exist keeps a normal fallback out of the error log.
    const auto file = Resources::FileFor(path, ".png");
    // The error_code overload reports a file system failure as "not a file" instead of throwing.
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
    return Resources::LoadSprite(path);
  };
  // For JP and the key "play" this is "Imgs/JP/play".
  _imgkey = "Imgs/" + std::string(LanguageTypeName(LanguageType())) + "/" + std::string(key);
  _img = load(_imgkey);
  if (!_img) _img = load("Imgs/En/" + std::string(key));
  return _img;
}

}  // namespace bs
