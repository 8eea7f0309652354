/*
 * Supplies the texts under which the reward layer's saved values are stored, as compile-time
 * constants with no state and no functions. The constants name saved data, so changing the text of
 * one leaves a value already saved under the old text unread, while renaming only the C++
 * identifier is harmless. Several constants are just the fixed part of a longer key: the code that
 * reads and the code that writes must put the same prefix or suffix around them, in the same
 * order, to reach the same value.
 */
#pragma once

#include <string_view>

namespace bs {

// Preference keys of the reward layer; each constant equals its stored text. Order keys are
// stored under currency + item name + key, the e-mail key under currency + key, puzzle keys under
// the puzzle item's name + key and mission counts under key + day + "_" + mission.
struct DataNames {
  // The deleted constructor keeps the struct a plain scope for names. Its static constexpr members
  // are implicitly inline, so the header can be included in many source files without a separate
  // definition.
  DataNames() = delete;

  // Wallets and orders.
  static constexpr std::string_view Data_PassCashOutNewbie = "Data_PassCashOutNewbie";
  static constexpr std::string_view Data_CashOutEnterFirstTime = "Data_CashOutEnterFirstTime";
  // With no item name in its key, the e-mail is kept once per currency and shared by the orders of
  // that currency.
  static constexpr std::string_view Data_CashOutEmail = "Data_CashOutEmail";
  static constexpr std::string_view Data_IsEnterPayPalCashOutView = "Data_IsEnterPayPalCashOutView";
  static constexpr std::string_view Data_FirstCashOutPayPalAmount = "Data_FirstCashOutPayPalAmount";
  static constexpr std::string_view Data_FirstCashOutPayPalEnterTime =
      "Data_FirstCashOutPayPalEnterTime";
  // Order parts are joined without a separator: currency "Diamond" and item name "A" give
  // "DiamondAData_CashOutStageIndex".
  static constexpr std::string_view Data_CashOutStageIndex = "Data_CashOutStageIndex";
  static constexpr std::string_view Data_CashOutStageEnterTime = "Data_CashOutStageEnterTime";
  static constexpr std::string_view Data_TaskStageVideosCount = "Data_TaskStageVideosCount";
  static constexpr std::string_view Data_CashOutItemSpeedUpTime = "Data_CashOutItemSpeedUpTime";
  static constexpr std::string_view Data_CashOutItemThree_stageButton_1_EnterStamp =
      "Data_CashOutItemThree_stageButton_1_EnterStamp";
  static constexpr std::string_view Data_CashOutItemThree_stageButton_2_EnterStamp =
      "Data_CashOutItemThree_stageButton_2_EnterStamp";
  static constexpr std::string_view Data_CashOutItemThree_stageButton_2_VideoCurrentCount =
      "Data_CashOutItemThree_stageButton_2_VideoCurrentCount";

  // Sign-in and online time.
  static constexpr std::string_view Data_SignInCount = "Data_SignInCount";
  static constexpr std::string_view Data_SignInFirstTimeDate = "Data_SignInFirstTimeDate";
  static constexpr std::string_view Data_SignInEnterOnlineStamp = "Data_SignInEnterOnlineStamp";
  static constexpr std::string_view Data_SignInOnlineTimeHasPassed =
      "Data_SignInOnlineTimeHasPassed";
  static constexpr std::string_view Data_HadGetOnlineAwardCount = "Data_HadGetOnlineAwardCount";

  // Diamonds, prizes, countdown chest.
  static constexpr std::string_view Data_PassDiamondNewbie = "Data_PassDiamondNewbie";
  static constexpr std::string_view Data_PrizeLuckSpinDaily = "Data_PrizeLuckSpinDaily";
  static constexpr std::string_view Data_CountdownChestIndex = "Data_CountdownChestIndex";
  static constexpr std::string_view Data_IsFreeCountdownChest = "Data_IsFreeCountdownChest";

  // Puzzle collection.
  static constexpr std::string_view Data_CollectingDebrisItemStageIndex =
      "Data_CollectingDebrisItemStageIndex";
  // The puzzle item's name comes first in the stored key, so renaming an item cuts it off from its
  // saved progress.
  static constexpr std::string_view Data_CollectingDebrisPuzzleCount =
      "Data_CollectingDebrisPuzzleCount";
  static constexpr std::string_view Data_CollectingDebrisPuzzleEnterCDStamp =
      "Data_CollectingDebrisPuzzleEnterCDStamp";
  static constexpr std::string_view Data_CollectingDebrisTwo_stageEnterCDStamp =
      "Data_CollectingDebrisTwo_stageEnterCDStamp";
  static constexpr std::string_view Data_CollectingDebrisTaskFinishCount =
      "Data_CollectingDebrisTaskFinishCount";

  // Day missions.
  static constexpr std::string_view Data_DayMissionFirstTimeDate = "Data_DayMissionFirstTimeDate";
  // Day 1, mission 2 is stored as "Data_DayMissionItemNumOfDone1_2". The underscore keeps day 1,
  // mission 12 ("1_12") apart from day 11, mission 2 ("11_2").
  static constexpr std::string_view Data_DayMissionItemNumOfDone = "Data_DayMissionItemNumOfDone";
  static constexpr std::string_view Data_DayMissionHadWithdraw = "Data_DayMissionHadWithdraw";
};

}  // namespace bs
