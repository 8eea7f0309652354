/*
 * Sends a click to the controller's sign-in screen and sets the badge every frame from two claim
 * checks in the data store.
 */
#include "cashout/screens/SignInEnterBtn.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(SignInEnterBtn)

void SignInEnterBtn::Configure(Properties& p) { p.Get("warning", warningRef_); }

void SignInEnterBtn::Awake() {
  warning = warningRef_.Get();
  EnterBtnBase::Awake();
}

void SignInEnterBtn::AddListener() {
  EnterBtnBase::AddListener();
  if (Button* button = node()->GetComponent<Button>())
    button->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance()) manager->OpenSignInView();
        },
        Life());
}

void SignInEnterBtn::Update() {
  // Without a badge node the button still works; with one, either claim alone is enough to light
  // it.
  if (!warning) return;
  const cashout::DataManager* data = cashout::DataManager::Instance();
  warning->SetActive(data->IsCanClaimOnline() || data->IsCanClaimSignIn());
}

}  // namespace bs
