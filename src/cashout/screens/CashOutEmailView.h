#pragma once

#include <string>
#include <string_view>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class Image;
class InputField;
class Properties;
class Text;

// The withdrawal address form of PayPal and Amazon ("PP_AM/CashOutEmailView" on "InfoLayer"):
// the address twice, checked by the cash-out controller; an empty first field marks the first
// field, differing fields mark the second. Enter in the first field goes on to the second, Enter
// in the second confirms like the redeem button; Tab goes from one field to the other.
//
// Arguments: std::string currencyName, int index (the order to request afterwards, or -1 to
// open the PayPal wallet). Stable names: the fields "AccountEmail1" and "AccountEmail2", the
// buttons "RedeemButton" and "EmailCloseButton", the marks "ErrorImage1" and "ErrorImage2".
class CashOutEmailView : public UIBaseView {
 public:
  static constexpr double kPopSeconds = 0.5;
  static constexpr float kPopFrom = 0.5f;

  std::string currencyName;
  int index = -1;
  CashOutEmailInfo cashOutEmailInfo;
  Node* bg = nullptr;
  Image* logo = nullptr;
  Button* closeBtn = nullptr;
  Button* redeemBtn = nullptr;
  InputField* accountEmail1 = nullptr;
  InputField* accountEmail2 = nullptr;
  Text* enterText1 = nullptr;
  Text* enterText2 = nullptr;
  Image* errorImage1 = nullptr;
  Image* errorImage2 = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // The stored address in both fields, no error marks, the currency's logo and labels.
  void Init();
  void RedeemBtnEvent();

  // Template properties: "bg", "logo", "closeBtn", "redeemBtn", "accountEmail1",
  // "accountEmail2", "enterText1", "enterText2", "errorImage1", "errorImage2" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowErrors(bool first, bool second);

  NodeRef bgRef_, logoRef_, closeRef_, redeemRef_, email1Ref_, email2Ref_, enter1Ref_, enter2Ref_,
      error1Ref_, error2Ref_;
  Vec3Tween pop_;
};

}  // namespace bs
