/*
 * Ties the sign-in, online-time, day-mission and puzzle-task features to stored progress. Counters
 * are integers in the preferences; a change is written there first, and a DataManager update
 * follows so the records in memory catch up. Claims go through OpenReceiveView and advance
 * progress only in its success callback, so a declined popup can be tried again. Puzzle tasks also
 * depend on the clock: an unfinished one is checked for expiry before it gains progress.
 */
#include "cashout/core/CashOutManager.h"

#include <algorithm>
#include <string>

#include "cashout/core/CashOutEvent.h"
#include "cashout/core/CashOutManagerSupport.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"

namespace bs {

using namespace cashout_manager;

// --- Sign-in and online time ---

void CashOutManager::OpenSignInView() {
  Data().UpdateCashOutSignInData(false);
  Open(WindowNames::CashOutSignInView, LayerNames::NormalLayer);
}

void CashOutManager::ClaimSignInAward() {
  // The screen offers the claim only when one is due; a popup the service refuses moves nothing.
  OpenReceiveView(
      kPayPal, CashOutEvent::SignPP,
      [] {
        // Captures no controller pointer, so this callback needs no Guarded wrapper.
        AddToInt(DataNames::Data_SignInCount, 1);
        Data().UpdateCashOutSignInData(false);
      },
      [] {});
}

void CashOutManager::AddSignInOnlineTimeHasPassed() {
  AddToInt(DataNames::Data_SignInOnlineTimeHasPassed, 1);
  Data().UpdateCashOutOnlineData();
}

void CashOutManager::ClaimSignInOlineAward() {
  OpenReceiveView(
      kAmazon, CashOutEvent::OnlineAM,
      [] {
        AddToInt(DataNames::Data_HadGetOnlineAwardCount, 1);
        Data().UpdateCashOutOnlineData();
      },
      [] {});
}

// --- Day missions ---

void CashOutManager::OpenDayMissionView(std::string_view currencyName) {
  Data().InitDayMissionInfo();
  if (currencyName == kPayPal) {
    Open(WindowNames::DayMissionView, LayerNames::NormalLayer,
         {std::string(kPayPal), std::string(CashOutEvent::AwardMarqueePP)});
  } else if (currencyName == kBTC) {
    Open(WindowNames::DayMissionView, LayerNames::NormalLayer,
         {std::string(kBTC), std::string(CashOutEvent::AwardMarqueeBTC)});
  }
}

void CashOutManager::DayMissionWithdrawBtnEvent(std::string_view currencyName,
                                                std::string_view eventName) {
  if (!Data().CheckDayMissionIsCanWithdraw())
    return;
  // A refused or declined popup leaves the missions as they were, so the
  // player can try again.
  OpenReceiveView(
      currencyName, eventName, [] { Data().DayMissionIsWithdrawSuccess(); },
      [] {});
}

void CashOutManager::AddDayMissionProgress(int i) {
  DataManager &data = Data();
  if (!data.IsDayMission())
    return;
  // Day index 1 with i = 2 gives the suffix "1_2", which keeps the counts of different days apart.
  AddToInt(Key(DataNames::Data_DayMissionItemNumOfDone,
               std::to_string(data.DayMissionTodayIndex()) + "_" +
                   std::to_string(i)),
           1);
  data.UpdateDayMissionItemInfo(i);
}

void CashOutManager::OpenPrizeEmailView(int index) {
  Open(WindowNames::PrizeEmailView, LayerNames::InfoLayer, {index});
}

void CashOutManager::AddCollectingDebrisTaskProgress(int type) {
  DataManager &data = Data();
  // Plain auto makes a snapshot, so updates inside the loop cannot disturb the iteration.
  const auto groups = data.CollectingDebrisGroups();
  for (const auto &group : groups) {
    for (const CollectingDebrisItemInfo &item : group) {
      if (item.currentStage != 2)
        continue;
      CheckCollectingDebrisTwo_stage(item);
      // The check may just have reset this item while the snapshot still says stage 2, so the
      // current record is read again.
      const CollectingDebrisItemInfo now =
          data.CollectingDebrisGroups()[item.whichGroup][item.groupIndex];
      if (now.currentStage != 2 || now.taskType != type)
        continue;
      // Capped at the target: with a target of 5, a count of 4 becomes 5 and then stays there.
      Prefs().SetInt(
          Key(now.name, DataNames::Data_CollectingDebrisTaskFinishCount),
          std::min(now.taskFinishCount + 1, now.taskTarget));
      data.UpdateCollectingDebrisItemInfo(now.whichGroup, now.groupIndex);
    }
  }
}

void CashOutManager::CheckCollectingDebrisTwo_stage(
    const CollectingDebrisItemInfo &info) {
  // A finished task is exempt from the time limit, however late this runs.
  if (info.taskFinishCount >= info.taskTarget)
    return;
  // Reaching the limit already counts as expired: with a delivery time of 100, 99 elapsed keeps
  // the item and 100 resets it.
  if (Data().CurrentTimestamp() - info.two_stageEnterCDStamp <
      info.orderDeliveryTime)
    return;
  PreferenceStore &prefs = Prefs();
  prefs.SetInt(Key(info.name, DataNames::Data_CollectingDebrisItemStageIndex),
               0);
  prefs.SetInt(Key(info.name, DataNames::Data_CollectingDebrisPuzzleCount), 0);
  prefs.SetInt(Key(info.name, DataNames::Data_CollectingDebrisTaskFinishCount),
               0);
  // Comes after all three writes so the refresh sees the complete reset.
  Data().UpdateCollectingDebrisItemInfo(info.whichGroup, info.groupIndex);
}

} // namespace bs
