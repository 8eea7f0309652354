/*
 * Reads the reward data out of JSON text into one catalog and converts amounts between doubles,
 * decimal text and whole smallest units. FromFile checks the file and passes its text to FromJson,
 * which takes the currencies first, because item values and event amounts are converted with the
 * decimals of their currency. An unusable entry is logged through Skip and left out, while text
 * that is no JSON object, or that yields no currency, sets the error. The lookups then return
 * pointers and references into the catalog's own containers, so these live no longer than the
 * catalog.
 */
#include "platform/reward/RewardCatalog.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace bs {
namespace {

using nlohmann::json;

// The largest scale is therefore 10^8. The warning text in FromJson spells out the 8 and has to
// change along with this.
constexpr int kMaxDecimals = 8;

// Multiplies in integers, so the scale is exact: 2 gives 100 and 0 gives 1. The result fits 64
// bits up to 18 decimals.
std::int64_t Pow10(int decimals) {
  std::int64_t p = 1;
  for (int i = 0; i < decimals; ++i) p *= 10;
  return p;
}

// Only logs; the caller still has to leave the entry out itself.
void Skip(std::string_view what, std::string_view why) {
  Log::Warning(FormatIndexed("Reward data: {0} left out: {1}", {what, why}));
}

// An amount written as a JSON number or as decimal text.
std::optional<std::int64_t> AmountUnits(const json& value, int decimals) {
  // The two forms treat surplus digits differently: with two decimals the number 0.125 rounds to
  // 13 units, while the text "0.125" is cut to 12.
  if (value.is_number()) return RewardCatalog::ToUnits(value.get<double>(), decimals);
  if (value.is_string()) return RewardCatalog::TextToUnits(value.get<std::string>(), decimals);
  return std::nullopt;
}

// A whole number that fits an int, or nothing.
std::optional<int> Whole(const json& value) {
  // A number written as 2.0 is a float to the parser and gives nothing, even though its value is
  // whole.
  if (!value.is_number_integer()) return std::nullopt;
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

// The match is exact and case-sensitive. Nothing is returned for an unknown word, so the caller
// drops the rule instead of offering it under a pick nobody asked for.
std::optional<PickCondition> ParsePick(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text == "ad") return PickCondition::ad;
  if (text == "direct") return PickCondition::direct;
  if (text == "doubleRule") return PickCondition::doubleRule;
  if (text == "nopop") return PickCondition::nopop;
  return std::nullopt;
}

// A missing key and a value of another type both give the fallback, so callers test the result for
// being empty.
std::string StringOr(const json& object, const char* key, std::string fallback = {}) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// `error` has to come in empty: it is not cleared here, and its being empty afterwards is what
// tells success from failure.
RewardCatalog RewardCatalog::FromFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "reward data file " + file.string() + " does not exist";
    return {};
  }
  // The status follows links, so a link to a regular file passes, while a directory or a pipe is
  // stopped before anything tries to read it.
  if (!std::filesystem::is_regular_file(status)) {
    error = "reward data file " + file.string() + " is not a regular file";
    return {};
  }
  const auto size = std::filesystem::file_size(file, ec);
  // The size is checked before the text is loaded into memory. A file of exactly 1,048,576 bytes
  // still passes.
  if (ec || size > kMaxFileBytes) {
    error = "reward data file " + file.string() + " is larger than 1 MiB";
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows up here. An empty file gets through and is then refused by FromJson, as
  // empty text is not a JSON object.
  if (!in) {
    error = "reward data file " + file.string() + " cannot be read";
    return {};
  }
  RewardCatalog catalog = FromJson(text.str(), error);
  if (!error.empty()) error = "reward data file " + file.string() + ": " + error;
  return catalog;
}

RewardCatalog RewardCatalog::FromJson(std::string_view text, std::string& error) {
  RewardCatalog catalog;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return catalog;
  }

  if (const auto it = root.find("currencies"); it != root.end() && it->is_array()) {
    for (const json& entry : *it) {
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        Skip("a currency", "it has no name");
        continue;
      }
      RewardCurrency currency;
      currency.name = entry["name"].get<std::string>();
      // The first usable entry wins. One that was skipped, say for bad decimals, is not in the
      // catalog and does not block a later entry of the same name.
      if (catalog.FindCurrency(currency.name)) {
        Skip("currency " + currency.name, "it is listed twice");
        continue;
      }
      // The decimals have to be settled before start_balance is read: "5" means 500 units with two
      // decimals and 5 units with none.
      if (entry.contains("decimals")) {
        const auto decimals = Whole(entry["decimals"]);
        if (!decimals || *decimals < 0 || *decimals > kMaxDecimals) {
          Skip("currency " + currency.name, "decimals must be a whole number from 0 to 8");
          continue;
        }
        currency.decimals = *decimals;
      }
      if (entry.contains("start_balance")) {
        const auto start = AmountUnits(entry["start_balance"], currency.decimals);
        if (!start) {
          Skip("currency " + currency.name, "its start_balance is not an amount");
          continue;
        }
        currency.startBalance = *start;
      }
      catalog.currencies_.push_back(currency);
    }
  }
  // Nothing further is read in this case, since items and event rules are both dropped without a
  // listed currency.
  if (catalog.currencies_.empty()) {
    error = "no usable currency";
    return catalog;
  }

  if (const auto it = root.find("items"); it != root.end() && it->is_object()) {
    for (const auto& [currencyName, list] : it->items()) {
      // This pointer into currencies_ stays valid through the loop because no currency is added
      // after the section above.
      const RewardCurrency* currency = catalog.FindCurrency(currencyName);
      if (!currency) {
        Skip("the items of " + currencyName, "the currency is not listed");
        continue;
      }
      if (!list.is_array()) {
        Skip("the items of " + currencyName, "they are not a list");
        continue;
      }
      // FindItem below searches this same list, so each entry is compared with the items accepted
      // before it.
      auto& items = catalog.items_[currencyName];
      for (const json& entry : list) {
        const std::string name = entry.is_object() ? StringOr(entry, "name") : std::string();
        const std::string what = currencyName + " item \"" + name + "\"";
        if (name.empty()) {
          Skip("a " + currencyName + " item", "it has no name");
          continue;
        }
        if (catalog.FindItem(currencyName, name)) {
          Skip(what, "the name is used twice");
          continue;
        }
        const auto value = entry.contains("value") ? AmountUnits(entry["value"], currency->decimals)
                                                   : std::nullopt;
        // An amount too small for the currency ends here as well: "0.001" with two decimals is cut
        // to 0 units.
        if (!value || *value <= 0) {
          Skip(what, "it has no value above 0");
          continue;
        }
        // The value makes a round trip through units, so it holds nothing finer than the currency
        // can express: the text "9.999" with two decimals becomes 999 units and then 9.99.
        RewardItem item{currencyName, name, FromUnits(*value, currency->decimals), {}};
        if (const auto conditions = entry.find("conditions"); conditions != entry.end()) {
          for (const json& c : conditions->is_array() ? *conditions : json::array()) {
            const auto conditionValue =
                c.is_object() && c.contains("value") ? Whole(c["value"]) : std::optional<int>();
            const std::string conditionName = c.is_object() ? StringOr(c, "name") : "";
            // Only the condition is dropped; the item stays in the catalog with the conditions
            // that could be read.
            if (conditionName.empty() || !conditionValue) {
              Skip("a condition of " + what, "it needs a name and a whole-number value");
              continue;
            }
            item.conditions.push_back(
                {conditionName, *conditionValue, StringOr(c, "operator"), StringOr(c, "text_id")});
          }
        }
        items.push_back(std::move(item));
      }
    }
  }

  if (const auto it = root.find("events"); it != root.end() && it->is_object()) {
    for (const auto& [event, entry] : it->items()) {
      const std::string what = "the rule of event " + event;
      if (!entry.is_object()) {
        Skip(what, "it is not an object");
        continue;
      }
      RewardEventRule rule;
      rule.event = event;
      rule.currency = StringOr(entry, "currency");
      const RewardCurrency* currency = catalog.FindCurrency(rule.currency);
      if (!currency) {
        Skip(what, "its currency \"" + rule.currency + "\" is not listed");
        continue;
      }
      // For the optional fields of a rule, an absent key keeps the default, but a key with an
      // unusable value drops the whole rule.
      if (entry.contains("show")) {
        if (!entry["show"].is_boolean()) {
          Skip(what, "show must be true or false");
          continue;
        }
        rule.show = entry["show"].get<bool>();
      }
      if (entry.contains("shrink")) {
        if (!entry["shrink"].is_boolean()) {
          Skip(what, "shrink must be true or false");
          continue;
        }
        rule.shrink = entry["shrink"].get<bool>();
      }
      if (entry.contains("every")) {
        const auto every = Whole(entry["every"]);
        if (!every || *every < 1) {
          Skip(what, "every must be a whole number of at least 1");
          continue;
        }
        rule.every = *every;
      }
      if (entry.contains("daily_limit")) {
        const auto limit = Whole(entry["daily_limit"]);
        if (!limit || *limit < 0) {
          Skip(what, "daily_limit must be a whole number of at least 0");
          continue;
        }
        rule.dailyLimit = *limit;
      }
      if (entry.contains("pick")) {
        const auto pick = ParsePick(entry["pick"]);
        if (!pick) {
          Skip(what, "pick must be \"ad\", \"direct\", \"doubleRule\" or \"nopop\"");
          continue;
        }
        rule.pick = *pick;
      }
      // An amount takes precedence: when the key is present, min and max are not looked at, even
      // if the amount turns out to be unusable.
      if (entry.contains("amount")) {
        const auto amount = AmountUnits(entry["amount"], currency->decimals);
        if (!amount || *amount <= 0) {
          Skip(what, "its amount is not above 0");
          continue;
        }
        rule.minAmount = rule.maxAmount = *amount;
        rule.fixed = true;
      } else {
        // -1 stands for "absent or not an amount"; a valid amount is never negative.
        const std::int64_t min =
            entry.contains("min") ? AmountUnits(entry["min"], currency->decimals).value_or(-1) : -1;
        const std::int64_t max =
            entry.contains("max") ? AmountUnits(entry["max"], currency->decimals).value_or(-1) : -1;
        // Testing min first means a missing max, held as -1, always fails the second test, because
        // min is at least 1 by then.
        if (min <= 0 || max < min) {
          Skip(what, "it needs an amount, or a min above 0 and a max not below it");
          continue;
        }
        rule.minAmount = min;
        rule.maxAmount = max;
      }
      // Keys are unique within a parsed JSON object, so no earlier rule of the same event can be
      // in the way.
      catalog.rules_.emplace(event, rule);
    }
  }

  if (const auto it = root.find("shrink"); it != root.end()) {
    // Each contains test must precede its lookup, because reading a missing key of a const JSON
    // object is undefined.
    const bool ok = it->is_object() && it->contains("from") && (*it)["from"].is_number() &&
                    it->contains("floor") && (*it)["floor"].is_number();
    const double from = ok ? (*it)["from"].get<double>() : 0;
    const double floor = ok ? (*it)["floor"].get<double>() : 0;
    // The two numbers are taken together or not at all: a from of 1 is refused, and then a valid
    // floor is not used either.
    if (ok && from >= 0 && from < 1 && floor > 0 && floor <= 1) {
      catalog.shrink_ = {from, floor};
    } else {
      Skip("the shrink rule", "from must lie in [0, 1) and floor in (0, 1]; the default is used");
    }
  }

  if (const auto it = root.find("stored_integers"); it != root.end() && it->is_object()) {
    for (const auto& [tag, value] : it->items()) {
      if (!value.is_number_integer()) {
        Skip("stored integer " + tag, "it is not a whole number");
        continue;
      }
      catalog.storedInts_.emplace(tag, value.get<std::int64_t>());
    }
  }
  return catalog;
}

// Returns null for an unknown name.
const RewardCurrency* RewardCatalog::FindCurrency(std::string_view name) const {
  for (const auto& currency : currencies_)
    if (currency.name == name) return &currency;
  return nullptr;
}

const std::vector<RewardItem>& RewardCatalog::ItemsOf(std::string_view currency) const {
  // A static empty list gives an unknown currency something that outlives the call to refer to.
  static const std::vector<RewardItem> kNone;
  const auto it = items_.find(currency);
  return it == items_.end() ? kNone : it->second;
}

const RewardItem* RewardCatalog::FindItem(std::string_view currency, std::string_view name) const {
  for (const auto& item : ItemsOf(currency))
    if (item.name == name) return &item;
  return nullptr;
}

const RewardEventRule* RewardCatalog::FindRule(std::string_view event) const {
  const auto it = rules_.find(event);
  return it == rules_.end() ? nullptr : &it->second;
}

// Nothing means that the data has no such tag, which a caller can tell apart from a listed 0.
std::optional<std::int64_t> RewardCatalog::StoredIntDefault(std::string_view tag) const {
  const auto it = storedInts_.find(tag);
  if (it == storedInts_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> RewardCatalog::ToUnits(double value, int decimals) {
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  // Rounding repairs the error of the multiplication: 1.15 * 100 comes out just under 115, and a
  // plain cast would give 114.
  const double units = std::round(value * static_cast<double>(Pow10(decimals)));
  // The limit is tested while the value is still a double, because casting one that does not fit
  // 64 bits is undefined.
  if (units > static_cast<double>(kMaxAmount)) return std::nullopt;
  return static_cast<std::int64_t>(units);
}

double RewardCatalog::FromUnits(std::int64_t units, int decimals) {
  // One division of two exact integers: the nearest double to the decimal amount.
  return static_cast<double>(units) / static_cast<double>(Pow10(decimals));
}

// Works in integers for units of 0 and up. For 1205 units and two decimals, the quotient is 12 and
// the remainder 5, which is padded to "05" and gives "12.05".
std::string RewardCatalog::UnitsToText(std::int64_t units, int decimals) {
  const std::int64_t scale = Pow10(decimals);
  std::string text = std::to_string(units / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(units % scale);
    text += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

// Never goes through a double: the digits on both sides of the dot are joined into one integer.
// With two decimals, "12.3" becomes the digits "1230" and so 1230 units.
std::optional<std::int64_t> RewardCatalog::TextToUnits(std::string_view text, int decimals) {
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  auto digitsOnly = [](std::string_view s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // digitsOnly accepts an empty string, so both sides are tested for that separately. This refuses
  // ".5", "5.", "-1" and "1e3", and also "1.2.3", whose second dot lands in the fraction.
  if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) ||
      (dot != std::string_view::npos && fraction.empty())) {
    return std::nullopt;
  }
  // Cutting instead of rounding means the result is never more than the text says: "0.129" gives
  // 12 units.
  if (fraction.size() > static_cast<size_t>(decimals)) fraction = fraction.substr(0, decimals);
  std::string digits(whole);
  digits += fraction;
  digits.append(static_cast<size_t>(decimals) - fraction.size(), '0');
  std::int64_t units = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), units);
  // Digits that overflow 64 bits are reported through ec; kMaxAmount then refuses those that fit
  // but are too large.
  if (ec != std::errc() || end != digits.data() + digits.size() || units > kMaxAmount)
    return std::nullopt;
  return units;
}

}  // namespace bs
