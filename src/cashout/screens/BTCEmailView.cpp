/*
 * Collects a bitcoin address in two steps, entry and confirmation, and hands it to CashOutManager.
 * The step is held only in which nodes are visible: UI_OnEnable resets them, ConfirmBtnEvent and
 * NoBtnEvent switch between them, and YesBtnEvent submits and hides the form. The typed text stays
 * in inputField throughout and is read from there when it is submitted.
 */
#include "cashout/screens/BTCEmailView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(BTCEmailView)

void BTCEmailView::Configure(Properties& p) {
  p.Get("normalObj", normalRef_);
  p.Get("inputField", inputRef_);
  p.Get("errorObj", errorRef_);
  p.Get("confirmBtn", confirmBtnRef_);
  p.Get("confirmObj", confirmRef_);
  p.Get("accountText", accountRef_);
  p.Get("yesBtn", yesRef_);
  p.Get("noBtn", noRef_);
  p.Get("closeBtn", closeRef_);
}

void BTCEmailView::Awake() {
  normalObj = normalRef_.Get();
  inputField = ScreenSupport::ComponentOf<InputField>(inputRef_);
  errorObj = errorRef_.Get();
  confirmBtn = ScreenSupport::ComponentOf<Button>(confirmBtnRef_);
  confirmObj = confirmRef_.Get();
  accountText = ScreenSupport::ComponentOf<Text>(accountRef_);
  yesBtn = ScreenSupport::ComponentOf<Button>(yesRef_);
  noBtn = ScreenSupport::ComponentOf<Button>(noRef_);
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  if (confirmBtn) confirmBtn->onClick.AddListener([this] { ConfirmBtnEvent(); }, Life());
  if (yesBtn) yesBtn->onClick.AddListener([this] { YesBtnEvent(); }, Life());
  if (noBtn) noBtn->onClick.AddListener([this] { NoBtnEvent(); }, Life());
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  // The submitted text is ignored because ConfirmBtnEvent reads the field itself, so Enter and the
  // button follow one path.
  if (inputField)
    inputField->onSubmit.AddListener([this](const std::string&) { ConfirmBtnEvent(); }, Life());
}

void BTCEmailView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  // Kept in members because YesBtnEvent needs them long after this call has returned.
  currencyName = ScreenSupport::ArgText(obj, 0);
  index = ScreenSupport::Arg<int>(obj, 1);
  // The same form serves every opening, so text and step left from the last one are cleared.
  if (inputField) inputField->SetText("", false);
  ScreenSupport::Show(errorObj, false);
  ScreenSupport::Show(normalObj, true);
  ScreenSupport::Show(confirmObj, false);
}

void BTCEmailView::ConfirmBtnEvent() {
  if (!inputField) return;
  // The error mark stays on until a confirm with text in the field, or the next opening, turns it
  // off.
  if (inputField->text().empty()) {
    ScreenSupport::Show(errorObj, true);
    return;
  }
  if (accountText) accountText->text = inputField->text();
  ScreenSupport::Show(errorObj, false);
  ScreenSupport::Show(normalObj, false);
  ScreenSupport::Show(confirmObj, true);
}

void BTCEmailView::YesBtnEvent() {
  CashOutManager* manager = CashOutManager::Instance();
  // Without a controller the form stays open with its text, as nothing was submitted.
  if (!manager || !inputField) return;
  // A copy: the request may open and close windows before it returns.
  const std::string address = inputField->text();
  manager->CashOutEmailViewRedeemBtnEvent(currencyName, address, address, index);
  node()->SetActive(false);
}

// The error mark needs no change, since ConfirmBtnEvent turned it off before showing the
// confirmation.
void BTCEmailView::NoBtnEvent() {
  ScreenSupport::Show(normalObj, true);
  ScreenSupport::Show(confirmObj, false);
}

}  // namespace bs
