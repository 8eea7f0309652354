// The diamond orders of CashOutManager: diamonds of the Diamond wallet exchanged for a top-up of
// another game, sent to the game account the player types in.
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutManagerSupport.h"
#include "platform/reward/CashRewardService.h"

namespace bs {

using namespace cashout_manager;

namespace {

void StoreStage(const DiamondItemInfo& info, int stage, bool restartClock) {
  const std::string prefix = Key(kDiamond, info.itemName);
  PreferenceStore& prefs = Prefs();
  prefs.SetInt(Key(prefix, DataNames::Data_CashOutStageIndex), stage);
  if (restartClock) StoreStamp(Key(prefix, DataNames::Data_CashOutStageEnterTime), Now());
  prefs.SetInt(Key(prefix, DataNames::Data_TaskStageVideosCount), 0);
  Data().UpdateDiamondItemInfo(info.index, info.whichGroup, info.groupIndex, false);
}

}  // namespace

void CashOutManager::DiamondCashOutItemRedeemBtnEvent(const DiamondItemInfo& diamondItemInfo,
                                                      std::string_view id) {
  PlayEffect("DL_Btn2");
  if (id.empty()) return;
  DiamondCashOutItemEnterOne_stage(diamondItemInfo, id);
}

bool CashOutManager::DiamondCashOutItemEnterOne_stage(const DiamondItemInfo& diamondItemInfo,
                                                      std::string_view id) {
  DataManager& data = Data();
  if (data.GetCashByCurrencyName(kDiamond) < diamondItemInfo.amount) return false;
  if (CashRewardService* service = GetCashRewardService()) {
    // The game account stands in for both the e-mail and the account of the review.
    const std::string account(id);
    service->ReviewItem(
        account, account, data.GetRdmItemByIndex(kDiamond, diamondItemInfo.index),
        [](const std::string&, int) { DataManager::Instance()->UpdateCurrencyCash(kDiamond); },
        [](std::int64_t code, const std::string& message) {
          Log::Info(FormatIndexed("CashOutManager: diamond review refused ({0}): {1}",
                                  {std::to_string(code), message}));
        });
  } else {
    Log::Warning("CashOutManager: no cash-reward service to send the diamond review to");
  }
  // The order starts at once; the review's answer only refreshes the balance.
  StoreStage(diamondItemInfo, 1, true);
  data.UpdateCurrencyCash(kDiamond);
  return true;
}

void CashOutManager::CheckDiamondCashOutItemStage(const DiamondItemInfo& diamondItemInfo) {
  if (diamondItemInfo.currentStage != 1) return;
  const std::int64_t elapsed = Data().CurrentTimestamp() - diamondItemInfo.enterStageStamp;
  if (elapsed >= diamondItemInfo.one_stageValidTime) {
    StoreStage(diamondItemInfo, 0, false);
  } else if (diamondItemInfo.taskStageVideosCount >= diamondItemInfo.one_stageTarget) {
    StoreStage(diamondItemInfo, 2, true);
  }
}

}  // namespace bs
