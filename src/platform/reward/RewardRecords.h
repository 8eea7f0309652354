#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bs {

// One condition of a withdrawable item. The game reads "show_ad_number" (rewarded ads needed in
// the first stage of an order); "active_day" and "cp_level" are known and ignored; the operator
// and the text id are only logged.
struct RewardCondition {
  std::string name;
  int value = 0;
  std::string op;
  std::string textId;
  bool operator==(const RewardCondition&) const = default;
};

// One withdrawable item of a currency. `name` is unique within its currency and is part of
// storage keys, so it never changes once shipped.
struct RewardItem {
  std::string currency;
  std::string name;
  double value = 0;  // the amount the item withdraws
  std::vector<RewardCondition> conditions;
  bool operator==(const RewardItem&) const = default;
};

// How a reward popup hands its reward over.
enum class PickCondition { ad = 0, direct = 1, doubleRule = 2, nopop = 3 };
// How the amount of a reward was chosen.
enum class CoinRuleType { Rand = 0, Fixed = 1, Unknow = 2 };

// The service's answer whether and how a reward popup may be shown. Collecting it credits `value`
// to `currency`.
struct CollectDecision {
  std::string currency;
  bool isFloat = false;  // the currency has fractional amounts
  bool canShow = false;
  std::string reason;
  PickCondition pickCondition = PickCondition::ad;
  CoinRuleType coinRuleType = CoinRuleType::Unknow;
  double value = 0;
  // The service's own mark of the offer, handed back unchanged with the collect; 0 for none.
  std::int64_t offerId = 0;
  bool operator==(const CollectDecision&) const = default;
};

// What the game tells the service about itself when it opens it.
struct RewardInitConfig {
  std::string gameId;
  std::string system;
  std::string idfa;
  std::string appVersion;
  std::string deviceId;
  std::string channel;
  std::string packageName;
};

// One currency of the configuration the service answers an open with.
struct RewardCurrencyConfig {
  std::string currency;
  double balance = 0;
  std::vector<RewardItem> items;
};
struct RewardConfig {
  std::vector<RewardCurrencyConfig> currencies;
};

}  // namespace bs
