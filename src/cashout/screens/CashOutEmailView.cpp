/*
 * Collects a payout address entered twice and hands both entries to the cash-out controller. Awake
 * turns the template's node paths into pointers and attaches the listeners; each show then reads
 * the currency and order index, loads the stored address and lets Init fill the form. The redeem
 * button and Enter in the second field both end in RedeemBtnEvent, where the controller's result
 * code picks the error mark. Pointers are checked for null before use, so a missing part costs
 * only its own function.
 */
#include "cashout/screens/CashOutEmailView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutEmailView)

void CashOutEmailView::Configure(Properties& p) {
  p.Get("bg", bgRef_);
  p.Get("logo", logoRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("redeemBtn", redeemRef_);
  p.Get("accountEmail1", email1Ref_);
  p.Get("accountEmail2", email2Ref_);
  p.Get("enterText1", enter1Ref_);
  p.Get("enterText2", enter2Ref_);
  p.Get("errorImage1", error1Ref_);
  p.Get("errorImage2", error2Ref_);
}

void CashOutEmailView::Awake() {
  bg = bgRef_.Get();
  logo = ScreenSupport::ComponentOf<Image>(logoRef_);
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  redeemBtn = ScreenSupport::ComponentOf<Button>(redeemRef_);
  accountEmail1 = ScreenSupport::ComponentOf<InputField>(email1Ref_);
  accountEmail2 = ScreenSupport::ComponentOf<InputField>(email2Ref_);
  enterText1 = ScreenSupport::ComponentOf<Text>(enter1Ref_);
  enterText2 = ScreenSupport::ComponentOf<Text>(enter2Ref_);
  errorImage1 = ScreenSupport::ComponentOf<Image>(error1Ref_);
  errorImage2 = ScreenSupport::ComponentOf<Image>(error2Ref_);
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  if (redeemBtn) redeemBtn->onClick.AddListener([this] { RedeemBtnEvent(); }, Life());
  // Enter in the first field goes on to the second; in the second it confirms the form, as the
  // redeem button does.
  if (accountEmail1 && accountEmail2)
    accountEmail1->onSubmit.AddListener(
        [this](const std::string&) { accountEmail2->ActivateInputField(); }, Life());
  if (accountEmail2)
    accountEmail2->onSubmit.AddListener([this](const std::string&) { RedeemBtnEvent(); }, Life());
}

void CashOutEmailView::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation
    return;
  }
  if (!bg) return;
  // A pop still running is stopped first, so that two tweens do not drive the same scale when the
  // form is reopened within half a second.
  if (pop_) pop_->Kill();
  bg->SetLocalScale(kPopFrom);
  pop_ = DoScale(bg, 1.0f, kPopSeconds);
  pop_->SetEase(Ease::InOutBack);
}

void CashOutEmailView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  index = ScreenSupport::Arg<int>(obj, 1);
  // Loaded anew on every show; Init writes it into both fields, replacing whatever was typed and
  // left unsent before.
  cashOutEmailInfo =
      cashout::DataManager::Instance()->GetCashOutEmailInfoByCurrencyName(currencyName);
  Init();
}

void CashOutEmailView::Init() {
  if (accountEmail1) accountEmail1->SetText(cashOutEmailInfo.email, false);
  if (accountEmail2) accountEmail2->SetText(cashOutEmailInfo.email, false);
  ShowErrors(false, false);
  std::string_view logoKey, labelKey;
  if (currencyName == cashout::DataManager::P1Name) {
    logoKey = "P1/Email_Icon";
    labelKey = "paypal account";
  } else if (currencyName == cashout::DataManager::P2Name) {
    logoKey = "P2/Email_Icon";
    labelKey = "amazon account";
  }
  // For a currency other than these two both keys stay empty, and the labels and logo keep what
  // they had.
  if (!labelKey.empty()) {
    const std::string label = ScreenSupport::Localised(labelKey);
    if (enterText1) enterText1->text = label;
    if (enterText2) enterText2->text = label;
    if (logo) logo->sprite = ScreenSupport::Img(logoKey);
  }
  // Comes after the sprite change, so that the size is taken from the new logo.
  if (logo) logo->SetNativeSize();
}

void CashOutEmailView::RedeemBtnEvent() {
  CashOutManager* manager = CashOutManager::Instance();
  // The controller needs both entries, so without either field the press does nothing.
  if (!manager || !accountEmail1 || !accountEmail2) return;
  // Copies: a code of 0 closes this form and goes on with the flow before the marks are set.
  const std::string email1 = accountEmail1->text();
  const std::string email2 = accountEmail2->text();
  switch (manager->CashOutEmailViewRedeemBtnEvent(currencyName, email1, email2, index)) {
    case 0:
      ShowErrors(false, false);
      break;
    case 1:
      ShowErrors(true, false);
      break;
    case 2:
      ShowErrors(false, true);
      break;
    // Other codes leave the marks as they were.
    default:
      break;
  }
}

// Sets both marks on each call, so showing one clears the other: code 2 gives (false, true), which
// hides the first mark and shows the second.
void CashOutEmailView::ShowErrors(bool first, bool second) {
  if (errorImage1) errorImage1->node()->SetActive(first);
  if (errorImage2) errorImage2->node()->SetActive(second);
}

}  // namespace bs
