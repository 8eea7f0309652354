#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/reward/CashRewardService.h"
#include "platform/reward/RewardCatalog.h"
#include "platform/reward/RewardLedger.h"

namespace bs {

// The cash-reward service of a machine without the publisher's: currencies, items and reward
// rules come from a JSON data file (see assets/config/README.md), wallets and reviews live in
// tables of the preference database.
//
// Offers: a rule offers its reward on the first request of a day and then on every n-th; a daily
// limit counts the offers collected that day, so an offer the player turns down comes again. The
// service keeps the offers of the last kOpenOffers decisions it gave until they are collected.
//
// Reward amounts: a rule gives a fixed amount or a seeded random one within its range; while a
// wallet nears the amount of its next order (the cheapest item above the balance) the amount
// shrinks (RewardShrinkRule), never below one smallest unit. Money moves only while the service
// is open and reports Open; a review takes the item's value (or the whole balance) off the wallet.
//
// Data that cannot be used never stops the game: a missing or unreadable file leaves the service
// closed (its open fails with the reason), broken entries are left out, unknown currencies and
// events in requests are refused; each with one diagnostic line.
class LocalCashRewardService : public CashRewardService {
 public:
  static constexpr std::string_view kSystemName = "desktop";
  static constexpr std::string_view kDataFileName = "CashRewardService.json";
  // Stored integer counting rewarded videos watched to their end.
  static constexpr std::string_view kAdCountTag = "ad_count";
  // Offers given and not collected yet that the service still knows; an older one is forgotten,
  // and collecting it later credits it without spending a daily offer.
  static constexpr size_t kOpenOffers = 64;

  struct Options {
    // The data file; DefaultDataFile() when empty.
    std::filesystem::path dataFile;
    // The preference database (SqlitePreferenceStore's file); empty or ":memory:" keeps
    // everything in memory.
    std::filesystem::path database;
    RewardServiceSetting setting = RewardServiceSetting::Closed;
    std::uint64_t seed = 0;
    // Wall clock for record times and reward days; the machine's when absent. Not owned.
    const Clock* clock = nullptr;
    // The SQLite file layer of the database (the preference store's); "" for the default one.
    std::string vfs;
    // While the wallets cannot be saved, how often Pump tries whether they can again.
    std::chrono::milliseconds storageRetry{1000};
  };

  // assets/config/CashRewardService.json under the resource root.
  static std::filesystem::path DefaultDataFile();

  explicit LocalCashRewardService(Options options);

  std::string SystemName() const override { return std::string(kSystemName); }
  void Open(const RewardInitConfig& init, OpenSuccess success, OpenFail fail) override;
  RewardServiceStatus GetStatus() const override { return status_; }

  std::vector<std::string> GetCurrencyList() const override;
  double GetBalance(std::string_view currency) const override;
  std::vector<RewardItem> GetItemList(std::string_view currency) const override;
  RewardItem GetItemByIndex(std::string_view currency, int index) const override;

  CollectDecision GetCollectDecision(std::string_view currency,
                                     std::string_view eventName) override;
  bool Collect(const CollectDecision& decision) override;
  bool AddCash(CoinRuleType ruleType, std::string_view currency, double value) override;
  bool SubtractCash(std::string_view currency, double value) override;

  void ReviewItem(const std::string& email, const std::string& account, const RewardItem& item,
                  ReviewSuccess success, ReviewFail fail) override;
  void ReviewAll(const std::string& email, const std::string& account, std::string_view currency,
                 ReviewSuccess success, ReviewFail fail) override;

  void IncrementAdCount() override;
  std::int64_t GetStoredInt(std::string_view tag) const override;

  void Pump() override;
  SaveHealth StorageHealth() const override { return ledger_.Health(); }

  const RewardCatalog& Catalog() const { return catalog_; }
  // Why the data could not be used; empty when it could.
  const std::string& DataError() const { return dataError_; }
  std::vector<RewardReview> Reviews() const { return ledger_.Reviews(); }
  const RewardLedger& Ledger() const { return ledger_; }

 private:
  // Money moves only once the service has opened and reports Open.
  bool MoneyMayMove(std::string_view what) const;
  const RewardCurrency* KnownCurrency(std::string_view currency, std::string_view what) const;
  std::int64_t BalanceUnits(const RewardCurrency& currency) const;
  // Stores a new balance with its movement; false (and nothing changed) when it cannot be stored.
  bool Credit(const RewardCurrency& currency, std::int64_t units, std::string_view kind,
              std::string_view note);
  // The reward amount after shrinking near the wallet's next order.
  std::int64_t Shrunk(const RewardCurrency& currency, std::int64_t amount) const;
  void Review(const std::string& email, const std::string& account, const RewardCurrency& currency,
              const std::string& itemName, std::int64_t units, ReviewSuccess success,
              ReviewFail fail);
  // Spends one daily offer of the event the decision was given for, the first time it is
  // collected.
  void SpendOffer(const CollectDecision& decision);
  void Later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
  std::int64_t Now() const;
  std::string Today() const;

  Options options_;
  std::unique_ptr<Clock> ownClock_;
  const Clock* clock_;
  RewardCatalog catalog_;
  std::string dataError_;
  RewardLedger ledger_;
  Random random_;
  std::map<std::string, std::int64_t, std::less<>> balances_;  // smallest units
  RewardServiceStatus status_ = RewardServiceStatus::Uninitialised;
  bool openAsked_ = false;
  bool opened_ = false;
  std::vector<std::function<void()>> pending_;
  // An offer given and not collected yet: its event and the day whose limit it spends.
  struct OpenOffer {
    std::string event;
    std::string day;
  };
  std::map<std::int64_t, OpenOffer> openOffers_;  // by offer id, oldest first
  std::int64_t lastOfferId_ = 0;
};

}  // namespace bs
