// The feature half of DataManager: sign-in, online time, diamond groups, prizes, countdown
// chest, puzzle collection and day missions.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/DayText.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/ExtraDataNames.h"
#include "framework/LanguageMgr.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs::cashout {

namespace {

// Day missions run on days 0, 1 and 2.
constexpr int kDayMissionDays = 3;
// The prize e-mail: the third field of the address form, also kept as the prize orders' e-mail.
constexpr std::size_t kPrizeEmailField = 2;

template <class T>
T Config(std::string_view key) {
  // Without a table instance, or with a key the caller's list or position does not reach, the
  // feature code works with T{}: 0, false, an empty text or an empty list.
  const ExtraDataManager* table = ExtraDataManager::Instance();
  return table ? table->GetValueByKey<T>(key) : T{};
}

template <class T>
std::vector<T> ConfigList(std::string_view key) {
  // A list that holds no value becomes an empty vector, so callers cannot tell an absent row from
  // an empty one; those with built-in defaults test empty() before replacing them.
  return Config<ExtraDataManager::List<T>>(key).value_or(std::vector<T>{});
}

template <class T>
T Entry(const std::vector<T>& list, int index) {
  // Rows of the tuning table may be shorter than their neighbours, so a position outside the list
  // yields T{}: position 5 of a three-entry int list gives 0 instead of reading past the end.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : T{};
}

std::string Keyed(std::string_view key, int number) {
  // The number follows the key with no separator, so a key "Row" and number 2 give "Row2".
  return std::string(key) + std::to_string(number);
}

// Every picture of a sprite folder, in name order.
std::vector<SpritePtr> FolderSprites(std::string_view folder) {
  std::vector<SpritePtr> sprites;
  const std::string base = "Sprites/" + std::string(folder) + "/";
  // Only the parent folder of the "probe" path is used, to turn the sprite folder's resource name
  // into a directory that can be listed.
  const std::optional<std::filesystem::path> probe = Resources::FileFor(base + "probe", ".png");
  if (!probe) return sprites;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code passed in, a folder that cannot be opened yields an empty range rather
  // than an exception, and the result is an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(probe->parent_path(), ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".png")
      files.push_back(entry.path());
  // A directory is listed in no particular order. Callers use positions in this list, so sorting
  // keeps them stable. The comparison is by text: "10.png" comes before "2.png".
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    sprites.push_back(Resources::LoadSprite(base + file.stem().string()));
  return sprites;
}

}  // namespace

// --- Days ---

LocalDateTime DataManager::NowDateTime() const {
  // Until UpdateNowDateTime has run, the clock is read directly. The offset is added on reading
  // and not kept in nowDateTime, so AddIntervalDays moves today at once and repeated refreshes
  // cannot add it twice.
  return DayText::AddDays(nowDateTime.value_or(LocalNow()), intervalDays);
}

std::optional<LocalDateTime> DataManager::StoredDay(std::string_view key) {
  PreferenceStore& prefs = Prefs();
  const std::optional<PrefValue> stored = prefs.Get(key);
  if (!stored) return std::nullopt;
  // A value of another type gives a null pointer here and takes the same path as a text that does
  // not parse. Once `day` holds a value, `text` is therefore known to be non-null, which the
  // dereference further down relies on.
  const std::string* text = std::get_if<std::string>(&*stored);
  const std::optional<LocalDateTime> day = text ? DayText::Parse(*text) : std::nullopt;
  if (!day) {
    Warn(FormatIndexed("stored \"{0}\" = \"{1}\" is not a day; it starts again from today",
                       {key, PrefValueDiagnostic(*stored)}));
    // Deleting the key makes the next read see it as absent, so the bad value is reported once.
    // Choosing the replacement is left to the caller: today for sign-in and day missions,
    // yesterday for the free spin.
    prefs.DeleteKey(key);
    return std::nullopt;
  }
  // A day an older build wrote in the device's own form is kept, in the form that survives a
  // change of language.
  if (!DayText::IsFixedForm(*text)) StoreDay(key, *day);
  return day;
}

void DataManager::StoreDay(std::string_view key, const LocalDateTime& day) {
  Prefs().SetString(key, DayText::Format(day));
}

int DataManager::DaysSince(const LocalDateTime& day, std::string_view what) const {
  // Both ends count in calendar days and today includes the test offset: a day stored on the 10th,
  // read on the 12th with intervalDays at 1, gives 3.
  const int days = DayText::DaysBetween(day, NowDateTime());
  if (days >= 0) return days;
  Warn(FormatIndexed("{0}: today ({1}) is before the stored day {2}; it counts as that day",
                     {what, DayText::Format(NowDateTime()), DayText::Format(day)}));
  return 0;
}

void DataManager::UpdateNowDateTime() {
  const LocalDateTime now = LocalNow();
  const bool dayPassed = nowDateTime && CivilSeconds(now) - CivilSeconds(*nowDateTime) >= 86400;
  // Taken before the refresh, so the refresh counts days from the date it is now.
  nowDateTime = now;
  if (dayPassed) {
    // Passing false makes the sign-in refresh announce itself; InitDayMissionInfo then rebuilds
    // the mission list for the new day index.
    UpdateCashOutSignInData(false);
    InitDayMissionInfo();
  }
}

// --- Sign-in and online time ---

void DataManager::UpdateCashOutSignInData(bool isInit) {
  // Runs at most twice: a reset stores today and a count of 0, so the second pass finds daysPast 0
  // and signInCount 0, which is claimable and meets neither reset condition.
  for (;;) {
    std::optional<LocalDateTime> first = StoredDay(DataNames::Data_SignInFirstTimeDate);
    if (!first) {
      first = NowDateTime();
      StoreDay(DataNames::Data_SignInFirstTimeDate, *first);
    }
    signInCount = StoredInt(DataNames::Data_SignInCount);
    daysPast = DaysSince(*first, "sign-in");
    // The count equals the days past only while today's reward is open. With 2 days past, a count
    // of 2 can claim and a count of 3 has already claimed today; with 3 days past, a count of 2
    // means a missed day. A count of 7 on day 6 stays as it is until day 7 starts a new cycle.
    isCanClaimSignIn = daysPast == signInCount;
    // A missed day, or a day after the whole cycle was claimed: a new cycle starts today.
    if (signInCount < daysPast || (signInCount > 6 && daysPast > 6)) {
      StoreDay(DataNames::Data_SignInFirstTimeDate, NowDateTime());
      Prefs().SetInt(DataNames::Data_SignInCount, 0);
      continue;
    }
    break;
  }
  if (!isInit) MessageCenter::DispatchMessage(DataMessageNames::DataMessage_ClaimCashOutSignIn);
}

void DataManager::UpdateCashOutOnlineData() {
  // The thresholds start with four entries and are replaced only by a non-empty list, so they are
  // never empty. That ends the loop: after a reset the claimed count is 0, which is below the
  // size, and the second pass returns.
  for (;;) {
    // Without a row of thresholds the ones in use stay.
    if (std::vector<int> times = ConfigList<int>(ExtraDataNames::ExtraData_CashOutOnlineTime);
        !times.empty())
      cashOutOnlineTime = std::move(times);
    signInOnlineTimeHasPassed = StoredInt(DataNames::Data_SignInOnlineTimeHasPassed);
    hadGetOnlineAwardCount = StoredInt(DataNames::Data_HadGetOnlineAwardCount);
    if (hadGetOnlineAwardCount >= static_cast<int>(cashOutOnlineTime.size())) {
      // Every reward of the cycle was claimed: it starts over.
      Prefs().SetInt(DataNames::Data_SignInOnlineTimeHasPassed, 0);
      Prefs().SetInt(DataNames::Data_HadGetOnlineAwardCount, 0);
      // A finished cycle sends this message twice: here, before the members are read again from
      // the reset store, and once more after the recount.
      MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateCashOutOnlineData);
      continue;
    }
    onlineSuccessCount = 0;
    // Stopping at the first threshold not reached requires the list to be in ascending order. With
    // 10, 20, 30, 40 and 25 passed, onlineSuccessCount is 2; one claimed reward leaves another to
    // claim, two leave none.
    for (int threshold : cashOutOnlineTime) {
      if (threshold > signInOnlineTimeHasPassed) break;
      ++onlineSuccessCount;
    }
    isCanClaimOnline = hadGetOnlineAwardCount < onlineSuccessCount;
    MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateCashOutOnlineData);
    return;
  }
}

// --- Diamonds ---

void DataManager::UpdateIsPassDiamondNewbie() {
  isPassDiamondNewbie = StoredInt(DataNames::Data_PassDiamondNewbie) == 1;
}

void DataManager::InitDiamondItemInfos() {
  UpdateIsPassDiamondNewbie();
  if (std::vector<int> counts = ConfigList<int>(ExtraDataNames::ExtraData_DiamondCountOfGroups);
      !counts.empty())
    diamondCountOfGroups = std::move(counts);
  if (std::vector<std::string> colors =
          ConfigList<std::string>(ExtraDataNames::ExtraData_DiamondItemTextColors);
      !colors.empty())
    diamondItemTextColors = std::move(colors);
  diamondItemGroups.clear();
  const int available = ServiceItemCount(P3Name);
  // Runs on across the groups, because the service lists its diamond orders flat: with groups of
  // two, group 1 position 0 is order 2.
  int index = 0;
  for (int g = 0; g < static_cast<int>(diamondCountOfGroups.size()); ++g) {
    diamondItemGroups.emplace_back();
    for (int p = 0; p < diamondCountOfGroups[static_cast<std::size_t>(g)]; ++p, ++index) {
      // Building stops at the first order the service does not have, so diamondItemGroups can be
      // shorter than diamondCountOfGroups. With five orders and six groups of two, groups 0 and 1
      // are full, group 2 holds one and the rest are not created. Take sizes from
      // diamondItemGroups itself.
      if (index >= available) {
        Warn(FormatIndexed("the groups ask for diamond order {0}, the service lists {1}",
                           {std::to_string(index), std::to_string(available)}));
        return;
      }
      // The blank slot has to exist first: UpdateDiamondItemInfo checks the position against the
      // group's size and then overwrites the slot.
      diamondItemGroups.back().emplace_back();
      UpdateDiamondItemInfo(index, g, p, true);
    }
  }
}

void DataManager::UpdateDiamondItemInfo(int index, int whichGroup, int groupIndex, bool isInit) {
  // Only the group and position are checked here. `index` is the flat order number and must belong
  // to the same slot, since it selects both the service item and the award amount.
  if (whichGroup < 0 || whichGroup >= static_cast<int>(diamondItemGroups.size()) ||
      groupIndex < 0 ||
      groupIndex >=
          static_cast<int>(diamondItemGroups[static_cast<std::size_t>(whichGroup)].size())) {
    Warn(FormatIndexed("UpdateDiamondItemInfo: there is no diamond order {0}/{1}",
                       {std::to_string(whichGroup), std::to_string(groupIndex)}));
    return;
  }
  const RewardItem item = GetRdmItemByIndex(P3Name, index);
  // Progress is stored under the currency and item name, not the position, so it follows an item
  // that moves within the service's list.
  const std::string prefix = std::string(P3Name) + item.name;
  DiamondItemInfo info;
  info.currencyName = P3Name;
  info.itemName = item.name;
  info.index = index;
  info.currentStage = StoredInt(prefix + std::string(DataNames::Data_CashOutStageIndex));
  info.enterStageStamp = StoredStamp(prefix + std::string(DataNames::Data_CashOutStageEnterTime));
  info.taskStageVideosCount = StoredInt(prefix + std::string(DataNames::Data_TaskStageVideosCount));
  info.amount = item.value;
  info.awardAmount =
      Entry(ConfigList<double>(ExtraDataNames::ExtraData_DiamondItemInfoAwardAmount), index);
  info.one_stageTarget = ShowAdNumber(item);
  info.one_stageValidTime =
      Config<int>(ExtraDataNames::ExtraData_DiamondItemInfoOne_stageValidTime);
  info.whichGroup = whichGroup;
  info.groupIndex = groupIndex;
  diamondItemGroups[static_cast<std::size_t>(whichGroup)][static_cast<std::size_t>(groupIndex)] =
      info;
  if (!isInit)
    MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateCashOutItemInfo,
                                   MessageEntity::Of(std::string(P3Name), whichGroup, groupIndex));
}

// --- Prizes ---

void DataManager::InitPrizesData() {
  // prizesNames below is matched to these pictures by position, so adding or renaming a picture in
  // the folder shifts the pairing.
  prizesImgs = FolderSprites(P4Name);
  // Generic devices of our own, one per picture of the folder, in the prize orders' order.
  prizesNames = {"Smartphone",    "Tablet",       "Wireless Earbuds", "Laptop",
                 "Compact Phone", "Game Console", "Handheld Console", "VR Headset"};
  // These names also form the store keys of the address answers, so the list must be settled
  // before UpdateEmailInfos runs below. A renamed field reads a different key.
  if (std::vector<std::string> names =
          ConfigList<std::string>(ExtraDataNames::ExtraData_PrizeEmailInfoNames);
      !names.empty())
    emailInfoNames = std::move(names);
  if (std::vector<std::string> spins =
          ConfigList<std::string>(ExtraDataNames::ExtraData_PrizeSpinNames);
      !spins.empty())
    prizeSpinNames = std::move(spins);
  // Bubble kinds 0 and 1 are the PayPal and Amazon bubbles, in the current language.
  prizesBubbleImgs = FolderSprites(std::string(P4Name) + "Bubble");
  // The two assignments below need slots 0 and 1 even when the folder held fewer pictures.
  // Whatever the folder put in those slots is replaced, and later pictures keep their positions.
  if (prizesBubbleImgs.size() < 2) prizesBubbleImgs.resize(2);
  LanguageMgr* language = LanguageMgr::Instance();
  prizesBubbleImgs[0] = language ? language->GetImg("P1/PrizeIcon") : nullptr;
  prizesBubbleImgs[1] = language ? language->GetImg("P2/PrizeIcon") : nullptr;
  UpdateEmailInfos();
  UpdatePrizeFreeSpin();
}

void DataManager::UpdateEmailInfos() {
  emailInfos.assign(emailInfoNames.size(), std::string());
  // Fields without an answer yet get their key created with the default text by StoredString, so
  // emailInfos has one entry per field name.
  for (std::size_t k = 0; k < emailInfoNames.size(); ++k)
    emailInfos[k] = StoredString(std::string(P4Name) + emailInfoNames[k]);
}

void DataManager::SaveEmailInfos(const std::vector<std::string>& list) {
  PreferenceStore& prefs = Prefs();
  // The shorter of the two lists sets the limit: extra answers are ignored, and fields beyond a
  // short list keep what was stored before.
  for (std::size_t k = 0; k < emailInfoNames.size() && k < list.size(); ++k)
    prefs.SetString(std::string(P4Name) + emailInfoNames[k], list[k]);
  if (list.size() > kPrizeEmailField)
    prefs.SetString(std::string(P4Name) + std::string(DataNames::Data_CashOutEmail),
                    list[kPrizeEmailField]);
  // Reading back from the store keeps emailInfos the same as what was saved, including fields this
  // call did not write.
  UpdateEmailInfos();
}

void DataManager::UpdatePrizeFreeSpin() {
  std::optional<LocalDateTime> last = StoredDay(DataNames::Data_PrizeLuckSpinDaily);
  if (!last) {
    // Yesterday, without the test offset: a first visit has its free spin.
    last = DayText::AddDays(LocalNow(), -1);
    StoreDay(DataNames::Data_PrizeLuckSpinDaily, *last);
  }
  // A stored day of today gives 0 and no free spin; yesterday gives 1 and a free one. A clock set
  // back also counts as 0, so it does not open another spin.
  isPrizeFreeSpin = DaysSince(*last, "free prize spin") > 0;
}

// --- Countdown chest ---

void DataManager::InitCountdownChestData() {
  countdownChestValidTime = Config<int>(ExtraDataNames::ExtraData_CountdownChestValidTime);
  countdownChestCDTime = Config<int>(ExtraDataNames::ExtraData_CountdownChestCDTime);
  // The awards must be loaded before UpdateCountdownChestIndex is called below, because that
  // method checks the stored index against their number.
  countdownChestAwards = ConfigList<std::string>(ExtraDataNames::ExtraData_CountdownChestAwards);
  countdownChestAwardsEvent =
      ConfigList<std::string>(ExtraDataNames::ExtraData_CountdownChestAwardsEvent);
  countdownChestFreeAward = Config<std::string>(ExtraDataNames::ExtraData_CountdownChestFreeAward);
  countdownChestFreeAwardEvent =
      Config<std::string>(ExtraDataNames::ExtraData_CountdownChestFreeAwardEvent);
  // Both countdowns start full on every call, so calling this again restarts a chest that is
  // already counting down.
  countdownChestValidRemainingTime = static_cast<float>(countdownChestValidTime);
  countdownChestCDRemainingTime = static_cast<float>(countdownChestCDTime);
  UpdateCountdownChestIndex();
  isInitCountdownChestData = true;
  countdownChestIsAdBeforeReceive =
      Config<bool>(ExtraDataNames::ExtraData_CountdownChestIsAdBeforeReceive);
}

void DataManager::UpdateCountdownChestIndex() {
  countdownChestIndex = StoredIntOrZero(DataNames::Data_CountdownChestIndex);
  // With four awards, a stored 4 is out of range and is written back as 0. With no awards the
  // index is 0 as well, so check that the list is not empty before indexing it.
  if (countdownChestIndex < 0 ||
      countdownChestIndex >= static_cast<int>(countdownChestAwards.size())) {
    // Past the last chest the list starts over.
    Prefs().SetInt(DataNames::Data_CountdownChestIndex, 0);
    countdownChestIndex = 0;
  }
  // The stored value is 0 while the chest is still free. A missing key is created as 0, so a new
  // player starts with a free chest.
  isFreeCountdownChest = StoredInt(DataNames::Data_IsFreeCountdownChest) == 0;
}

// --- Puzzle collection ---

void DataManager::InitCollectingDebrisInfo() {
  collectingDebrisGroupCount = Config<int>(ExtraDataNames::ExtraData_CollectingDebrisGroupCount);
  collectingDebrisGroupItemCount =
      ConfigList<int>(ExtraDataNames::ExtraData_CollectingDebrisGroupItemCount);
  collectingDebrisGroups.clear();
  for (int g = 0; g < collectingDebrisGroupCount; ++g) {
    // The reference stays valid while the group fills, because CreateCollectingDebrisItemInfo
    // returns a record and does not touch collectingDebrisGroups.
    std::vector<CollectingDebrisItemInfo>& group = collectingDebrisGroups.emplace_back();
    // A group without an entry in the item counts gets 0 items but is still added, so the outer
    // position remains the group number.
    for (int n = 0; n < Entry(collectingDebrisGroupItemCount, g); ++n)
      group.push_back(CreateCollectingDebrisItemInfo(g, n));
  }
}

CollectingDebrisItemInfo DataManager::CreateCollectingDebrisItemInfo(int g, int n) {
  // The table keeps one list per attribute and group: the item at group 1, position 2 takes the
  // third entry of each attribute's list whose key ends in 1. An entry that is absent reads as
  // empty text or 0.
  auto text = [&](std::string_view key) {
    return Entry(ConfigList<std::string>(Keyed(key, g)), n);
  };
  auto number = [&](std::string_view key) { return Entry(ConfigList<int>(Keyed(key, g)), n); };
  CollectingDebrisItemInfo info;
  info.whichGroup = g;
  info.groupIndex = n;
  info.name = text(ExtraDataNames::ExtraData_CollectingDebrisItemNames_Group);
  // The item's name starts its store keys, so info.name must be set before this is called; the
  // lambda reads it at that moment. Items with equal names would share their progress.
  auto stored = [&](std::string_view suffix) { return StoredInt(info.name + std::string(suffix)); };
  info.info = text(ExtraDataNames::ExtraData_CollectingDebrisItemInfos_Group);
  info.puzzleCount = stored(DataNames::Data_CollectingDebrisPuzzleCount);
  info.puzzleTarget = number(ExtraDataNames::ExtraData_CollectingDebrisItemPuzzleTargets_Group);
  info.puzzleEnterCDStamp =
      StoredStamp(info.name + std::string(DataNames::Data_CollectingDebrisPuzzleEnterCDStamp));
  info.diamondCost = number(ExtraDataNames::ExtraData_CollectingDebrisItemDiamondCost_Group);
  info.claimPuzzleCD = number(ExtraDataNames::ExtraData_CollectingDebrisItemClaimPuzzleCD_Group);
  info.orderDeliveryTime =
      number(ExtraDataNames::ExtraData_CollectingDebrisItemOrderDeliveryTime_Group);
  info.taskTarget = number(ExtraDataNames::ExtraData_CollectingDebrisItemTaskTargets_Group);
  info.currentStage = stored(DataNames::Data_CollectingDebrisItemStageIndex);
  info.two_stageEnterCDStamp =
      StoredStamp(info.name + std::string(DataNames::Data_CollectingDebrisTwo_stageEnterCDStamp));
  info.taskType = number(ExtraDataNames::ExtraData_CollectingDebrisItemTaskTypes_Group);
  info.taskName = text(ExtraDataNames::ExtraData_CollectingDebrisItemTaskNames_Group);
  info.taskFinishCount = stored(DataNames::Data_CollectingDebrisTaskFinishCount);
  return info;
}

void DataManager::UpdateCollectingDebrisItemInfo(int g, int n) {
  if (g < 0 || g >= static_cast<int>(collectingDebrisGroups.size()) || n < 0 ||
      n >= static_cast<int>(collectingDebrisGroups[static_cast<std::size_t>(g)].size())) {
    Warn(FormatIndexed("UpdateCollectingDebrisItemInfo: there is no puzzle item {0}/{1}",
                       {std::to_string(g), std::to_string(n)}));
    return;
  }
  // The whole record is rebuilt from the table and the store, so a change must be stored before
  // this call; an edit made only to the record is lost.
  collectingDebrisGroups[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)] =
      CreateCollectingDebrisItemInfo(g, n);
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateCollectingDebrisItemInfo,
                                 MessageEntity::Of(g, n));
}

// --- Day missions ---

std::string DataManager::MissionCountKey(int d, int i) {
  // The underscore keeps day and mission apart: day 1 mission 12 ends in "1_12" and day 11 mission
  // 2 in "11_2", where plain digits would give "112" for both.
  return std::string(DataNames::Data_DayMissionItemNumOfDone) + std::to_string(d) + "_" +
         std::to_string(i);
}

void DataManager::InitDayMissionInfo() {
  std::optional<LocalDateTime> first = StoredDay(DataNames::Data_DayMissionFirstTimeDate);
  if (!first) {
    first = NowDateTime();
    StoreDay(DataNames::Data_DayMissionFirstTimeDate, *first);
  }
  dayMissionTodayIndex = DaysSince(*first, "day missions");
  if (dayMissionTodayIndex < kDayMissionDays) {
    isDayMission = true;
    // A completed withdrawal closes the missions even within the three days, yet today's list is
    // still built below. Use isDayMission, not the list, to tell whether they are running.
    if (StoredInt(DataNames::Data_DayMissionHadWithdraw) == 1) {
      isDayMission = false;
      MessageCenter::DispatchMessage(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess);
    }
    dayMissionItemInfos.clear();
    // The row of names decides how many missions a day has; targets and inherited days are matched
    // to it by position.
    const std::size_t count =
        ConfigList<std::string>(
            Keyed(ExtraDataNames::ExtraData_DayMissionNames, dayMissionTodayIndex))
            .size();
    for (std::size_t i = 0; i < count; ++i)
      dayMissionItemInfos.push_back(
          CreateDayMissionItemInfo(dayMissionTodayIndex, static_cast<int>(i)));
  } else {
    isDayMission = false;
    MessageCenter::DispatchMessage(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess);
  }
}

DayMissionItemInfo DataManager::CreateDayMissionItemInfo(int d, int i) {
  DayMissionItemInfo info;
  info.index = i;
  info.dayIndex = d;
  info.name =
      Entry(ConfigList<std::string>(Keyed(ExtraDataNames::ExtraData_DayMissionNames, d)), i);
  info.target = Entry(ConfigList<int>(Keyed(ExtraDataNames::ExtraData_DayMissionTargets, d)), i);
  const std::string key = MissionCountKey(d, i);
  // The starting count is fixed the first time the mission is built.
  if (!Prefs().HasKey(key)) Prefs().SetInt(key, FindDayMissionItemInheritValue(d, i));
  const int count = StoredInt(key);
  // The stored count may run past the target and stays unchanged in the store; only the displayed
  // number is capped. A count of 7 with target 5 shows 5 and is done.
  info.numOfDone = std::min(count, info.target);
  info.isDone = count >= info.target;
  return info;
}

int DataManager::FindDayMissionItemInheritValue(int d, int i) {
  // The cap belongs to the day the progress comes from, so surplus work there is not handed on: 7
  // done against a target of 5 passes on 5.
  auto target = [&](int day) {
    return Entry(ConfigList<int>(Keyed(ExtraDataNames::ExtraData_DayMissionTargets, day)), i);
  };
  const std::vector<int> inherit =
      ConfigList<int>(Keyed(ExtraDataNames::ExtraData_DayMissionInheritDayIndex, d));
  // A mission without an entry in the inherit row continues its own day, which means it starts
  // fresh.
  int s = i < static_cast<int>(inherit.size()) ? inherit[static_cast<std::size_t>(i)] : d;
  if (s < 0 || s > d) {
    // Only an earlier day can hand progress on; anything else would never end.
    Warn(FormatIndexed("day {0} mission {1} continues day {2}, which is not an earlier day",
                       {std::to_string(d), std::to_string(i), std::to_string(s)}));
    s = d;
  }
  // When CreateDayMissionItemInfo asks, the mission's own key does not exist yet, so this branch
  // gives 0.
  if (s == d) {
    const std::string own = MissionCountKey(d, i);
    return Prefs().HasKey(own) ? std::min(StoredInt(own), target(d)) : 0;
  }
  const std::string predecessor = MissionCountKey(s, i);
  // The earlier day was not built, for instance because the game was not opened then, so look up
  // what it would itself have started with. Since s is smaller than d here, the recursion goes
  // down and ends by day 0.
  if (!Prefs().HasKey(predecessor)) return FindDayMissionItemInheritValue(s, i);
  return std::min(StoredInt(predecessor), target(s));
}

void DataManager::UpdateDayMissionItemInfo(int i) {
  if (i < 0 || i >= static_cast<int>(dayMissionItemInfos.size())) {
    Warn(FormatIndexed("UpdateDayMissionItemInfo: today has no mission {0}", {std::to_string(i)}));
    return;
  }
  // Only today's list is kept, so `i` is a mission of dayMissionTodayIndex. Store the new count
  // first: the record is rebuilt from the store.
  dayMissionItemInfos[static_cast<std::size_t>(i)] =
      CreateDayMissionItemInfo(dayMissionTodayIndex, i);
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_UpdateDayMissionItemInfo,
                                 MessageEntity::Of(i));
}

bool DataManager::CheckDayMissionIsCanWithdraw() {
  // Covers all three days, whatever today is. Building a record also stores its starting count if
  // absent, so leaving at the first unfinished mission keeps the later ones from having theirs
  // fixed.
  for (int d = 0; d < kDayMissionDays; ++d) {
    const std::size_t count =
        ConfigList<std::string>(Keyed(ExtraDataNames::ExtraData_DayMissionNames, d)).size();
    for (std::size_t i = 0; i < count; ++i)
      if (!CreateDayMissionItemInfo(d, static_cast<int>(i)).isDone) return false;
  }
  return true;
}

void DataManager::DayMissionIsWithdrawSuccess() {
  // The flag is stored before the rebuild because InitDayMissionInfo reads it to clear
  // isDayMission and send the withdraw-success message.
  Prefs().SetInt(DataNames::Data_DayMissionHadWithdraw, 1);
  InitDayMissionInfo();
}

}  // namespace bs::cashout
