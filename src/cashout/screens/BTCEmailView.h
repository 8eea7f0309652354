#pragma once

#include <string>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class InputField;
class Properties;
class Text;

// The bitcoin withdrawal address form ("BTC/BTCEmailView" on "InfoLayer"), opened by a BTC order
// request while no address is stored. The entry step takes the address (an empty one shows the
// error mark and stays); the confirmation step shows it back: "yes" stores it and requests the
// order through the cash-out controller, "no" returns to the entry with the typed text kept.
// Enter in the field confirms like the confirm button. The close button hides the form from
// either step, so a player who has no address yet is not held in it.
//
// Arguments: std::string currencyName, int index (the order to request). Stable names:
// "BTCAddressInput", "BTCConfirmButton", "BTCErrorMark", "BTCYesButton", "BTCNoButton",
// "BTCEmailCloseButton"; the confirmation shows the address in "BTCAccountText".
class BTCEmailView : public UIBaseView {
 public:
  std::string currencyName;
  int index = -1;
  Node* normalObj = nullptr;
  InputField* inputField = nullptr;
  Node* errorObj = nullptr;
  Button* confirmBtn = nullptr;
  Node* confirmObj = nullptr;
  Text* accountText = nullptr;
  Button* yesBtn = nullptr;
  Button* noBtn = nullptr;
  Button* closeBtn = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  void ConfirmBtnEvent();
  void YesBtnEvent();
  void NoBtnEvent();

  // Template properties: "normalObj", "inputField", "errorObj", "confirmBtn", "confirmObj",
  // "accountText", "yesBtn", "noBtn", "closeBtn" (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  NodeRef normalRef_, inputRef_, errorRef_, confirmBtnRef_, confirmRef_, accountRef_, yesRef_,
      noRef_, closeRef_;
};

}  // namespace bs
