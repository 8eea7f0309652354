/*
 * Gives the reward layer's tuning rows fixed compile-time key texts, so that code calling
 * ExtraDataManager::GetValueByKey shares one spelling with the table. The struct has no state and
 * is only a scope for constants. Lookup is by exact text: a key changed here but not in the table
 * raises no error, and the caller just reads 0, false, an empty string or no list. A suffixed key
 * needs a std::string built first, because a string_view neither owns nor extends its text.
 */
#pragma once

#include <string_view>

namespace bs {

// Keys of the tuning table "DataAssets/ExtraDataConfig". A key ending in `_Group` or a day key
// (`ExtraData_DayMission...`) is completed at lookup with the decimal group index (from 0) or
// the mission day (0, 1, 2): ExtraData_DayMissionNames + "0".
struct ExtraDataNames {
  ExtraDataNames() = delete;

  // Newbie waiting period before the first PayPal order, seconds.
  static constexpr std::string_view ExtraData_TimeLeft = "ExtraData_TimeLeft";
  // A `_Test` key is a row of its own. The lookup does not fall back from it to the plain key or
  // the other way, so the caller picks one by name, and each row has to be in the table to give a
  // value.
  static constexpr std::string_view ExtraData_TimeLeft_Test = "ExtraData_TimeLeft_Test";

  // Order stages.
  static constexpr std::string_view ExtraData_CashOutItemTwo_stageValidTime =
      "ExtraData_CashOutItemTwo_stageValidTime";
  static constexpr std::string_view ExtraData_CashOutItemTwo_stageTarget =
      "ExtraData_CashOutItemTwo_stageTarget";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageValidTime =
      "ExtraData_CashOutItemThree_stageValidTime";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageButtonCD =
      "ExtraData_CashOutItemThree_stageButtonCD";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageADAddSpeedUpTime =
      "ExtraData_CashOutItemThree_stageADAddSpeedUpTime";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageButton_1_AddSpeedUpTime =
      "ExtraData_CashOutItemThree_stageButton_1_AddSpeedUpTime";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageButton_2_AddSpeedUpTime =
      "ExtraData_CashOutItemThree_stageButton_2_AddSpeedUpTime";
  static constexpr std::string_view ExtraData_CashOutItemOne_stageValidTime_Test =
      "ExtraData_CashOutItemOne_stageValidTime_Test";
  static constexpr std::string_view ExtraData_CashOutItemTwo_stageValidTime_Test =
      "ExtraData_CashOutItemTwo_stageValidTime_Test";
  static constexpr std::string_view ExtraData_CashOutItemTwo_stageTarget_Test =
      "ExtraData_CashOutItemTwo_stageTarget_Test";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageValidTime_Test =
      "ExtraData_CashOutItemThree_stageValidTime_Test";
  static constexpr std::string_view ExtraData_CashOutItemThree_stageButtonCD_Test =
      "ExtraData_CashOutItemThree_stageButtonCD_Test";

  // Online rewards, diamonds and prizes.
  static constexpr std::string_view ExtraData_CashOutOnlineTime = "ExtraData_CashOutOnlineTime";
  // Read as a list, a row ends at its first empty cell, so a gap drops the values behind it: cells
  // "5", "", "7" give a list of one value, 5.
  static constexpr std::string_view ExtraData_DiamondCountOfGroups =
      "ExtraData_DiamondCountOfGroups";
  static constexpr std::string_view ExtraData_DiamondItemTextColors =
      "ExtraData_DiamondItemTextColors";
  static constexpr std::string_view ExtraData_DiamondItemInfoOne_stageValidTime =
      "ExtraData_DiamondItemInfoOne_stageValidTime";
  static constexpr std::string_view ExtraData_DiamondItemInfoAwardAmount =
      "ExtraData_DiamondItemInfoAwardAmount";
  static constexpr std::string_view ExtraData_PrizeEmailInfoNames = "ExtraData_PrizeEmailInfoNames";
  static constexpr std::string_view ExtraData_PrizeSpinNames = "ExtraData_PrizeSpinNames";

  // Puzzle collection; the `_Group` keys take the group index.
  static constexpr std::string_view ExtraData_CollectingDebrisGroupCount =
      "ExtraData_CollectingDebrisGroupCount";
  // This key and the one before it contain "Group" but do not end in `_Group`, so they are looked
  // up as they stand, with no index added.
  static constexpr std::string_view ExtraData_CollectingDebrisGroupItemCount =
      "ExtraData_CollectingDebrisGroupItemCount";
  // The index follows with no separator: group 1 reads
  // "ExtraData_CollectingDebrisItemNames_Group1". Since the match is exact, group 10 is not
  // confused with it.
  static constexpr std::string_view ExtraData_CollectingDebrisItemNames_Group =
      "ExtraData_CollectingDebrisItemNames_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemInfos_Group =
      "ExtraData_CollectingDebrisItemInfos_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemPuzzleTargets_Group =
      "ExtraData_CollectingDebrisItemPuzzleTargets_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemDiamondCost_Group =
      "ExtraData_CollectingDebrisItemDiamondCost_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemClaimPuzzleCD_Group =
      "ExtraData_CollectingDebrisItemClaimPuzzleCD_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemOrderDeliveryTime_Group =
      "ExtraData_CollectingDebrisItemOrderDeliveryTime_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemTaskTargets_Group =
      "ExtraData_CollectingDebrisItemTaskTargets_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemTaskTypes_Group =
      "ExtraData_CollectingDebrisItemTaskTypes_Group";
  static constexpr std::string_view ExtraData_CollectingDebrisItemTaskNames_Group =
      "ExtraData_CollectingDebrisItemTaskNames_Group";

  // Countdown chest. The free chest's reward is the first cell of the awards row, so its key is
  // the awards key itself (read as a string, a lookup gives cell 1).
  static constexpr std::string_view ExtraData_CountdownChestValidTime =
      "ExtraData_CountdownChestValidTime";
  static constexpr std::string_view ExtraData_CountdownChestCDTime =
      "ExtraData_CountdownChestCDTime";
  static constexpr std::string_view ExtraData_CountdownChestAwards =
      "ExtraData_CountdownChestAwards";
  static constexpr std::string_view ExtraData_CountdownChestAwardsEvent =
      "ExtraData_CountdownChestAwardsEvent";
  // Has the same text as ExtraData_CountdownChestAwards, so a list read under either constant
  // returns the whole row and only a scalar read narrows it to one cell. If the row is renamed,
  // both constants have to change together.
  static constexpr std::string_view ExtraData_CountdownChestFreeAward =
      "ExtraData_CountdownChestAwards";
  // Unlike the free award before it, this key has a text of its own, so it names a separate row
  // and not cell 1 of the event awards row.
  static constexpr std::string_view ExtraData_CountdownChestFreeAwardEvent =
      "ExtraData_CountdownChestFreeAwardEvent";
  // Read as bool, it is true only when cell 1 is exactly "True"; "true" and "1" both give false.
  static constexpr std::string_view ExtraData_CountdownChestIsAdBeforeReceive =
      "ExtraData_CountdownChestIsAdBeforeReceive";

  // Day missions; these keys take the mission day.
  static constexpr std::string_view ExtraData_DayMissionNames = "ExtraData_DayMissionNames";
  static constexpr std::string_view ExtraData_DayMissionTargets = "ExtraData_DayMissionTargets";
  static constexpr std::string_view ExtraData_DayMissionInheritDayIndex =
      "ExtraData_DayMissionInheritDayIndex";
  // The mission screen's variant, "PayPal" or "BTC" (not a day key).
  static constexpr std::string_view ExtraData_DayMissionCurrencyName =
      "ExtraData_DayMissionCurrencyName";
};

}  // namespace bs
