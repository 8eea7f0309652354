#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reward/RewardRecords.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

// What the service says about itself. Risk: closed by the service's own risk control; Closed:
// cash rewards are switched off for this install.
enum class RewardServiceStatus { Uninitialised, Initialising, Open, Closed, Risk };
std::string_view RewardServiceStatusName(RewardServiceStatus status);

// The developer setting that decides how the embedded service behaves: which status it reports
// after a successful open, or (Fail) that the open fails.
enum class RewardServiceSetting { Open, Closed, Initialising, Uninitialised, Risk, Fail };
// "open", "closed", "initialising", "uninitialised", "risk" or "fail"; nothing for other text.
std::optional<RewardServiceSetting> ParseRewardServiceSetting(std::string_view text);
std::string_view RewardServiceSettingName(RewardServiceSetting setting);

// The publisher's cash-reward service: wallets, withdrawable items, reward decisions, reviews of
// withdrawals, ad counting and stored integers.
//
// Every callback runs on the main thread from Pump(), which the game loop calls once a frame; none
// runs inside the call that asked for it. A request naming a currency the service does not list
// is refused with a diagnostic line: empty answers, a decision that cannot show, false.
class CashRewardService {
 public:
  using OpenSuccess = std::function<void(const RewardConfig&)>;
  using OpenFail = std::function<void(const std::string& message)>;
  using ReviewSuccess = std::function<void(const std::string& reviewId, int state)>;
  using ReviewFail = std::function<void(std::int64_t code, const std::string& message)>;

  // Failure codes of the review callbacks.
  static constexpr std::int64_t kReviewNotOpen = 1001;
  static constexpr std::int64_t kReviewUnknownItem = 1002;
  static constexpr std::int64_t kReviewNoAddress = 1003;
  static constexpr std::int64_t kReviewBalanceTooLow = 1004;
  static constexpr std::int64_t kReviewNotStored = 1005;
  // State passed to a review's success callback: received, waiting to be paid out.
  static constexpr int kReviewPending = 0;

  virtual ~CashRewardService() = default;

  // The name the service gives the platform in the init record.
  virtual std::string SystemName() const = 0;
  // Opens the service once; exactly one of the callbacks answers (a second open is answered
  // with a failure).
  virtual void Open(const RewardInitConfig& init, OpenSuccess success, OpenFail fail) = 0;
  virtual RewardServiceStatus GetStatus() const = 0;

  // Currencies in the service's order.
  virtual std::vector<std::string> GetCurrencyList() const = 0;
  virtual double GetBalance(std::string_view currency) const = 0;
  // Items of a currency in the service's order.
  virtual std::vector<RewardItem> GetItemList(std::string_view currency) const = 0;
  // The item at `index`; an empty item (no currency, no name, value 0) when there is none.
  virtual RewardItem GetItemByIndex(std::string_view currency, int index) const = 0;

  // Whether and how the reward of `eventName` may be offered now in `currency`. Asking counts
  // towards how often the event is offered; only collecting an offer spends its daily limit, so
  // a declined offer comes again.
  virtual CollectDecision GetCollectDecision(std::string_view currency,
                                             std::string_view eventName) = 0;
  // Credits the decision's value to its currency (rounded to the currency's smallest unit). The
  // first collect of an offer spends one of its event's daily offers; collecting the same
  // decision again (a doubled reward) credits it again without spending another.
  virtual bool Collect(const CollectDecision& decision) = 0;
  // Credits a fixed amount; other rule types are refused.
  virtual bool AddCash(CoinRuleType ruleType, std::string_view currency, double value) = 0;
  // Takes an amount off a wallet; refused, with nothing changed, when it exceeds the balance.
  virtual bool SubtractCash(std::string_view currency, double value) = 0;

  // Asks for one item to be paid out to `email` / `account`. Accepted, the item's value leaves
  // the wallet and `success` hears the review id.
  virtual void ReviewItem(const std::string& email, const std::string& account,
                          const RewardItem& item, ReviewSuccess success, ReviewFail fail) = 0;
  // Asks for a wallet's whole balance to be paid out.
  virtual void ReviewAll(const std::string& email, const std::string& account,
                         std::string_view currency, ReviewSuccess success, ReviewFail fail) = 0;

  // One more rewarded video watched to its end.
  virtual void IncrementAdCount() = 0;
  // The integer the service keeps under `tag`; 0 when it keeps none.
  virtual std::int64_t GetStoredInt(std::string_view tag) const = 0;

  // Delivers the answers waiting since the last call, in the order they were given. Answers given
  // while it runs wait for the next call.
  virtual void Pump() = 0;

  // Whether what the service keeps on this machine is being saved (a service that keeps nothing
  // here always is): the player's notice about their save reads it with the preference store's.
  virtual SaveHealth StorageHealth() const { return {}; }
};

// The process-wide service the game's reward code uses; the composition root installs it. Returns
// the one installed before. Absent (nullptr) until installed.
CashRewardService* GetCashRewardService();
std::unique_ptr<CashRewardService> SetCashRewardService(std::unique_ptr<CashRewardService> service);

}  // namespace bs
