/*
 * Shows an outlet's entry button while its conditions hold and opens the outlet panel on a click.
 * Visible makes the decision, which is applied in Awake and again on each IsCashOutBool call.
 */
#include "cashout/screens/AMShopBtn.h"

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(AMShopBtn)

bool AMShopBtn::Visible() {
  if (!cashout::DataManager::Instance()->CashOutBool) return false;
  // Tested before Ensure, so the outlet info is not asked for until the stored state is 2.
  if (Prefs().GetInt(CashOutManager::kIsAmazonPrimeDayPanel) != 2) return false;
  return AmazonOutletInfo::Ensure().Count != 0;
}

void AMShopBtn::Awake() {
  AddListener();
  node()->SetActive(Visible());
}

void AMShopBtn::AddListener() {
  EnterBtnBase::AddListener();
  if (Button* button = node()->GetComponent<Button>())
    button->onClick.AddListener(
        [] {
          if (CashOutUIManager* ui = CashOutUIManager::Instance())
            ui->OpenWindow(WindowNames::AmazonOutletPanel, LayerNames::NormalLayer);
        },
        Life());
}

// The message serves only as a signal; the state is read afresh.
void AMShopBtn::IsCashOutBool(const MessageEntity*) { node()->SetActive(Visible()); }

}  // namespace bs
