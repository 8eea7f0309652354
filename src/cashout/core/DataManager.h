#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/core/CollectingDebrisItemInfo.h"
#include "cashout/core/DayMissionItemInfo.h"
#include "cashout/core/DiamondItemInfo.h"
#include "framework/SingletonNormal.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"
#include "platform/reward/RewardRecords.h"

namespace bs {
class CashRewardService;
}

namespace bs::cashout {

// The reward layer's data store: whether the cash-reward service is open, the wallet balances
// (cached from the service), the withdrawal orders of every currency, the stored withdrawal
// addresses, and the progress of the features around the wallets (sign-in, online time, diamond
// groups, prizes, countdown chest, puzzle collection, day missions). Every change is stored at
// once and announced on the message bus; the records are snapshots rebuilt from the store.
//
// It lives in this namespace because bs::DataManager is the tapper game's view of the one flag it
// needs, `CashOutBool`; this store sets that same flag, so the game and the layer never disagree.
//
// Stored values are outside data: a value of the wrong type, a day text that cannot be read, an
// amount that is not a number each fall back to the key's default for that key alone, with one
// diagnostic line.
//
// Days are calendar days of "today": the local date moved by the test offset `intervalDays`.
// A clock set back before a stored first day counts as day 0 of it (nothing is indexed outside
// the day tables, nothing stored is changed), until the clock passes that day again.
class DataManager : public SingletonNormal<DataManager> {
 public:
  static constexpr std::string_view P1Name = "PayPal";
  static constexpr std::string_view P2Name = "Amazon";
  static constexpr std::string_view P3Name = "Diamond";
  static constexpr std::string_view P4Name = "iPhone12";
  static constexpr std::string_view P5Name = "BTC";
  static constexpr std::string_view SpecialItemName = "Special";
  static constexpr std::string_view TAG = "<Brimtel>  DataManager";
  // The largest count the game keeps under a key; a stored count beyond it is a bad value.
  static constexpr int kMaxStoredCount = 1'000'000'000;
  // The last Unix second a stored time stamp may hold (2999-12-31 23:59:59 UTC).
  static constexpr std::int64_t kLastStamp = 32'503'679'999;
  // Stores Unix seconds as decimal text: 64 bits, readable by StoredStamp.
  static void StoreStamp(std::string_view key, std::int64_t unixSeconds);
  // Suffixes of NumFormat, for 6 to 36 integer digits.
  static constexpr std::array<std::string_view, 11> symbol = {"K",  "M",  "B",  "T",  "aa", "ab",
                                                              "ac", "ad", "ae", "af", "ag"};

  // True while the cash-reward service reports open: the game's flag itself.
  bool& CashOutBool;

  // A store that is gone leaves the layer closed.
  ~DataManager();

  // --- Wallets and orders ---

  // Start-up of all reward data, once the service has opened; always ends with
  // "DataMessage_IsCahsOutBool".
  void InitData();
  void SetWalletPos(std::string_view currencyName, Vec3 pos);
  void UpdateIsPassCashOutNewbie();
  void UpdateCurrentTimestamp();
  void InitAllCurrency();
  double GetCashByCurrencyName(std::string_view currencyName) const;
  void UpdateCurrencyCash(std::string_view currencyName);
  void CollectCash(const CollectDecision& result);
  void CollectCash(std::string_view currency, double value);
  // False, with nothing changed, when the amount exceeds the cached balance or the service
  // refuses it.
  bool SubCash(std::string_view currency, double value);
  CollectDecision GetCanShowResultOfCollect(std::string_view currency, std::string_view name);
  void InitCashOutItemInfos();
  RewardItem GetRdmItemByIndex(std::string_view currencyName, int index) const;
  RewardItem GetRandomRdmItem(std::string_view currencyName) const;
  void UpdateSpecialPayPalItemInfo();
  void UpdateCashOutItemInfo(std::string_view currencyName, int index, bool isInit);
  CashOutItemInfo CreateCashOutItemInfo(std::string_view currencyName, const RewardItem& rdmItem,
                                        int index);
  // Empty for a currency without orders.
  const std::vector<CashOutItemInfo>& GetCashOutItemInfosByCurrencyName(
      std::string_view currencyName) const;
  // A blank record for an index outside the list.
  CashOutItemInfo GetCashOutItemInfoByCurrencyNameIndex(std::string_view currencyName,
                                                        int index) const;
  void InitCashOutEmailInfos();
  void UpdateCashOutEmailInfo(std::string_view currencyName, bool isInit);
  CashOutEmailInfo GetCashOutEmailInfoByCurrencyName(std::string_view currencyName) const;
  void SwitchIsSkipAd() { isSkipAd = !isSkipAd; }

  // Display text of a wallet amount. Type 1: `decimals` fixed decimals, converted into the
  // current language's display currency, shortened by NumFormat. Type 2 (bitcoin): 8 grouped
  // decimals below 100000, else shortened. Any other type: the previous text again.
  std::string ShowCashText(double cash, int decimals, int type);
  // Integer parts of 6 digits and more become three leading digits and a suffix ("123K",
  // "1.23M", "12.3M"); shorter texts come back unchanged, fraction included.
  std::string NumFormat(std::string_view _num) const;
  static std::string ProductString(std::string_view num1, std::string_view num2);
  static std::string Mut(std::string_view str1, std::string_view str2);

  std::int64_t CurrentTimestamp() const { return currentTimestamp; }
  std::int64_t EnterFirstTime() const { return enterFirstTime; }
  int TimeLeftViewValidTime() const { return timeLeftViewValidTime; }
  Vec3 P1Pos() const { return p1Pos; }
  Vec3 P2Pos() const { return p2Pos; }
  Vec3 P3Pos() const { return p3Pos; }
  Vec3 P4Pos() const { return p4Pos; }
  Vec3 P5Pos() const { return p5Pos; }
  bool IsPassCashOutNewbie() const { return isPassCashOutNewbie; }
  bool IsEnterPayPalCashOutView() const { return isEnterPayPalCashOutView; }
  double FirstCashOutPayPalAmount() const { return firstCashOutPayPalAmount; }
  bool IsSpecialPayPalItem() const { return isSpecialPayPalItem; }
  const CashOutItemInfo& SpecialPayPalItemInfo() const { return specialPayPalItemInfo; }
  bool IsSkipAd() const { return isSkipAd; }

  // --- Feature progress ---

  void UpdateCashOutSignInData(bool isInit);
  void UpdateCashOutOnlineData();
  void InitDiamondItemInfos();
  void UpdateDiamondItemInfo(int index, int whichGroup, int groupIndex, bool isInit);
  void UpdateIsPassDiamondNewbie();
  void InitPrizesData();
  void UpdateEmailInfos();
  // One answer per field of the address form, in form order; the third (the e-mail) is also
  // stored as the prize orders' e-mail.
  void SaveEmailInfos(const std::vector<std::string>& list);
  void UpdatePrizeFreeSpin();
  void InitCountdownChestData();
  void UpdateCountdownChestIndex();
  void InitCollectingDebrisInfo();
  CollectingDebrisItemInfo CreateCollectingDebrisItemInfo(int g, int n);
  void UpdateCollectingDebrisItemInfo(int g, int n);
  void InitDayMissionInfo();
  DayMissionItemInfo CreateDayMissionItemInfo(int d, int i);
  int FindDayMissionItemInheritValue(int d, int i);
  void UpdateDayMissionItemInfo(int i);
  bool CheckDayMissionIsCanWithdraw();
  void DayMissionIsWithdrawSuccess();
  void AddIntervalDays() { ++intervalDays; }
  // The day-change check of every frame.
  void UpdateNowDateTime();

  // Today: the local date-time moved by the test day offset.
  LocalDateTime NowDateTime() const;
  int SignInCount() const { return signInCount; }
  int DaysPast() const { return daysPast; }
  bool IsCanClaimSignIn() const { return isCanClaimSignIn; }
  const std::vector<int>& CashOutOnlineTime() const { return cashOutOnlineTime; }
  int SignInOnlineTimeHasPassed() const { return signInOnlineTimeHasPassed; }
  int OnlineSuccessCount() const { return onlineSuccessCount; }
  int HadGetOnlineAwardCount() const { return hadGetOnlineAwardCount; }
  bool IsCanClaimOnline() const { return isCanClaimOnline; }
  const std::vector<std::vector<DiamondItemInfo>>& DiamondItemGroups() const {
    return diamondItemGroups;
  }
  const std::vector<std::string>& DiamondItemTextColors() const { return diamondItemTextColors; }
  bool IsPassDiamondNewbie() const { return isPassDiamondNewbie; }
  const std::vector<SpritePtr>& PrizesImgs() const { return prizesImgs; }
  const std::vector<std::string>& PrizesNames() const { return prizesNames; }
  const std::vector<std::string>& EmailInfos() const { return emailInfos; }
  const std::vector<SpritePtr>& PrizesBubbleImgs() const { return prizesBubbleImgs; }
  const std::vector<std::string>& PrizeSpinNames() const { return prizeSpinNames; }
  bool IsPrizeFreeSpin() const { return isPrizeFreeSpin; }
  bool IsInitCountdownChestData() const { return isInitCountdownChestData; }
  int CountdownChestValidTime() const { return countdownChestValidTime; }
  int CountdownChestCDTime() const { return countdownChestCDTime; }
  const std::vector<std::string>& CountdownChestAwards() const { return countdownChestAwards; }
  const std::vector<std::string>& CountdownChestAwardsEvent() const {
    return countdownChestAwardsEvent;
  }
  const std::string& CountdownChestFreeAward() const { return countdownChestFreeAward; }
  const std::string& CountdownChestFreeAwardEvent() const { return countdownChestFreeAwardEvent; }
  int CountdownChestIndex() const { return countdownChestIndex; }
  float CountdownChestValidRemainingTime() const { return countdownChestValidRemainingTime; }
  void CountdownChestValidRemainingTime(float value) { countdownChestValidRemainingTime = value; }
  float CountdownChestCDRemainingTime() const { return countdownChestCDRemainingTime; }
  void CountdownChestCDRemainingTime(float value) { countdownChestCDRemainingTime = value; }
  bool IsFreeCountdownChest() const { return isFreeCountdownChest; }
  bool CountdownChestIsAdBeforeReceive() const { return countdownChestIsAdBeforeReceive; }
  int CollectingDebrisGroupCount() const { return collectingDebrisGroupCount; }
  const std::vector<int>& CollectingDebrisGroupItemCount() const {
    return collectingDebrisGroupItemCount;
  }
  const std::vector<std::vector<CollectingDebrisItemInfo>>& CollectingDebrisGroups() const {
    return collectingDebrisGroups;
  }
  int DayMissionTodayIndex() const { return dayMissionTodayIndex; }
  const std::vector<DayMissionItemInfo>& DayMissionItemInfos() const { return dayMissionItemInfos; }
  bool IsDayMission() const { return isDayMission; }

  // Stored values read at the border; each creates the key with its default when absent, and a
  // bad value is reported once and replaced by the default.
  // A count or a flag: a whole number from 0 to kMaxStoredCount; anything else starts again at 0.
  int StoredInt(std::string_view key);
  // Unix seconds of the calendar (1970 to 2999), in an int as older saves wrote them or as text;
  // anything else starts again at 0.
  std::int64_t StoredStamp(std::string_view key);

 private:
  friend class SingletonNormal<DataManager>;
  DataManager();

  // --- Stored values ---
  // Each creates the key with its default when absent; a value of another type is reported once
  // and replaced by the default.
  std::string StoredString(std::string_view key);
  float StoredFloat(std::string_view key);
  // The stored int, 0 when absent (the key is not created).
  int StoredIntOrZero(std::string_view key);
  // The stored day; a text in another form is read and rewritten in the fixed form, one that
  // cannot be read is reported and the key is treated as absent (nothing).
  std::optional<LocalDateTime> StoredDay(std::string_view key);
  void StoreDay(std::string_view key, const LocalDateTime& day);
  // Days from a stored day to today; a day in the future counts as 0.
  int DaysSince(const LocalDateTime& day, std::string_view what) const;
  void Warn(std::string_view line) const;
  CashRewardService* Service() const;
  int ServiceItemCount(std::string_view currency) const;
  LocalDateTime LocalNow() const;

  static std::string MissionCountKey(int d, int i);
  static int ShowAdNumber(const RewardItem& item);

  // Wallets and orders.
  std::int64_t currentTimestamp = 0;
  std::int64_t enterFirstTime = 0;
  int timeLeftViewValidTime = 0;
  Vec3 p1Pos{-350, 700, 0};
  Vec3 p2Pos{0, 700, 0};
  Vec3 p3Pos{372, 700, 0};
  Vec3 p4Pos{372, 900, 0};
  Vec3 p5Pos{-350, 900, 0};
  bool isPassCashOutNewbie = false;
  std::map<std::string, CashOutEmailInfo, std::less<>> cashOutEmailInfos;
  std::map<std::string, double, std::less<>> allCurrency;
  bool isEnterPayPalCashOutView = false;
  double firstCashOutPayPalAmount = 0;
  bool isSpecialPayPalItem = false;
  CashOutItemInfo specialPayPalItemInfo;
  std::map<std::string, std::vector<CashOutItemInfo>, std::less<>> cashOutItemInfos;
  bool isSkipAd = false;
  int intervalDays = 0;
  std::optional<LocalDateTime> nowDateTime;
  std::string _cash;

  // Feature progress.
  int signInCount = 0;
  int daysPast = 0;
  bool isCanClaimSignIn = false;
  std::vector<int> cashOutOnlineTime{10, 20, 30, 40};
  int signInOnlineTimeHasPassed = 0;
  int onlineSuccessCount = 0;
  int hadGetOnlineAwardCount = 0;
  bool isCanClaimOnline = false;
  std::vector<int> diamondCountOfGroups{2, 2, 2, 2, 2, 2};
  std::vector<std::vector<DiamondItemInfo>> diamondItemGroups;
  std::vector<std::string> diamondItemTextColors{"Black", "White", "Black",
                                                 "White", "White", "Black"};
  bool isPassDiamondNewbie = false;
  std::vector<SpritePtr> prizesImgs;
  std::vector<std::string> prizesNames;
  std::vector<std::string> emailInfoNames{"Name",          "Phone Number",  "Email Address",
                                          "Address Line1", "Address Line2", "City",
                                          "State",         "Country Code",  "Post Code"};
  std::vector<std::string> emailInfos;
  std::vector<SpritePtr> prizesBubbleImgs;
  // The wheel's segments until the tuning table's list is read: the same generic devices.
  std::vector<std::string> prizeSpinNames{"Stack Phone X", "Stack Tab 11",  "PayPal",
                                          "Stack Buds",    "Stack Book 14", "Stack Phone S",
                                          "Amazon",        "Stack Play 5"};
  bool isPrizeFreeSpin = false;
  bool isInitCountdownChestData = false;
  int countdownChestValidTime = 0;
  int countdownChestCDTime = 0;
  std::vector<std::string> countdownChestAwards;
  std::vector<std::string> countdownChestAwardsEvent;
  std::string countdownChestFreeAward;
  std::string countdownChestFreeAwardEvent;
  int countdownChestIndex = 0;
  float countdownChestValidRemainingTime = 0;
  float countdownChestCDRemainingTime = 0;
  bool isFreeCountdownChest = false;
  bool countdownChestIsAdBeforeReceive = false;
  int collectingDebrisGroupCount = 0;
  std::vector<int> collectingDebrisGroupItemCount;
  std::vector<std::vector<CollectingDebrisItemInfo>> collectingDebrisGroups;
  int dayMissionTodayIndex = 0;
  std::vector<DayMissionItemInfo> dayMissionItemInfos;
  bool isDayMission = false;
};

}  // namespace bs::cashout
