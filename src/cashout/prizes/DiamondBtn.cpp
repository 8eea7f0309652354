/*
 * Adds to the base entry button a click that opens the "Diamond" wallet's screen; without a Button
 * on the node or a manager instance, the click part does nothing.
 */
#include "cashout/prizes/DiamondBtn.h"

#include "cashout/core/CashOutManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {

BS_REGISTER_COMPONENT(DiamondBtn)

void DiamondBtn::AddListener() {
  EnterBtnBase::AddListener();
  if (Button* button = node()->GetComponent<Button>())
    button->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->OpenCashOutView(walletName);
        },
        Life());
}

}  // namespace bs
