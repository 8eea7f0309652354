/*
 * Runs the reward economy on this machine: the catalog supplies currencies, items and rules, the
 * ledger keeps balances, event counts and reviews, and balances_ mirrors the wallets in smallest
 * units. Pump must deliver a successful open before rewards are offered or money moves, while
 * balances and items can be queried from construction on. A wallet change goes to the ledger first
 * and reaches balances_ only once stored, so the two stay in step. Callbacks wait in pending_ for
 * the next Pump. A decision's offer id links it to the daily count that collecting it spends.
 */
#include "platform/reward/LocalCashRewardService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace bs {
namespace {

// The status reported once the open has succeeded. Fail is listed only to cover the enum, since
// Open answers that setting with a failure before getting here. Closed shares the final return
// with values outside the enum, so an unrecognised setting keeps money locked.
RewardServiceStatus StatusFor(RewardServiceSetting setting) {
  switch (setting) {
    case RewardServiceSetting::Open:
      return RewardServiceStatus::Open;
    case RewardServiceSetting::Initialising:
      return RewardServiceStatus::Initialising;
    case RewardServiceSetting::Uninitialised:
    case RewardServiceSetting::Fail:
      return RewardServiceStatus::Uninitialised;
    case RewardServiceSetting::Risk:
      return RewardServiceStatus::Risk;
    case RewardServiceSetting::Closed:
      break;
  }
  return RewardServiceStatus::Closed;
}

// The name goes into the ledger note Collect writes with the movement, so renaming one makes new
// notes differ from those already stored.
std::string_view PickName(PickCondition pick) {
  switch (pick) {
    case PickCondition::ad:
      return "ad";
    case PickCondition::direct:
      return "direct";
    case PickCondition::doubleRule:
      return "doubleRule";
    case PickCondition::nopop:
      return "nopop";
  }
  return "unknown";
}

}  // namespace

std::filesystem::path LocalCashRewardService::DefaultDataFile() {
  return Resources::Root() / "config" / kDataFileName;
}

// Members are initialised in declaration order with options_ first, so the clock, ledger and
// random generator read the stored options and not the moved-from argument. A clock lent by the
// caller must outlive the service.
LocalCashRewardService::LocalCashRewardService(Options options)
    : options_(std::move(options)),
      ownClock_(options_.clock ? nullptr : std::make_unique<SystemClock>()),
      clock_(options_.clock ? options_.clock : ownClock_.get()),
      ledger_(options_.database,
              {RewardLedger::kBusyTimeoutMs, options_.vfs, options_.storageRetry}),
      random_(options_.seed) {
  const auto file = options_.dataFile.empty() ? DefaultDataFile() : options_.dataFile;
  catalog_ = RewardCatalog::FromFile(file, dataError_);
  // After this return no wallet is loaded; dataError_ stays set, and Open later answers with the
  // same text.
  if (!dataError_.empty()) {
    Log::Error("Cash rewards stay closed: " + dataError_);
    status_ = RewardServiceStatus::Closed;
    return;
  }
  // A stored balance wins over the catalog's start balance, which counts only where the ledger has
  // no readable amount. The loop follows the catalog, so a stored wallet whose currency is no
  // longer listed is not loaded.
  const auto stored = ledger_.Balances();
  for (const auto& currency : catalog_.Currencies()) {
    std::int64_t units = currency.startBalance;
    if (const auto it = stored.find(currency.name); it != stored.end()) {
      if (const auto parsed = RewardCatalog::TextToUnits(it->second, currency.decimals)) {
        units = *parsed;
      } else {
        Log::Warning(FormatIndexed(
            "Reward wallet {0}: the stored balance \"{1}\" is not an amount; starting from {2}",
            {currency.name, it->second,
             RewardCatalog::UnitsToText(currency.startBalance, currency.decimals)}));
      }
    }
    balances_[currency.name] = units;
  }
}

void LocalCashRewardService::Open(const RewardInitConfig& init, OpenSuccess success,
                                  OpenFail fail) {
  // Moves `fail` into the queued answer, so it can be used once per call of Open; each use
  // therefore returns at once.
  auto failWith = [&](std::string message) {
    Log::Warning("Cash-reward service open failed: " + message);
    Later([fail = std::move(fail), message = std::move(message)] {
      if (fail) fail(message);
    });
  };
  if (openAsked_) return failWith("the service was opened already");
  // Set before the remaining checks, so an open that fails for bad data or by the developer
  // setting uses up the single attempt too.
  openAsked_ = true;
  if (!dataError_.empty()) return failWith(dataError_);
  if (options_.setting == RewardServiceSetting::Fail)
    return failWith("the developer setting makes the open fail");

  // The advertising and device ids are not logged: they identify the player.
  Log::Info(FormatIndexed("Cash-reward service opening for {0} {1} on {2}, channel \"{3}\"",
                          {init.gameId, init.appVersion, init.system, init.channel}));
  status_ = RewardServiceStatus::Initialising;
  // Runs from Pump. opened_ becomes true whatever the setting: with Risk the open succeeds, yet
  // the status keeps money locked. Both fields are set before `success` is called, so that
  // callback can already ask for decisions, and the balances it receives are those at delivery.
  Later([this, success = std::move(success)] {
    opened_ = true;
    status_ = StatusFor(options_.setting);
    RewardConfig config;
    for (const auto& currency : catalog_.Currencies())
      config.currencies.push_back(
          {currency.name, GetBalance(currency.name), catalog_.ItemsOf(currency.name)});
    if (success) success(config);
  });
}

std::vector<std::string> LocalCashRewardService::GetCurrencyList() const {
  std::vector<std::string> names;
  for (const auto& currency : catalog_.Currencies()) names.push_back(currency.name);
  return names;
}

// The common gate for currency names: `what` names the request in the warning, and each caller
// turns null into its own kind of refusal. The result comes from catalog_, which is assigned only
// in the constructor.
const RewardCurrency* LocalCashRewardService::KnownCurrency(std::string_view currency,
                                                            std::string_view what) const {
  const RewardCurrency* known = catalog_.FindCurrency(currency);
  if (!known)
    Log::Warning(
        FormatIndexed("Cash rewards: {0} refused: unknown currency \"{1}\"", {what, currency}));
  return known;
}

// Wallets are whole numbers of the smallest unit, so sums stay exact: with two decimals, 1.25 is
// held as 125.
std::int64_t LocalCashRewardService::BalanceUnits(const RewardCurrency& currency) const {
  const auto it = balances_.find(currency.name);
  return it == balances_.end() ? 0 : it->second;
}

double LocalCashRewardService::GetBalance(std::string_view currency) const {
  const RewardCurrency* known = KnownCurrency(currency, "balance query");
  return known ? RewardCatalog::FromUnits(BalanceUnits(*known), known->decimals) : 0;
}

std::vector<RewardItem> LocalCashRewardService::GetItemList(std::string_view currency) const {
  if (!KnownCurrency(currency, "item list")) return {};
  return catalog_.ItemsOf(currency);
}

RewardItem LocalCashRewardService::GetItemByIndex(std::string_view currency, int index) const {
  if (!KnownCurrency(currency, "item query")) return {};
  const auto& items = catalog_.ItemsOf(currency);
  // With three items, indexes 0 to 2 are valid; -1 and 3 both give the empty item.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    Log::Warning(FormatIndexed("Cash rewards: {0} has no item {1} (it has {2})",
                               {currency, std::to_string(index), std::to_string(items.size())}));
    return {};
  }
  return items[static_cast<size_t>(index)];
}

// Fills the decision step by step, so a refusal returns what was known by then: the caller's
// currency before a rule is found, the rule's wallet, pick and type after it. Refusals up to the
// switched-off check leave the event's counts untouched.
CollectDecision LocalCashRewardService::GetCollectDecision(std::string_view currency,
                                                           std::string_view eventName) {
  CollectDecision decision;
  decision.currency = std::string(currency);
  auto refuse = [&](std::string reason) {
    decision.reason = std::move(reason);
    return decision;
  };
  if (!opened_ || status_ != RewardServiceStatus::Open) return refuse("service not open");
  if (!KnownCurrency(currency, "reward decision")) return refuse("unknown currency");
  const RewardEventRule* rule = catalog_.FindRule(eventName);
  if (!rule) {
    Log::Warning(FormatIndexed("Cash rewards: no rule for reward event \"{0}\"", {eventName}));
    return refuse("unknown event");
  }
  // The rule decides the wallet; a caller asking for another one is told which.
  const RewardCurrency& target = *catalog_.FindCurrency(rule->currency);
  if (rule->currency != currency) {
    Log::Warning(FormatIndexed("Cash rewards: event \"{0}\" pays {1}, not {2}",
                               {eventName, rule->currency, currency}));
  }
  decision.currency = rule->currency;
  decision.isFloat = target.decimals > 0;
  decision.pickCondition = rule->pick;
  decision.coinRuleType = rule->fixed ? CoinRuleType::Fixed : CoinRuleType::Rand;
  if (!rule->show) return refuse("event switched off");

  // Asking counts towards `every`; the daily limit is spent only by collecting, so an offer that
  // is turned down is offered again.
  const std::string day = Today();
  // The count includes this request. With `every` 3, requests 1, 4 and 7 of a day pass, as (4 - 1)
  // % 3 is 0. A dailyLimit of 0 means no limit.
  RewardEventDay counts = ledger_.EventDay(eventName, day);
  counts.requests += 1;
  const bool thisTime = (counts.requests - 1) % rule->every == 0;
  const bool underLimit = rule->dailyLimit == 0 || counts.collected < rule->dailyLimit;
  // Stored before the limit and the turn are judged, so refused requests advance the rhythm as
  // well. Without a stored count no offer is made.
  if (!ledger_.SetEventDay(eventName, day, counts)) return refuse("not stored");
  if (!underLimit) return refuse("daily limit reached");
  if (!thisTime) return refuse("not this time");

  // Both ends of the range can come up. For 5 to 9 the span is 5, and a draw of 0.5 gives 2.5, cut
  // to 2, so 7. The min keeps a product that reaches the span itself from going past the maximum.
  std::int64_t amount = rule->minAmount;
  if (rule->maxAmount > rule->minAmount) {
    const auto span = static_cast<double>(rule->maxAmount - rule->minAmount + 1);
    amount += std::min(static_cast<std::int64_t>(random_.NextDouble() * span),
                       rule->maxAmount - rule->minAmount);
  }
  if (rule->shrink) amount = Shrunk(target, amount);
  decision.value = RewardCatalog::FromUnits(amount, target.decimals);
  decision.canShow = true;
  decision.reason = "ok";
  // Ids start at 1 and only grow, so the first map entry is the oldest offer; the 65th open offer
  // pushes it out. Offers live in memory only and do not outlast the service.
  decision.offerId = ++lastOfferId_;
  openOffers_[decision.offerId] = {std::string(eventName), day};
  if (openOffers_.size() > kOpenOffers) openOffers_.erase(openOffers_.begin());
  return decision;
}

void LocalCashRewardService::SpendOffer(const CollectDecision& decision) {
  const auto offer = openOffers_.find(decision.offerId);
  // An id that is not found was collected before or pushed out by newer offers; the credit stands
  // and no daily offer is spent.
  if (offer == openOffers_.end()) return;
  // The day is the one the offer was given on, so an offer made just before midnight and collected
  // after it counts against the earlier day. The counts are read afresh because later requests may
  // have raised them.
  RewardEventDay counts = ledger_.EventDay(offer->second.event, offer->second.day);
  counts.collected += 1;
  // A count the disk refuses is the ledger's to report (once per kind of failure).
  ledger_.SetEventDay(offer->second.event, offer->second.day, counts);
  // Removed even when the count was not stored, so collecting the decision again does not try to
  // spend another.
  openOffers_.erase(offer);
}

// Scales the amount by how close the wallet is to its next order: in full up to rule.from of the
// way, then falling in a straight line to rule.floor. A currency without items has no order to
// near, so its amounts stay whole.
std::int64_t LocalCashRewardService::Shrunk(const RewardCurrency& currency,
                                            std::int64_t amount) const {
  const auto& items = catalog_.ItemsOf(currency.name);
  if (items.empty()) return amount;
  const std::int64_t balance = BalanceUnits(currency);
  std::int64_t next = 0;
  std::int64_t largest = 0;
  for (const auto& item : items) {
    const std::int64_t value = RewardCatalog::ToUnits(item.value, currency.decimals).value_or(0);
    largest = std::max(largest, value);
    // Keeps the cheapest value above the balance; 0 means none found yet. An item worth exactly
    // the balance is already affordable and does not count.
    if (value > balance && (next == 0 || value < next)) next = value;
  }
  const RewardShrinkRule& rule = catalog_.Shrink();
  // The floor applies as it stands when no item costs more than the wallet holds.
  double factor = rule.floor;
  if (next > 0) {
    const double progress = static_cast<double>(balance) / static_cast<double>(next);
    if (progress <= rule.from) {
      factor = 1;
    } else {
      // With floor 0.5 and from 0.5, a balance of 750 towards 1000 is progress 0.75, so the factor
      // is 1 - 0.5 * 0.25 / 0.5 = 0.75 and an amount of 101 becomes 75. Progress stays below 1
      // because `next` exceeds the balance, so a `from` of 1 never gets to this division.
      factor = 1 - (1 - rule.floor) * (progress - rule.from) / (1 - rule.from);
    }
  }
  const auto shrunk = static_cast<std::int64_t>(std::floor(static_cast<double>(amount) * factor));
  // Rounding down could leave nothing: 1 unit at factor 0.5 floors to 0 and is raised back to 1.
  return std::clamp<std::int64_t>(shrunk, 1, amount);
}

// Asks for both fields because a finished open may still report Closed or Risk; the warning then
// names that status, and says "not open" before the open is delivered.
bool LocalCashRewardService::MoneyMayMove(std::string_view what) const {
  if (opened_ && status_ == RewardServiceStatus::Open) return true;
  Log::Warning(FormatIndexed("Cash rewards: {0} refused: the service is {1}",
                             {what, opened_ ? RewardServiceStatusName(status_) : "not open"}));
  return false;
}

// The one path for collects, additions and subtractions; `units` is negative when money leaves.
// The new balance must lie between 0 and kMaxAmount, both included.
bool LocalCashRewardService::Credit(const RewardCurrency& currency, std::int64_t units,
                                    std::string_view kind, std::string_view note) {
  const std::int64_t balance = BalanceUnits(currency);
  const std::int64_t after = balance + units;
  if (after < 0 || after > RewardCatalog::kMaxAmount) {
    Log::Warning(FormatIndexed("Cash rewards: {0} of {1} refused: the balance would leave range",
                               {kind, currency.name}));
    return false;
  }
  // The sign is written by hand so that UnitsToText gets the magnitude: -250 is passed as 250
  // behind a "-".
  const std::string delta =
      (units < 0 ? "-" : "") +
      RewardCatalog::UnitsToText(units < 0 ? -units : units, currency.decimals);
  // Memory follows only after the ledger has accepted the movement; the other way round, a refused
  // write would leave the game showing money that is gone after a restart.
  if (!ledger_.Move(currency.name, delta, RewardCatalog::UnitsToText(after, currency.decimals),
                    kind, note, Now())) {
    return false;
  }
  balances_[currency.name] = after;
  return true;
}

bool LocalCashRewardService::Collect(const CollectDecision& decision) {
  if (!MoneyMayMove("collect")) return false;
  const RewardCurrency* currency = KnownCurrency(decision.currency, "collect");
  if (!currency) return false;
  const auto units = RewardCatalog::ToUnits(decision.value, currency->decimals);
  if (!units) {
    Log::Warning("Cash rewards: collect refused: the value is not an amount of at least 0");
    return false;
  }
  const std::string note =
      FormatIndexed("pick {0}, {1}", {PickName(decision.pickCondition), decision.reason});
  // The credit comes first, so a collect that could not be stored leaves the offer open and its
  // daily count unspent.
  if (!Credit(*currency, *units, "collect", note)) return false;
  SpendOffer(decision);
  return true;
}

bool LocalCashRewardService::AddCash(CoinRuleType ruleType, std::string_view currency,
                                     double value) {
  if (!MoneyMayMove("add cash")) return false;
  const RewardCurrency* known = KnownCurrency(currency, "add cash");
  if (!known) return false;
  // A random rule has its amount drawn in GetCollectDecision and paid through Collect, so it has
  // no place here.
  if (ruleType != CoinRuleType::Fixed) {
    Log::Warning("Cash rewards: add cash refused: only the Fixed rule type adds a given amount");
    return false;
  }
  const auto units = RewardCatalog::ToUnits(value, known->decimals);
  if (!units) {
    Log::Warning("Cash rewards: add cash refused: the value is not an amount of at least 0");
    return false;
  }
  return Credit(*known, *units, "add", "fixed");
}

bool LocalCashRewardService::SubtractCash(std::string_view currency, double value) {
  if (!MoneyMayMove("subtract cash")) return false;
  const RewardCurrency* known = KnownCurrency(currency, "subtract cash");
  if (!known) return false;
  const auto units = RewardCatalog::ToUnits(value, known->decimals);
  if (!units) {
    Log::Warning("Cash rewards: subtract cash refused: the value is not an amount of at least 0");
    return false;
  }
  // Credit would refuse a negative result as well; checking here lets the warning say what the
  // wallet holds. Taking exactly the whole balance is allowed.
  if (*units > BalanceUnits(*known)) {
    Log::Warning(
        FormatIndexed("Cash rewards: subtracting {0} from {1} refused: it holds {2}",
                      {RewardCatalog::UnitsToText(*units, known->decimals), known->name,
                       RewardCatalog::UnitsToText(BalanceUnits(*known), known->decimals)}));
    return false;
  }
  return Credit(*known, -*units, "subtract", "game");
}

void LocalCashRewardService::ReviewItem(const std::string& email, const std::string& account,
                                        const RewardItem& item, ReviewSuccess success,
                                        ReviewFail fail) {
  // Moves `fail` away, so each use returns straight after it; on the accepted path `fail` is still
  // intact and passes on to Review.
  auto refuse = [&](std::int64_t code, std::string message) {
    Log::Warning("Cash rewards: review refused: " + message);
    Later([fail = std::move(fail), code, message = std::move(message)] {
      if (fail) fail(code, message);
    });
  };
  if (!MoneyMayMove("item review")) return refuse(kReviewNotOpen, "the service is not open");
  const RewardCurrency* currency = KnownCurrency(item.currency, "item review");
  // A found item implies a found currency, which is why `currency` can be dereferenced below once
  // `known` is not null.
  const RewardItem* known = currency ? catalog_.FindItem(item.currency, item.name) : nullptr;
  if (!known) {
    return refuse(kReviewUnknownItem,
                  "no item \"" + item.name + "\" in currency \"" + item.currency + "\"");
  }
  // The service's own value counts, whatever the caller's copy of the item says.
  const auto units = RewardCatalog::ToUnits(known->value, currency->decimals).value_or(0);
  Review(email, account, *currency, known->name, units, std::move(success), std::move(fail));
}

void LocalCashRewardService::ReviewAll(const std::string& email, const std::string& account,
                                       std::string_view currency, ReviewSuccess success,
                                       ReviewFail fail) {
  const RewardCurrency* known = nullptr;
  if (MoneyMayMove("whole-amount review")) known = KnownCurrency(currency, "whole-amount review");
  if (!known) {
    // `known` is null either because the service is not open or because the currency is not
    // listed; the status tells the two apart for the caller.
    const std::int64_t code =
        opened_ && status_ == RewardServiceStatus::Open ? kReviewUnknownItem : kReviewNotOpen;
    Later([fail = std::move(fail), code, name = std::string(currency)] {
      if (fail) fail(code, "no whole-amount review for \"" + name + "\"");
    });
    return;
  }
  // The empty item name marks a whole-balance review. An empty wallet passes 0 units, which Review
  // refuses as too low.
  Review(email, account, *known, "", BalanceUnits(*known), std::move(success), std::move(fail));
}

// Common end of both reviews: checks the payee and the amount, stores the review, then lowers the
// wallet. One of the two callbacks is queued on each path, and a refusal leaves the wallet as it
// was.
void LocalCashRewardService::Review(const std::string& email, const std::string& account,
                                    const RewardCurrency& currency, const std::string& itemName,
                                    std::int64_t units, ReviewSuccess success, ReviewFail fail) {
  auto refuse = [&](std::int64_t code, std::string message) {
    Log::Warning("Cash rewards: review refused: " + message);
    Later([fail = std::move(fail), code, message = std::move(message)] {
      if (fail) fail(code, message);
    });
  };
  // Either one is enough; only a request with both empty is refused.
  if (email.empty() && account.empty())
    return refuse(kReviewNoAddress, "no e-mail or account to pay to");
  const std::int64_t balance = BalanceUnits(currency);
  // An item whose value could not be converted arrives as 0 units and is refused here too.
  if (units <= 0 || units > balance) {
    return refuse(
        kReviewBalanceTooLow,
        FormatIndexed("{0} holds {1}, the review needs {2}",
                      {currency.name, RewardCatalog::UnitsToText(balance, currency.decimals),
                       RewardCatalog::UnitsToText(units, currency.decimals)}));
  }
  RewardReview review;
  review.time = Now();
  review.kind = itemName.empty() ? "whole" : "item";
  review.email = email;
  review.account = account;
  review.currency = currency.name;
  review.item = itemName;
  review.amount = RewardCatalog::UnitsToText(units, currency.decimals);
  // The review and the lowered balance go to the ledger in one call, without Credit. The wallet in
  // memory drops only once an id comes back: 1000 units less a review of 300 leaves 700.
  const auto id =
      ledger_.AddReview(review, RewardCatalog::UnitsToText(balance - units, currency.decimals));
  if (!id) return refuse(kReviewNotStored, "the review could not be stored");
  balances_[currency.name] = balance - units;
  Log::Info(FormatIndexed("Cash rewards: review {0} of {1} {2} received",
                          {std::to_string(*id), review.amount, currency.name}));
  Later([success = std::move(success), id = std::to_string(*id)] {
    if (success) success(id, kReviewPending);
  });
}

// Counts on from what GetStoredInt reports, so the first video adds to the catalog's default: a
// default of 5 is stored as 6.
void LocalCashRewardService::IncrementAdCount() {
  // A count the disk refuses is the ledger's to report (once per kind of failure).
  ledger_.SetStoredInt(kAdCountTag, GetStoredInt(kAdCountTag) + 1);
}

// A value in the ledger wins, even a 0; then the data file's default, then 0.
std::int64_t LocalCashRewardService::GetStoredInt(std::string_view tag) const {
  if (const auto stored = ledger_.StoredInt(tag)) return *stored;
  return catalog_.StoredIntDefault(tag).value_or(0);
}

void LocalCashRewardService::Pump() {
  // A refused change leaves nothing to write later: the ledger finds out itself when the disk
  // takes writes again, so the player's notice can say so.
  ledger_.CheckSaving();
  // The queue is emptied before anything runs, because a callback may ask for something new: its
  // answer lands in pending_ for the next call instead of growing the vector being walked.
  auto answers = std::move(pending_);
  pending_.clear();
  for (auto& answer : answers) answer();
}

std::int64_t LocalCashRewardService::Now() const { return clock_->UnixSeconds(); }

// The first ten characters of the local date and time serve as the key of a reward day, so daily
// counts start over by the player's local clock, while records carry Unix seconds from Now.
std::string LocalCashRewardService::Today() const {
  return FormatDateTime(clock_->LocalNow()).substr(0, 10);
}

}  // namespace bs
