#pragma once

#include <string>

#include "cashout/screens/EnterBtnBase.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class Properties;

// The day-mission button of the game screen: a rotating halo behind it, a press opens the
// mission screen in the variant of `currencyName`. Shown while the missions run (days 0 to 2,
// not withdrawn) and the reward layer is open; the end of the missions hides it for the run.
//
// The variant comes from the tuning table (ExtraData_DayMissionCurrencyName: "PayPal" or
// "BTC"), "PayPal" when the table names none or something else.
class DayMissionEnterBtn : public EnterBtnBase {
 public:
  static constexpr double kHaloTurnSeconds = 3;

  std::string currencyName{"PayPal"};
  Node* halo = nullptr;

  // Base listener, the click handler and "DataMessage_DayMissionIsWithdrawSuccess".
  void AddListener() override;
  void RemoveListener() override;
  // Shown only while the missions run and CashOutBool is true.
  void IsCashOutBool(const MessageEntity* msgEntity) override;

  // Template property: "halo" (node path from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void DayMissionIsWithdrawSuccess(const MessageEntity* msgEntity);
  // currencyName from the tuning table, when the button wakes and at every press (the table
  // arrives with the reward layer, which may open after the game screen).
  void ReadCurrencyName();
  void OnClick();

  NodeRef haloRef_;
  Button* button_ = nullptr;
  int clickId_ = 0;
  FloatTween spin_;
};

}  // namespace bs
