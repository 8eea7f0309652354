/*
 * Builds the one-line log text of an order from its currency, item name and stage.
 */
#include "cashout/core/CashOutItemInfo.h"

namespace bs {

std::string CashOutItemInfo::ToString() const {
  return "currencyName: " + currencyName + "  itemName:" + itemName +
         " currentStage:" + std::to_string(currentStage);
}

}  // namespace bs
