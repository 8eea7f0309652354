/*
 * Turns preferences and reward ledger rows into one JSON document and back. Write builds the body,
 * computes a checksum over it and adds that last. Read tests size, syntax, format, version and
 * checksum in that order, and only then lets Reader go through the contents field by field. Reader
 * keeps the first error, and that text, not a return value, decides whether Read hands out
 * anything: a caller gets complete contents or none. ReadFile only loads the bytes and passes them
 * to Read.
 */
#include "app/SaveFile.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "framework/DisplaySettings.h"
#include "framework/MusicUtil.h"
#include "game/BigNumAddition.h"
#include "game/LevelList.h"
#include "game/PlayerBusinessData.h"
#include "game/PlayerFinantialData.h"
#include "game/PlayerInfo.h"
#include "game/PlayerSafeBoxData.h"
#include "platform/reward/RewardCatalog.h"

namespace bs {
namespace {

using nlohmann::json;

// Amounts of the reward layer are read with this many decimals at most (more are dropped).
constexpr int kRewardDecimals = 8;

// Each byte becomes two lower-case digits, high half first: 0x4f gives "4f". The 32 bytes of a
// SHA-256 digest make 64 characters.
std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The body must not contain the checksum member itself. The hash covers the compact dump, and
// nlohmann::json keeps object keys sorted, so re-indenting a file or reordering the members of an
// object leaves the checksum as it was, while a changed value does not.
std::string ChecksumOf(const json& body) {
  // Invalid UTF-8 in a text cannot be written as JSON as it is; it never reaches a checksum
  // that a file could match, since the reader refuses such a file first.
  return "sha256:" + Sha256Hex(body.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Both floats and strings come out as JSON texts; only the "type" member that Write puts beside
// the value tells Reader::Entry which one it was.
json ValueJson(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  // Floats as their exact text: JSON has no NaN, and a number could be read back rounded.
  return PrefValueText(value);
}

// Checks and converts the parsed document. The output arguments may be partly filled when a method
// returns false, so callers must drop them then.
struct Reader {
  std::string error;

  // Only the first failure is kept, since later ones may just follow from it. It always returns
  // false so that a caller can fail and leave in one statement. Read looks at the error text
  // alone, so a check that returned false without coming through here would let a bad save pass.
  bool Fail(std::string where, std::string what) {
    if (error.empty()) error = std::move(where) + ": " + std::move(what);
    return false;
  }

  // The pointer refers into the given object and is good only while that object lives unchanged.
  static const json* Field(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
  }

  bool Text(const json& object, const char* name, const std::string& where, std::string& out) {
    const json* field = Field(object, name);
    if (!field || !field->is_string()) return Fail(where, std::string("\"") + name + "\" is not a text");
    out = field->get<std::string>();
    return true;
  }

  // Accepts integers only: 5.0 is a float to the parser and is refused. The bounds are inclusive,
  // and max must not be negative because it is compared as an unsigned number.
  bool Whole(const json& object, const char* name, const std::string& where, std::int64_t& out,
             std::int64_t min = std::numeric_limits<std::int64_t>::min(),
             std::int64_t max = std::numeric_limits<std::int64_t>::max()) {
    // The parser stores non-negative integers as unsigned 64-bit values. Without the unsigned
    // comparison, 9223372036854775808 would turn negative in the conversion below and could pass
    // as a valid number.
    const json* field = Field(object, name);
    if (!field || !field->is_number_integer() ||
        (field->is_number_unsigned() &&
         field->get<std::uint64_t>() > static_cast<std::uint64_t>(max)))
      return Fail(where, std::string("\"") + name + "\" is not a whole number");
    out = field->get<std::int64_t>();
    if (out < min || out > max)
      return Fail(where, std::string("\"") + name + "\" is out of range (" + std::to_string(out) + ")");
    return true;
  }

  // The conversion to units serves only as a test; the text itself is handed on exactly as it
  // stands in the file.
  bool Amount(const json& object, const char* name, const std::string& where, std::string& out) {
    if (!Text(object, name, where, out)) return false;
    if (!RewardCatalog::TextToUnits(out, kRewardDecimals))
      return Fail(where, std::string("\"") + name + "\" is not an amount (\"" + out + "\")");
    return true;
  }

  bool Entry(const json& item, size_t index, PrefEntry& out) {
    std::string where = "prefs[" + std::to_string(index) + "]";
    if (!item.is_object()) return Fail(where, "not an object");
    if (!Text(item, "key", where, out.key)) return false;
    if (out.key.empty()) return Fail(where, "the key is empty");
    where += " \"" + out.key + "\"";
    std::string type;
    if (!Text(item, "type", where, type)) return false;
    const json* value = Field(item, "value");
    if (!value) return Fail(where, "no value");
    // The range given to Whole is that of a 32-bit integer, so the cast that follows cannot change
    // the value.
    if (type == "int") {
      std::int64_t i = 0;
      if (!Whole(item, "value", where, i, std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max()))
        return false;
      out.value = static_cast<std::int32_t>(i);
    } else if (type == "float") {
      float f = 0;
      // A value written as a JSON number leaves this text empty and is refused below. from_chars
      // must also use up the whole text, so "1.5x" fails, as does "1e999", which is out of range.
      // Infinity is refused explicitly, while "nan" is let through.
      const std::string text = value->is_string() ? value->get<std::string>() : std::string();
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
          std::isinf(f))
        return Fail(where, "the value is not a float written as text");
      out.value = f;
    } else if (type == "string") {
      if (!value->is_string()) return Fail(where, "the value is not a text");
      out.value = value->get<std::string>();
    } else {
      return Fail(where, "type must be int, float or string, not \"" + type + "\"");
    }
    // This comes last because it needs the typed value: an entry can be well formed and still hold
    // something its key does not allow.
    if (std::string problem = SaveFile::ValueProblem(out.key, out.value); !problem.empty())
      return Fail(where, problem);
    return true;
  }

  // Each table is an array of objects; `row` reads one and says whether it was good.
  template <class F>
  bool Table(const json& reward, const char* name, F row) {
    // A missing table is an error, but an empty list is fine. The first bad row ends the table,
    // and row must have called Fail before it returns false.
    const json* table = Field(reward, name);
    if (!table || !table->is_array()) return Fail(std::string("reward.") + name, "not a list");
    for (size_t i = 0; i < table->size(); ++i) {
      const std::string where = std::string("reward.") + name + "[" + std::to_string(i) + "]";
      if (!(*table)[i].is_object()) return Fail(where, "not an object");
      if (!row((*table)[i], where)) return false;
    }
    return true;
  }

  bool Reward(const json& reward, RewardLedgerRows& out) {
    if (!reward.is_object()) return Fail("reward", "not an object");
    // The tables are chained with &&, so a bad row in one keeps the later ones from being read at
    // all.
    return Table(reward, "balances",
                 [&](const json& r, const std::string& where) {
                   std::string currency, amount;
                   if (!Text(r, "currency", where, currency) ||
                       !Amount(r, "amount", where, amount))
                     return false;
                   // emplace does not replace an existing entry; it reports false in second, which
                   // is how a repeated currency is noticed.
                   if (!out.balances.emplace(currency, amount).second)
                     return Fail(where, "a second balance of " + currency);
                   return true;
                 }) &&
           Table(reward, "moves",
                 [&](const json& r, const std::string& where) {
                   RewardMove m;
                   // Ids start at 1, while the time may be any 64-bit number. The delta is taken
                   // as plain text, unlike the balance, which must parse as an amount.
                   if (!Whole(r, "id", where, m.id, 1) || !Whole(r, "time", where, m.time) ||
                       !Text(r, "currency", where, m.currency) || !Text(r, "kind", where, m.kind) ||
                       !Text(r, "delta", where, m.delta) || !Amount(r, "balance", where, m.balance) ||
                       !Text(r, "note", where, m.note))
                     return false;
                   // Strictly growing ids rule out duplicates by looking at the previous row
                   // alone: after id 4, both 4 and 3 are refused.
                   if (!out.moves.empty() && out.moves.back().id >= m.id)
                     return Fail(where, "ids must grow");
                   out.moves.push_back(std::move(m));
                   return true;
                 }) &&
           Table(reward, "reviews",
                 [&](const json& r, const std::string& where) {
                   RewardReview v;
                   if (!Whole(r, "id", where, v.id, 1) || !Whole(r, "time", where, v.time) ||
                       !Text(r, "kind", where, v.kind) || !Text(r, "email", where, v.email) ||
                       !Text(r, "account", where, v.account) ||
                       !Text(r, "currency", where, v.currency) || !Text(r, "item", where, v.item) ||
                       !Amount(r, "amount", where, v.amount))
                     return false;
                   if (v.kind != "item" && v.kind != "whole")
                     return Fail(where, "\"kind\" must be item or whole, not \"" + v.kind + "\"");
                   if (!out.reviews.empty() && out.reviews.back().id >= v.id)
                     return Fail(where, "ids must grow");
                   out.reviews.push_back(std::move(v));
                   return true;
                 }) &&
           Table(reward, "eventDays",
                 [&](const json& r, const std::string& where) {
                   RewardEventDayRow d;
                   // The counts are read as 64-bit numbers and limited to 0 up to the largest int,
                   // so the casts below are exact.
                   std::int64_t requests = 0, offers = 0;
                   if (!Text(r, "event", where, d.event) || !Text(r, "day", where, d.day) ||
                       !Whole(r, "requests", where, requests, 0, std::numeric_limits<int>::max()) ||
                       !Whole(r, "offers", where, offers, 0, std::numeric_limits<int>::max()))
                     return false;
                   d.counts = {static_cast<int>(requests), static_cast<int>(offers)};
                   // The rows need no particular order here, so each new one is compared with all
                   // rows accepted before it. The same event on another day is fine; the same pair
                   // twice is not.
                   for (const RewardEventDayRow& other : out.eventDays)
                     if (other.event == d.event && other.day == d.day)
                       return Fail(where, "a second count of " + d.event + " on " + d.day);
                   out.eventDays.push_back(std::move(d));
                   return true;
                 }) &&
           Table(reward, "ints", [&](const json& r, const std::string& where) {
             std::string tag;
             std::int64_t value = 0;
             if (!Text(r, "tag", where, tag) || !Whole(r, "value", where, value)) return false;
             if (!out.ints.emplace(tag, value).second) return Fail(where, "a second " + tag);
             return true;
           });
  }
};

}  // namespace

// Returns an empty text when the value is acceptable, which includes every key that has no rule
// here. Otherwise the text says what is wrong, and Entry puts the position and key in front of it.
std::string SaveFile::ValueProblem(std::string_view key, const PrefValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  for (std::string_view money :
       {PlayerInfo::kLocalTapMoney, PlayerInfo::kLocalIncreasePerSecond, PlayerInfo::kLocalScoreNum,
        PlayerInfo::kLocalSafeBoxTotal, PlayerInfo::kLocalSafeBoxSecond,
        PlayerInfo::kLocalSafeBoxCurrent}) {
    if (key != money) continue;
    // An int or float under a money key leaves text null, and that must be tested before the
    // dereference.
    if (!text || !BigNumAddition::IsMoneyString(*text))
      return "not an amount (\"" + PrefValueText(value) + "\")";
    return "";
  }
  if (key == PlayerInfo::kLocalCurrentSchedule && !std::holds_alternative<std::int32_t>(value))
    return "not an integer";
  // The player's choices: the game reads anything but int 0 or 1 as the default.
  for (std::string_view flag : {DisplaySettings::NumberFormatKey,
                                DisplaySettings::ReducedMotionKey, MusicUtil::MuteAllKey}) {
    if (key != flag) continue;
    const std::int32_t* choice = std::get_if<std::int32_t>(&value);
    // A value of another type gives a null pointer here, so the text "1" is refused just like the
    // integer 2.
    if (!choice || (*choice != 0 && *choice != 1))
      return "not 0 or 1 (\"" + PrefValueText(value) + "\")";
  }
  const struct {
    std::string_view key;
    int maxLevel;
  } kLevelLists[] = {
      {PlayerBusinessData::_localDataKey, PlayerBusinessData::kMaxLevel},
      {PlayerFinantialData::_localDataKey, -1},
      {PlayerSafeBoxData::_localDataKey, -1},
  };
  for (const auto& list : kLevelLists) {
    if (key != list.key) continue;
    if (!text) return "not a level list (not a text)";
    ParsedLevels parsed = ParseLevelList(*text, list.maxLevel);
    // The parsed levels are thrown away: the parser runs only for the problem it reports, which is
    // quoted in the message.
    if (!parsed.problem.empty()) return "not a level list (\"" + parsed.problem + "\")";
  }
  return "";
}

// Rows are written in the order given and are not checked. Read insists on preference keys in
// ascending order and on growing ids for moves and reviews, so the caller must supply them that
// way or the result cannot be read back.
std::string SaveFile::Write(const SaveContents& save) {
  json prefs = json::array();
  for (const PrefEntry& e : save.prefs)
    prefs.push_back({{"key", e.key},
                     {"type", std::string(PrefTypeName(e.Type()))},
                     {"value", ValueJson(e.value)}});
  json balances = json::array(), moves = json::array(), reviews = json::array(),
       days = json::array(), ints = json::array();
  for (const auto& [currency, amount] : save.reward.balances)
    balances.push_back({{"currency", currency}, {"amount", amount}});
  for (const RewardMove& m : save.reward.moves)
    moves.push_back({{"id", m.id},
                     {"time", m.time},
                     {"currency", m.currency},
                     {"kind", m.kind},
                     {"delta", m.delta},
                     {"balance", m.balance},
                     {"note", m.note}});
  for (const RewardReview& r : save.reward.reviews)
    reviews.push_back({{"id", r.id},
                       {"time", r.time},
                       {"kind", r.kind},
                       {"email", r.email},
                       {"account", r.account},
                       {"currency", r.currency},
                       {"item", r.item},
                       {"amount", r.amount}});
  // The member "offers" holds counts.collected. Reader looks the fields up by these names, so a
  // name must change on both sides together.
  for (const RewardEventDayRow& d : save.reward.eventDays)
    days.push_back({{"event", d.event},
                    {"day", d.day},
                    {"requests", d.counts.requests},
                    {"offers", d.counts.collected}});
  for (const auto& [tag, value] : save.reward.ints) ints.push_back({{"tag", tag}, {"value", value}});
  json body = {{"format", std::string(kFormat)},
               {"version", kVersion},
               {"prefs", std::move(prefs)},
               {"reward",
                {{"balances", std::move(balances)},
                 {"moves", std::move(moves)},
                 {"reviews", std::move(reviews)},
                 {"eventDays", std::move(days)},
                 {"ints", std::move(ints)}}}};
  // The right side of an assignment is evaluated first since C++17, so the checksum is taken
  // before operator[] creates the member. Read erases the member again before it compares.
  body["checksum"] = ChecksumOf(body);
  // The indentation and the final line break are not part of the checksum, which is computed over
  // the compact form.
  return body.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<SaveContents> SaveFile::Read(std::string_view text, std::string& error) {
  error.clear();
  // The limit is exclusive: a text of exactly kMaxBytes is already too large.
  if (text.size() >= kMaxBytes) {
    error = "the file is " + std::to_string(text.size()) + " bytes, the limit is under " +
            std::to_string(kMaxBytes);
    return std::nullopt;
  }
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not a save file: the JSON is damaged or cut short";
    return std::nullopt;
  }
  // The object test must come first because value() throws on anything else. A missing "format"
  // yields null, which compares unequal and ends here too.
  if (!doc.is_object() || doc.value("format", json()) != kFormat) {
    error = "not a save file: \"format\" is not \"billstack-save\"";
    return std::nullopt;
  }
  const json version = doc.value("version", json());
  if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
    error = "\"version\" is not a whole number >= 1";
    return std::nullopt;
  }
  // Judged before the checksum and the contents, so a file from a newer game is reported as such
  // even if its layout has changed.
  if (version.get<std::int64_t>() > kVersion) {
    error = "version " + version.dump() + " was written by a newer game; this one reads up to " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  const json checksum = doc.value("checksum", json());
  // A copy loses the checksum member, while doc stays whole for the lookups below, which keep
  // pointers into it.
  json body = doc;
  body.erase("checksum");
  // The type is tested first because get<std::string>() throws on a value that is not a string.
  if (!checksum.is_string() || checksum.get<std::string>() != ChecksumOf(body)) {
    error = "the checksum does not match the contents";
    return std::nullopt;
  }
  Reader reader;
  SaveContents save;
  const json* prefs = Reader::Field(doc, "prefs");
  if (!prefs || !prefs->is_array()) {
    error = "prefs: not a list";
    return std::nullopt;
  }
  for (size_t i = 0; i < prefs->size(); ++i) {
    PrefEntry entry;
    if (!reader.Entry((*prefs)[i], i, entry)) break;
    // Comparing with the previous key is enough to find duplicates, since equal keys would have to
    // be neighbours. The order is that of std::string, by bytes, so "Zoo" comes before "apple".
    if (!save.prefs.empty() && save.prefs.back().key >= entry.key) {
      reader.Fail("prefs[" + std::to_string(i) + "] \"" + entry.key + "\"",
                  "keys must be unique and in order");
      break;
    }
    save.prefs.push_back(std::move(entry));
  }
  const json* reward = Reader::Field(doc, "reward");
  // The reward part is read only when the preferences were good.
  if (reader.error.empty()) {
    if (!reward)
      reader.Fail("reward", "missing");
    else
      reader.Reward(*reward, save.reward);
  }
  if (!reader.error.empty()) {
    error = reader.error;
    return std::nullopt;
  }
  return save;
}

std::optional<SaveContents> SaveFile::ReadFile(const std::filesystem::path& file,
                                               std::string& error) {
  std::error_code ec;
  // The error_code overloads report trouble without throwing. A missing file and a directory both
  // end in the same message.
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    error = "cannot read " + file.string() + ": not a file";
    return std::nullopt;
  }
  // The size is tested before the buffer is allocated, so an oversized file is turned away without
  // being loaded.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size >= kMaxBytes) {
    error = file.string() + " is " + std::to_string(size) + " bytes; a save must be under " +
            std::to_string(kMaxBytes);
    return std::nullopt;
  }
  // Binary mode keeps the byte count equal to the file size; translated line breaks on Windows
  // would make the read come up short.
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // Asks for exactly size bytes, so a file that shrank in the meantime fails here. An empty file
  // passes and is then refused by Read as damaged JSON.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return Read(text, error);
}

}  // namespace bs
