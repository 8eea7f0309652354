/*
 * Controls when the day-mission button can be seen and opens the mission screen when it is
 * pressed. Awake finds the widgets and settles the currency, and Start sets the halo turning.
 * After that the button reacts to messages, which switch its own node on or off, and to presses,
 * which read the currency again before they pass it to CashOutManager.
 */
#include "cashout/screens/DayMissionEnterBtn.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/ExtraDataNames.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace bs {

BS_REGISTER_COMPONENT(DayMissionEnterBtn)

void DayMissionEnterBtn::Configure(Properties& p) { p.Get("halo", haloRef_); }

void DayMissionEnterBtn::Awake() {
  halo = haloRef_.Get();
  button_ = node()->GetComponent<Button>();
  ReadCurrencyName();
  // Comes last so that button_ and currencyName are ready for any override the base may call from
  // its own Awake.
  EnterBtnBase::Awake();
}

void DayMissionEnterBtn::Start() {
  if (!halo) return;
  // Starts from angle 0 so that a turn ends at 360, which looks the same as 0: the restart shows
  // no jump. Linear easing keeps the speed even across that point, at 120 degrees per second.
  halo->SetLocalEulerAngles({0, 0, 0});
  spin_ = DoRotate(halo, 360, kHaloTurnSeconds);
  spin_->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

void DayMissionEnterBtn::AddListener() {
  EnterBtnBase::AddListener();
  // The id is kept because RemoveListener needs it to take off this handler.
  if (button_) clickId_ = button_->onClick.AddListener([this] { OnClick(); }, Life());
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess,
                                {this, &DayMissionEnterBtn::DayMissionIsWithdrawSuccess});
}

void DayMissionEnterBtn::RemoveListener() {
  EnterBtnBase::RemoveListener();
  if (button_) button_->onClick.RemoveListener(clickId_);
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess,
                                   {this, &DayMissionEnterBtn::DayMissionIsWithdrawSuccess});
}

void DayMissionEnterBtn::IsCashOutBool(const MessageEntity*) {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  node()->SetActive(data->IsDayMission() && data->CashOutBool);
}

void DayMissionEnterBtn::DayMissionIsWithdrawSuccess(const MessageEntity*) {
  node()->SetActive(false);
}

void DayMissionEnterBtn::OnClick() {
  ReadCurrencyName();
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->OpenDayMissionView(currencyName);
}

void DayMissionEnterBtn::ReadCurrencyName() {
  const ExtraDataManager* table = ExtraDataManager::Instance();
  // Without a table currencyName keeps its last value, which is "PayPal" at first.
  if (!table) return;
  const std::string configured =
      table->GetValueByKey<std::string>(ExtraDataNames::ExtraData_DayMissionCurrencyName);
  if (configured == cashout::DataManager::P1Name || configured == cashout::DataManager::P5Name) {
    currencyName = configured;
    return;
  }
  // A typo in the table would leave a button that opens nothing.
  if (!configured.empty())
    Log::Warning("DayMissionEnterBtn: mission currency \"" + configured +
                 "\" is neither PayPal nor BTC; PayPal is used");
  // An empty entry also ends here, but without the warning, since leaving it unset is allowed.
  currencyName = cashout::DataManager::P1Name;
}

}  // namespace bs
