#include <string>
#include <vector>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutManagerSupport.h"

namespace bs {

using namespace cashout_manager;

int CashOutManager::CheckPrizeEmail(const std::vector<std::string>& test, int index) {
  // One answer per field of the form; a list shorter than the form misses the rest.
  const std::size_t fields = Data().EmailInfos().size();
  for (std::size_t k = 0; k < fields || k < test.size(); ++k)
    if (k >= test.size() || test[k].empty()) return static_cast<int>(k);
  Data().SaveEmailInfos(test);
  PrizeItemEnterOne_stage(index);
  return -1;
}

void CashOutManager::PrizeItemEnterOne_stage(int index) {
  DataManager& data = Data();
  const RewardItem item = data.GetRdmItemByIndex(kIPhone12, index);
  if (item.name.empty()) {
    // Without an item the stage keys would name no order at all.
    Log::Warning(
        FormatIndexed("CashOutManager: no prize order {0} to request", {std::to_string(index)}));
    return;
  }
  // The review goes to the address of the form (its e-mail answer).
  SendReview(kIPhone12, item);
  const std::string prefix = Key(kIPhone12, item.name);
  Prefs().SetInt(Key(prefix, DataNames::Data_CashOutStageIndex), 1);
  StoreStamp(Key(prefix, DataNames::Data_CashOutStageEnterTime), Now());
  data.UpdateCurrencyCash(kIPhone12);
  data.UpdateCashOutItemInfo(kIPhone12, index, false);
}

}  // namespace bs
