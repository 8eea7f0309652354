#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

// Names the records of LocalDataModel; the member's name is part of the stored key.
enum class LocalDataKey {
  Coin = 0,
  AttackLv = 1,
  AttackSpeedLv = 2,
  AttackAddLv = 3,
  MaxMapLv = 4,
  LocalMusicInfo = 5,
  DailyDay = 6,
  Today = 7,
};

// The member's name ("Coin"), or the number for a value outside the enumeration.
std::string LocalDataKeyName(LocalDataKey key);

// Sound switches of the framework. Stored with its field names as JSON keys; a missing field
// reads as false.
struct LocalMusicInfo {
  bool IsBgMusic = false;
  bool IsEffectMusic = false;
  bool IsShake = false;

  bool operator==(const LocalMusicInfo&) const = default;
};
void to_json(nlohmann::json& json, const LocalMusicInfo& info);
void from_json(const nlohmann::json& json, LocalMusicInfo& info);

// Records kept as JSON text in the preference store under DataKey + the key's name, for any
// default-constructible type with to_json / from_json.
//
// A record that was never written reads as a value-initialised T (0, "", a record of defaults)
// and its key is appended to LackKey on every such read. A stored text that is not valid JSON or
// does not fit T is outside data: it reads as T{} too, with one diagnostic line, and the stored
// text is left as it is.
class LocalDataModel {
 public:
  LocalDataModel() = delete;

  static constexpr std::string_view DataKey = "DataKey_ShootGame1235454";
  // Every key read while absent, once per such read.
  static inline std::vector<LocalDataKey> LackKey;

  static std::string RecordKey(LocalDataKey key) {
    return std::string(DataKey) + LocalDataKeyName(key);
  }

  template <class T>
  static void SetLocalDataByKey(LocalDataKey key, const T& value) {
    const std::string text = JsonText(nlohmann::json(value));
    Log::Info(FormatIndexed("JsonData Set: {0}", {text}));
    Prefs().SetString(RecordKey(key), text);
  }

  template <class T>
  static T GetLocalDataByKey(LocalDataKey key) {
    const std::string recordKey = RecordKey(key);
    std::string text = Prefs().GetString(recordKey);
    if (text.empty()) {
      LackKey.push_back(key);
      text = "null";
    }
    T result = Parse<T>(recordKey, text);
    Log::Info(FormatIndexed("JsonData Get: {0}", {JsonText(nlohmann::json(result))}));
    return result;
  }

 private:
  // Never throws: text that is not valid UTF-8 is written with replacement characters.
  static std::string JsonText(const nlohmann::json& json);
  static void ReportUnreadable(const std::string& recordKey, std::string_view reason);

  template <class T>
  static T Parse(const std::string& recordKey, const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      ReportUnreadable(recordKey, "not valid JSON");
      return T{};
    }
    if (json.is_null()) return T{};
    try {
      return json.get<T>();
    } catch (const nlohmann::json::exception& failure) {
      ReportUnreadable(recordKey, failure.what());
      return T{};
    }
  }
};

}  // namespace bs
