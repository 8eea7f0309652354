#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reward/RewardRecords.h"

namespace bs {

// A currency of the reward data. Amounts of it are counted in whole smallest units (cents for
// two decimals), so no sum of small rewards ever drifts.
struct RewardCurrency {
  std::string name;
  int decimals = 2;
  std::int64_t startBalance = 0;  // smallest units, for a wallet never written before
};

// How the service may offer the reward of one event name.
struct RewardEventRule {
  std::string event;
  std::string currency;
  bool show = true;
  int every = 1;       // offer on the first request and then on every `every`-th one
  int dailyLimit = 0;  // offers collected per local day; 0 for no limit
  PickCondition pick = PickCondition::ad;
  std::int64_t minAmount = 0;  // smallest units; min == max with `fixed` for one amount
  std::int64_t maxAmount = 0;
  bool fixed = false;
  bool shrink = true;  // smaller as the wallet nears its next order
};

// How rewards shrink near an order: the full amount while the wallet holds less than `from` of
// the next order's amount, then linearly less down to `floor` times the amount just below it.
struct RewardShrinkRule {
  double from = 0.5;
  double floor = 0.1;
};

// The data of the embedded cash-reward service, read from one JSON file. Entries that cannot be
// used are left out with one diagnostic line each, so a partly broken file gives a partial
// catalog; a file that cannot be read or parsed at all gives an empty one.
class RewardCatalog {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
  // Amounts beyond this many smallest units are refused: every smaller whole number is exact in a
  // double.
  static constexpr std::int64_t kMaxAmount = 4'000'000'000'000'000;

  // `error` says why nothing could be read.
  static RewardCatalog FromFile(const std::filesystem::path& file, std::string& error);
  static RewardCatalog FromJson(std::string_view text, std::string& error);

  bool Empty() const { return currencies_.empty(); }
  const std::vector<RewardCurrency>& Currencies() const { return currencies_; }
  const RewardCurrency* FindCurrency(std::string_view name) const;
  // Items of a currency in file order; empty for an unknown currency.
  const std::vector<RewardItem>& ItemsOf(std::string_view currency) const;
  const RewardItem* FindItem(std::string_view currency, std::string_view name) const;
  const RewardEventRule* FindRule(std::string_view event) const;
  const std::map<std::string, RewardEventRule, std::less<>>& Rules() const { return rules_; }
  const RewardShrinkRule& Shrink() const { return shrink_; }
  std::optional<std::int64_t> StoredIntDefault(std::string_view tag) const;

  // A value in smallest units of a currency with `decimals` decimals, rounded to the nearest;
  // nothing for a value that is not finite, negative or too large.
  static std::optional<std::int64_t> ToUnits(double value, int decimals);
  static double FromUnits(std::int64_t units, int decimals);
  // Exact decimal text ("12.34") and back; the text reader takes digits with an optional
  // fraction, drops fraction digits beyond `decimals` and refuses anything else.
  static std::string UnitsToText(std::int64_t units, int decimals);
  static std::optional<std::int64_t> TextToUnits(std::string_view text, int decimals);

 private:
  std::vector<RewardCurrency> currencies_;
  std::map<std::string, std::vector<RewardItem>, std::less<>> items_;
  std::map<std::string, RewardEventRule, std::less<>> rules_;
  std::map<std::string, std::int64_t, std::less<>> storedInts_;
  RewardShrinkRule shrink_;
};

}  // namespace bs
