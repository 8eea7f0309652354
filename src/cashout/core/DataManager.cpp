/*
 * Holds the reward layer's data in memory: wallet balances, cash-out orders, withdrawal addresses
 * and the text of amounts. InitData takes the open state from the reward service and loads the
 * rest only when the layer is open. Balances and order definitions come from the service, progress
 * from the preferences and tuning from the ExtraDataManager table. Later changes go to the service
 * or the preferences first; then the cached copy is refreshed and a message tells the screens.
 * Reading a stored value through the helpers can also write, since they replace missing or invalid
 * entries with a default.
 */
#include "cashout/core/DataManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/ExtraDataNames.h"
#include "framework/GameContext.h"
#include "framework/LanguageManager.h"
#include "framework/MessageCenter.h"
#include "framework/Tool.h"
#include "game/BigNumAddition.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "platform/engine/Log.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs::cashout {

namespace {

// The wallets whose withdrawal address is kept per currency.
constexpr std::array<std::string_view, 3> kEmailCurrencies = {"PayPal", "Amazon", "BTC"};

template <class T>
T Config(std::string_view key) {
  // Without the table a tuning value is T{}, so 0 for the int settings read below.
  const ExtraDataManager* table = ExtraDataManager::Instance();
  return table ? table->GetValueByKey<T>(key) : T{};
}

// Display currency per language: the amount is shown in what a player of that language would
// call money. Languages not listed show dollars.
std::string_view LanguageMultiplier(LanguageType language) {
  // The factors are text because ProductString multiplies decimal strings; an empty one tells
  // ShowCashText to skip the multiplication.
  switch (language) {
    case LanguageType::PT:
    case LanguageType::Br:
      return "8";
    case LanguageType::JP:
      return "120";
    case LanguageType::Thai:
    case LanguageType::TW:
      return "30";
    case LanguageType::Ru:
      return "80";
    case LanguageType::My:
      return "5";
    case LanguageType::Vi:
      return "23000";
    case LanguageType::Tr:
      return "15";
    case LanguageType::Phi:
      return "55";
    case LanguageType::De:
    case LanguageType::Es:
    case LanguageType::Fr:
      return "0.9";
    case LanguageType::IDN:
      return "15000";
    case LanguageType::Kr:
      return "1200";
    case LanguageType::MX:
      return "20";
    default:
      return {};
  }
}

LanguageType CurrentLanguage() {
  // Without a running game there is no language table: texts are English.
  if (!GameContext::world()) return LanguageType::En;
  LanguageManager* languages = LanguageManager::Instance();
  return languages ? languages->LanguageType() : LanguageType::En;
}

// Fixed-point text with `decimals` decimals, "." as the point whatever the locale.
std::string FixedText(double value, int decimals) {
  // The largest double has 309 digits before the point; with the point and at most 17 decimals it
  // still fits in 400 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 17));
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

// The shortest fixed-point text that reads back as the same number.
std::string ShortestText(double value) {
  // The smallest doubles need the most room here, a little over 320 characters with their leading
  // zeros, which the buffer holds.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

// "12,345.12345678": group separators and exactly 8 decimals.
std::string GroupedEightDecimals(double value) {
  const std::string text = FixedText(value, 8);
  const std::size_t point = text.find('.');
  const std::string integer = text.substr(0, point);
  std::string grouped;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: in "12345" that is
    // before the 3, giving "12,345". The test for i > 0 keeps "123" from starting with a comma.
    if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
    grouped += integer[i];
  }
  return grouped + text.substr(point);
}

std::string VectorText(Vec3 v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return buffer;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// The functions handed out here capture this object, so the destructor has to take each of them
// back.
DataManager::DataManager() : CashOutBool(bs::DataManager::Instance().CashOutBool) {
  // The Amazon outlet sells the Amazon orders past those of the wallet screen.
  AmazonOutletInfo::amazonOrders = [this] { return GetCashOutItemInfosByCurrencyName(P2Name); };
  // The tapper game reads the wallets through its door: this store answers those calls.
  CashOutRoutes& routes = CashOutExternalManager::routes;
  routes.GetDayMissionTodayIndex = [this] { return dayMissionTodayIndex; };
  routes.GetCashAmount = [this](std::string_view currency) {
    return GetCashByCurrencyName(currency);
  };
  routes.ShowCashText = [this](double cash, int decimals, int type) {
    return ShowCashText(cash, decimals, type);
  };
}

DataManager::~DataManager() {
  CashOutBool = false;
  // These functions point at the object being destroyed; a call through one left behind would
  // reach a dead store.
  AmazonOutletInfo::amazonOrders = nullptr;
  CashOutRoutes& routes = CashOutExternalManager::routes;
  routes.GetDayMissionTodayIndex = nullptr;
  routes.GetCashAmount = nullptr;
  routes.ShowCashText = nullptr;
}

CashRewardService* DataManager::Service() const { return GetCashRewardService(); }

void DataManager::Warn(std::string_view line) const {
  Log::Warning(std::string(TAG) + " " + std::string(line));
}

LocalDateTime DataManager::LocalNow() const { return Tool::ConverIntDataTime(Tool::GetStamp()); }

int DataManager::ServiceItemCount(std::string_view currency) const {
  const CashRewardService* service = Service();
  // UpdateCashOutItemInfo relies on this count to tell the service's PayPal orders from the extra
  // one behind them, which has the first index past it.
  return service ? static_cast<int>(service->GetItemList(currency).size()) : 0;
}

// --- Stored values ---

int DataManager::StoredInt(std::string_view key) {
  // Only a 32-bit integer from 0 to kMaxStoredCount is returned as stored. A missing key is set to
  // 0 silently; a wrong type or an out-of-range value such as -3 is reported first and then set to
  // 0, so the warning does not repeat at the next read.
  PreferenceStore& prefs = Prefs();
  const std::optional<PrefValue> stored = prefs.Get(key);
  const auto* value = stored ? std::get_if<std::int32_t>(&*stored) : nullptr;
  if (value && *value >= 0 && *value <= kMaxStoredCount) return *value;
  if (stored)
    Warn(FormatIndexed("stored \"{0}\" = \"{1}\" is not a count from 0 to {2}; it starts again at 0",
                       {key, PrefValueDiagnostic(*stored), std::to_string(kMaxStoredCount)}));
  prefs.SetInt(key, 0);
  return 0;
}

std::int64_t DataManager::StoredStamp(std::string_view key) {
  // Accepts a time as decimal text, the form StoreStamp writes, or as a 32-bit integer, which is
  // returned without being converted in the store.
  PreferenceStore& prefs = Prefs();
  const std::optional<PrefValue> stored = prefs.Get(key);
  std::optional<std::int64_t> stamp;
  if (!stored) {
    stamp = 0;
  } else if (const auto* old = std::get_if<std::int32_t>(&*stored)) {
    stamp = *old;
  } else if (const auto* text = std::get_if<std::string>(&*stored);
             text && !text->empty() && text->size() <= 12 &&
             std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // At most 12 characters, all digits, get this far, so the conversion can neither throw nor
    // overflow 64 bits.
    stamp = std::stoll(*text);
  }
  if (stamp && *stamp >= 0 && *stamp <= kLastStamp) {
    if (!stored) StoreStamp(key, 0);
    return *stamp;
  }
  // A missing key has already returned as 0, so there is a stored value here to print.
  Warn(FormatIndexed("stored \"{0}\" = \"{1}\" is not a time from 1970 to 2999; it starts again at 0",
                     {key, PrefValueDiagnostic(*stored)}));
  StoreStamp(key, 0);
  return 0;
}

void DataManager::StoreStamp(std::string_view key, std::int64_t unixSeconds) {
  // Text can hold times past January 2038, where Unix seconds outgrow a 32-bit integer.
  Prefs().SetString(key, std::to_string(unixSeconds));
}

// Unlike StoredInt, this leaves a missing key unwritten and returns a stored integer without a
// range check, negative ones included. Only a value of another type goes to StoredInt, which
// reports it and resets it.
int DataManager::StoredIntOrZero(std::string_view key) {
  const std::optional<PrefValue> stored = Prefs().Get(key);
  if (!stored) return 0;
  if (const auto* value = std::get_if<std::int32_t>(&*stored)) return *value;
  return StoredInt(key);
}

std::string DataManager::StoredString(std::string_view key) {
  // An empty text is a valid value and returns without a warning; only a value of another type is
  // reported and replaced.
  PreferenceStore& prefs = Prefs();
  const std::optional<PrefValue> stored = prefs.Get(key);
  if (const auto* value = stored ? std::get_if<std::string>(&*stored) : nullptr) return *value;
  if (stored)
    Warn(FormatIndexed("stored \"{0}\" = \"{1}\" is not a text; it starts again empty",
                       {key, PrefValueDiagnostic(*stored)}));
  prefs.SetString(key, "");
  return {};
}

float DataManager::StoredFloat(std::string_view key) {
  // NaN, infinity and negative amounts are rejected along with other types, so callers can compare
  // the result with 0 directly.
  PreferenceStore& prefs = Prefs();
  const std::optional<PrefValue> stored = prefs.Get(key);
  if (const auto* value = stored ? std::get_if<float>(&*stored) : nullptr;
      value && std::isfinite(*value) && *value >= 0)
    return *value;
  if (stored)
    Warn(FormatIndexed("stored \"{0}\" = \"{1}\" is not an amount; it starts again at 0",
                       {key, PrefValueDiagnostic(*stored)}));
  prefs.SetFloat(key, 0);
  return 0;
}

// --- Start-up ---

void DataManager::InitData() {
  // A first start writes every default of the layer here: one commit rather than hundreds.
  PreferenceBatch defaults;
  // Only the Open status sets the flag that lets the loading below run. With no service the flag
  // keeps the value it had.
  if (const CashRewardService* service = Service()) {
    switch (service->GetStatus()) {
      case RewardServiceStatus::Uninitialised:
        CashOutBool = false;
        Log::Info(std::string(TAG) + "SDK 还没初始化");
        break;
      case RewardServiceStatus::Initialising:
        CashOutBool = false;
        Log::Info(std::string(TAG) + "SDK 正在初始化");
        break;
      case RewardServiceStatus::Open:
        CashOutBool = true;
        Log::Info(std::string(TAG) + "SDK 返现开启");
        break;
      case RewardServiceStatus::Closed:
      case RewardServiceStatus::Risk:
        CashOutBool = false;
        Log::Info(std::string(TAG) + "SDK 被风控了");
        break;
    }
  } else {
    Warn("no cash-reward service is installed; the reward layer stays closed");
  }

  if (CashOutBool) {
    // The first entry time is written once and kept on later starts. It must be there before
    // StoredStamp reads it, as that would store 0 for a missing key.
    if (!Prefs().HasKey(DataNames::Data_CashOutEnterFirstTime))
      StoreStamp(DataNames::Data_CashOutEnterFirstTime, Tool::GetStamp());
    enterFirstTime = StoredStamp(DataNames::Data_CashOutEnterFirstTime);
    timeLeftViewValidTime = Config<int>(ExtraDataNames::ExtraData_TimeLeft);
    // The clock comes before the orders, because CreateCashOutItemInfo compares the button stamps
    // with currentTimestamp to decide which buttons are ready.
    UpdateCurrentTimestamp();
    nowDateTime = LocalNow();
    InitAllCurrency();
    InitCashOutItemInfos();
    InitCashOutEmailInfos();
    UpdateCashOutSignInData(true);
    InitCountdownChestData();
    InitDayMissionInfo();
    InitCollectingDebrisInfo();
    // The diamond and prize screens read these; they are built with the rest so that every
    // screen of the layer has its data from the start.
    InitDiamondItemInfos();
    InitPrizesData();
  }

  // Sent whether the layer is open or closed, and after the loading, so that a listener finds the
  // data in place.
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_IsCahsOutBool);
}

void DataManager::SetWalletPos(std::string_view currencyName, Vec3 pos) {
  Log::Info(std::string(TAG) + "SetWalletPos currencyName:" + std::string(currencyName) +
            VectorText(pos));
  // A name that matches none of the five wallets is logged above and changes no position.
  if (currencyName == P1Name) {
    p1Pos = pos;
  } else if (currencyName == P2Name) {
    p2Pos = pos;
  } else if (currencyName == P3Name) {
    p3Pos = pos;
  } else if (currencyName == P4Name) {
    p4Pos = pos;
  } else if (currencyName == P5Name) {
    p5Pos = pos;
  }
}

void DataManager::UpdateIsPassCashOutNewbie() {
  // Only a stored 1 counts as passed; a first read stores 0 and gives false.
  isPassCashOutNewbie = StoredInt(DataNames::Data_PassCashOutNewbie) == 1;
}

void DataManager::UpdateCurrentTimestamp() {
  currentTimestamp = Tool::GetStamp();
}

// --- Wallets ---

void DataManager::InitAllCurrency() {
  const CashRewardService* service = Service();
  if (!service) return;
  for (const std::string& currency : service->GetCurrencyList())
    allCurrency[currency] = service->GetBalance(currency);
}

double DataManager::GetCashByCurrencyName(std::string_view currencyName) const {
  // A currency that is not cached reads as 0, so SubCash refuses a positive amount of it.
  const auto it = allCurrency.find(currencyName);
  return it == allCurrency.end() ? 0 : it->second;
}

void DataManager::UpdateCurrencyCash(std::string_view currencyName) {
  // The balance is read back from the service instead of being adjusted here, so the cache follows
  // what the service really booked. The message goes out even if the balance is the same as
  // before.
  if (const CashRewardService* service = Service())
    allCurrency[std::string(currencyName)] = service->GetBalance(currencyName);
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_CashChange,
                                 MessageEntity::Of(std::string(currencyName)));
}

void DataManager::CollectCash(const CollectDecision& result) {
  // The service books the reward first; refreshing before that would cache and announce the old
  // balance.
  if (CashRewardService* service = Service()) service->Collect(result);
  UpdateCurrencyCash(result.currency);
}

void DataManager::CollectCash(std::string_view currency, double value) {
  if (CashRewardService* service = Service())
    service->AddCash(CoinRuleType::Fixed, currency, value);
  UpdateCurrencyCash(currency);
}

bool DataManager::SubCash(std::string_view currency, double value) {
  // The check uses the cached balance: taking 5 from 3 fails without a service call or a message,
  // while taking exactly 3 goes on.
  if (value > GetCashByCurrencyName(currency)) return false;
  CashRewardService* service = Service();
  const bool taken = service && service->SubtractCash(currency, value);
  // Runs after a refusal by the service too, so the screens show its balance in both cases. The
  // result is true only if the service took the amount.
  UpdateCurrencyCash(currency);
  return taken;
}

CollectDecision DataManager::GetCanShowResultOfCollect(std::string_view currency,
                                                       std::string_view name) {
  CashRewardService* service = Service();
  CollectDecision decision;
  // Set first so that a decision made without a service still names its currency; with a service
  // the whole decision is replaced by its answer.
  decision.currency = currency;
  if (service) decision = service->GetCollectDecision(currency, name);
  const std::string tag(TAG);
  Log::Info(tag + "-----------------RecvieView Start---------------------");
  Log::Info(tag + " 金币类型:" + std::string(currency) + "奖励状态" + std::string(name));
  Log::Info(tag + " 返回金币类型:" + decision.currency);
  Log::Info(tag + " 数量:" + ShortestText(decision.value));
  Log::Info(tag + " 是否显示:" + BoolText(decision.canShow));
  Log::Info(tag + " reason:" + decision.reason);
  Log::Info(tag + " 领取状态:" + std::to_string(static_cast<int>(decision.pickCondition)));
  Log::Info(tag + "-----------------RecvieView End---------------------");
  return decision;
}

// --- Orders ---

void DataManager::InitCashOutItemInfos() {
  UpdateIsPassCashOutNewbie();
  const CashRewardService* service = Service();
  if (!service) return;
  for (const std::string& currency : service->GetCurrencyList()) {
    const int count = ServiceItemCount(currency);
    std::vector<CashOutItemInfo>& list = cashOutItemInfos[currency];
    list.clear();
    // The extra place is for the special order that is added behind the service's own PayPal
    // orders.
    list.reserve(static_cast<std::size_t>(count) + 1);
    for (int index = 0; index < count; ++index) {
      // The empty slot has to exist before the update, which turns down an index past the end of
      // the list.
      list.emplace_back();
      UpdateCashOutItemInfo(currency, index, true);
    }
    // PayPal gets one order more than the service lists: with four service orders at 0 to 3, the
    // special one sits at 4. UpdateCashOutItemInfo recognises it by that position, so nothing may
    // be added before it.
    if (currency == P1Name) {
      list.emplace_back();
      const int last = static_cast<int>(list.size()) - 1;
      UpdateCashOutItemInfo(currency, last, true);
      specialPayPalItemInfo = cashOutItemInfos[currency][static_cast<std::size_t>(last)];
    }
  }
}

RewardItem DataManager::GetRdmItemByIndex(std::string_view currencyName, int index) const {
  const CashRewardService* service = Service();
  return service ? service->GetItemByIndex(currencyName, index) : RewardItem{};
}

RewardItem DataManager::GetRandomRdmItem(std::string_view currencyName) const {
  const CashRewardService* service = Service();
  if (!service) return {};
  const std::vector<RewardItem> items = service->GetItemList(currencyName);
  // An empty list has to leave here, as the upper bound passed below would be -1.
  if (items.empty()) return {};
  return items[static_cast<std::size_t>(Tool::GetRandom(0, static_cast<int>(items.size()) - 1))];
}

void DataManager::UpdateSpecialPayPalItemInfo() {
  isEnterPayPalCashOutView = StoredInt(DataNames::Data_IsEnterPayPalCashOutView) == 1;
  firstCashOutPayPalAmount = StoredFloat(DataNames::Data_FirstCashOutPayPalAmount);
  // The special order counts only once the PayPal cash-out view has been entered and a first
  // amount above 0 is stored. Otherwise just the flag is cleared and the slot keeps its last
  // content.
  if (firstCashOutPayPalAmount > 0 && isEnterPayPalCashOutView) {
    isSpecialPayPalItem = true;
    UpdateCashOutItemInfo(P1Name, specialPayPalItemInfo.index, false);
  } else {
    isSpecialPayPalItem = false;
  }
}

// Rebuilds one order in place from the service and the preferences. During the first load isInit
// is true and no message is sent; later calls pass false so that the screens redraw the order.
void DataManager::UpdateCashOutItemInfo(std::string_view currencyName, int index, bool isInit) {
  const auto it = cashOutItemInfos.find(currencyName);
  if (it == cashOutItemInfos.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
    Warn(FormatIndexed("UpdateCashOutItemInfo: {0} has no order {1}",
                       {currencyName, std::to_string(index)}));
    return;
  }
  CashOutItemInfo& slot = it->second[static_cast<std::size_t>(index)];
  if (currencyName == P1Name && index >= ServiceItemCount(P1Name)) {
    isEnterPayPalCashOutView = StoredInt(DataNames::Data_IsEnterPayPalCashOutView) == 1;
    firstCashOutPayPalAmount = StoredFloat(DataNames::Data_FirstCashOutPayPalAmount);
    // The special order borrows the conditions of the first PayPal order but has its own name and
    // amount. The name must be replaced before CreateCashOutItemInfo runs, because the preference
    // keys are built from it and the two orders would otherwise share their progress.
    RewardItem special = GetRdmItemByIndex(P1Name, 0);
    special.name = SpecialItemName;
    special.value = firstCashOutPayPalAmount;
    isSpecialPayPalItem = isEnterPayPalCashOutView && firstCashOutPayPalAmount > 0;
    slot = CreateCashOutItemInfo(currencyName, special, index);
    specialPayPalItemInfo = slot;
  } else {
    slot = CreateCashOutItemInfo(currencyName, GetRdmItemByIndex(currencyName, index), index);
  }
  if (!isInit)
    MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                   MessageEntity::Of(std::string(currencyName), index));
}

int DataManager::ShowAdNumber(const RewardItem& item) {
  // An order without this condition needs one ad; if the condition appears more than once, the
  // last one counts. Its operator is not looked at, so "show_ad_number >= 10" gives 10.
  int target = 1;
  for (const RewardCondition& condition : item.conditions)
    if (condition.name == "show_ad_number") target = condition.value;
  return target;
}

CashOutItemInfo DataManager::CreateCashOutItemInfo(std::string_view currencyName,
                                                   const RewardItem& rdmItem, int index) {
  // Progress is stored under currency + item name + suffix, the same form OrderKey builds for
  // CashOutManager. An item "PayPal_50" has keys starting with "PayPalPayPal_50", and an item
  // renamed by the service would start again without progress.
  const std::string prefix = std::string(currencyName) + rdmItem.name;
  auto stored = [&](std::string_view suffix) { return StoredInt(prefix + std::string(suffix)); };
  // Read once, so that the second and third stage begin with the same time.
  const LocalDateTime now = LocalNow();
  CashOutItemInfo info;
  info.currencyName = currencyName;
  info.itemName = rdmItem.name;
  info.index = index;
  info.currentStage = stored(DataNames::Data_CashOutStageIndex);
  info.enterStageStamp = StoredStamp(prefix + std::string(DataNames::Data_CashOutStageEnterTime));
  info.taskStageVideosCount = stored(DataNames::Data_TaskStageVideosCount);
  info.amount = rdmItem.value;
  info.one_stageTarget = ShowAdNumber(rdmItem);
  info.one_stageValidTime = 86400;
  info.two_stageTarget = Config<int>(ExtraDataNames::ExtraData_CashOutItemTwo_stageTarget);
  info.two_stageValidTime = Config<int>(ExtraDataNames::ExtraData_CashOutItemTwo_stageValidTime);
  info.two_stageTime = now;
  info.speedUpTime = stored(DataNames::Data_CashOutItemSpeedUpTime);
  info.three_stageValidTime =
      Config<int>(ExtraDataNames::ExtraData_CashOutItemThree_stageValidTime);
  info.three_stageADAddSpeedUpTime =
      Config<int>(ExtraDataNames::ExtraData_CashOutItemThree_stageADAddSpeedUpTime);
  info.three_stageTime = now;
  info.three_stageButtonCD = Config<int>(ExtraDataNames::ExtraData_CashOutItemThree_stageButtonCD);
  info.three_stageButton_1_EnterStamp =
      StoredStamp(prefix + std::string(DataNames::Data_CashOutItemThree_stageButton_1_EnterStamp));
  // Readiness is fixed when the record is built, against the cached clock: with a stamp of 1000
  // and a cooldown of 60 it is false at 1059 and true at 1060. The record must be rebuilt after
  // the clock moves for the flag to change.
  info.three_stageButton_1_Standby =
      currentTimestamp - info.three_stageButton_1_EnterStamp >= info.three_stageButtonCD;
  info.three_stageButton_1_AddSpeedUpTime =
      Config<int>(ExtraDataNames::ExtraData_CashOutItemThree_stageButton_1_AddSpeedUpTime);
  info.three_stageButton_2_EnterStamp =
      StoredStamp(prefix + std::string(DataNames::Data_CashOutItemThree_stageButton_2_EnterStamp));
  info.three_stageButton_2_Standby =
      currentTimestamp - info.three_stageButton_2_EnterStamp >= info.three_stageButtonCD;
  info.three_stageButton_2_VideoCurrentCount =
      stored(DataNames::Data_CashOutItemThree_stageButton_2_VideoCurrentCount);
  info.three_stageButton_2_VideoTotalCount = 3;
  info.three_stageButton_2_AddSpeedUpTime =
      Config<int>(ExtraDataNames::ExtraData_CashOutItemThree_stageButton_2_AddSpeedUpTime);
  return info;
}

const std::vector<CashOutItemInfo>& DataManager::GetCashOutItemInfosByCurrencyName(
    std::string_view currencyName) const {
  // Static, so that the reference returned for an unknown currency stays valid. For a known one it
  // refers to the live list, which InitCashOutItemInfos clears and refills, so callers should not
  // hold on to its elements across a reload.
  static const std::vector<CashOutItemInfo> kNone;
  const auto it = cashOutItemInfos.find(currencyName);
  return it == cashOutItemInfos.end() ? kNone : it->second;
}

CashOutItemInfo DataManager::GetCashOutItemInfoByCurrencyNameIndex(std::string_view currencyName,
                                                                   int index) const {
  const std::vector<CashOutItemInfo>& list = GetCashOutItemInfosByCurrencyName(currencyName);
  // An index outside the list gives a default record, whose names are not those of a real order; a
  // valid one gives a copy that later updates do not touch.
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(index)];
}

// --- Withdrawal addresses ---

void DataManager::InitCashOutEmailInfos() {
  for (std::string_view currency : kEmailCurrencies) {
    // Puts an entry with an empty address in place, which the next call replaces with the stored
    // one.
    cashOutEmailInfos[std::string(currency)] = CashOutEmailInfo{std::string(currency), ""};
    UpdateCashOutEmailInfo(currency, true);
  }
}

void DataManager::UpdateCashOutEmailInfo(std::string_view currencyName, bool /*isInit*/) {
  // The address comes from the preferences, so a new one has to be stored before this is called.
  const std::string email =
      StoredString(std::string(currencyName) + std::string(DataNames::Data_CashOutEmail));
  cashOutEmailInfos[std::string(currencyName)] = CashOutEmailInfo{std::string(currencyName), email};
}

CashOutEmailInfo DataManager::GetCashOutEmailInfoByCurrencyName(
    std::string_view currencyName) const {
  // A currency without an entry still gets a record with its name and an empty address.
  const auto it = cashOutEmailInfos.find(currencyName);
  return it == cashOutEmailInfos.end() ? CashOutEmailInfo{std::string(currencyName), ""}
                                       : it->second;
}

// --- Display of amounts ---

std::string DataManager::ShowCashText(double cash, int decimals, int type) {
  // Written as a negation so that NaN is caught together with 0 and negative amounts; _cash keeps
  // its last text in that case.
  if (!(cash > 0)) return "0";
  // Type 1 shows money: the amount is cut to the wanted decimals first and then multiplied for the
  // player's language. The full text stays in _cash, and only the returned text is shortened.
  if (type == 1) {
    std::string text = FixedText(cash, decimals);
    if (const std::string_view multiplier = LanguageMultiplier(CurrentLanguage());
        !multiplier.empty())
      text = ProductString(text, multiplier);
    _cash = text;
    return NumFormat(text);
  }
  if (type == 2) {
    const std::string text = ShortestText(cash);
    // Up to five integer digits are shown in full: 12345.5 gives "12,345.50000000". From six
    // digits on the text is shortened instead, so 123456.5 gives "123" and the first suffix.
    if (text.substr(0, text.find('.')).size() < 6) {
      _cash = GroupedEightDecimals(cash);
      return _cash;
    }
    _cash = text;
    return NumFormat(text);
  }
  // Other types format the text left by the last type 1 or 2 call again; the amount passed in
  // matters only for the check against 0 above.
  return NumFormat(_cash);
}

// Shortens a number of six or more integer digits to its first three digits and a suffix. The rest
// is cut off, not rounded: 1234567 gives "1.23" and 12345678 gives "12.3", both with symbol[1].
std::string DataManager::NumFormat(std::string_view _num) const {
  const std::string_view integer = _num.substr(0, _num.find('.'));
  const std::size_t length = integer.size();
  if (length < 6) return std::string(_num);
  // A longer integer part than the suffixes cover is shown in full.
  const std::size_t suffix = length % 3 == 0 ? length / 3 - 2 : length / 3 - 1;
  // Six digits give index 0, seven to nine give 1 and ten to twelve give 2.
  if (suffix >= symbol.size()) return std::string(_num);
  int leading = 0;
  for (char c : integer.substr(0, 3)) {
    // Text that is already grouped comes back unchanged: the integer part of "12,345.50000000" is
    // six characters long, and its comma is among the first three.
    if (c < '0' || c > '9') return std::string(_num);
    leading = leading * 10 + (c - '0');
  }
  std::string text;
  switch (length % 3) {
    case 0:
      text = std::to_string(leading);
      break;
    case 1: {
      // "#.##" of leading / 100: trailing zeros of the fraction are dropped.
      text = std::to_string(leading / 100);
      // Leading digits 123 give "1.23", 105 gives "1.05", 120 gives "1.2" and 100 gives "1".
      const int fraction = leading % 100;
      if (fraction % 10 != 0) {
        text += '.' + std::to_string(fraction / 10) + std::to_string(fraction % 10);
      } else if (fraction != 0) {
        text += '.' + std::to_string(fraction / 10);
      }
      break;
    }
    default:
      // "#.#" of leading / 10.
      text = std::to_string(leading / 10);
      // Leading digits 123 give "12.3", while 120 gives "12" without a point.
      if (leading % 10 != 0) text += '.' + std::to_string(leading % 10);
      break;
  }
  return text + std::string(symbol[suffix]);
}

std::string DataManager::ProductString(std::string_view num1, std::string_view num2) {
  return BigNumAddition::ProductString(num1, num2);
}

std::string DataManager::Mut(std::string_view str1, std::string_view str2) {
  return BigNumAddition::Mut(str1, str2);
}

}  // namespace bs::cashout
