/*
 * Ties the visibility of an entry button to DataManager's CashOutBool, once at start and again on
 * each message. The listener lives from Awake to OnDestroy, not from enable to disable, because a
 * hidden button must still hear the message that brings it back.
 */
#include "cashout/screens/EnterBtnBase.h"

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {

BS_REGISTER_COMPONENT(EnterBtnBase)

void EnterBtnBase::Awake() {
  // Registered before the node may be switched off on the next line.
  AddListener();
  node()->SetActive(cashout::DataManager::Instance()->CashOutBool);
}

void EnterBtnBase::OnDestroy() { RemoveListener(); }

void EnterBtnBase::AddListener() {
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_IsCahsOutBool,
                                {this, &EnterBtnBase::IsCashOutBool});
}

void EnterBtnBase::RemoveListener() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_IsCahsOutBool,
                                   {this, &EnterBtnBase::IsCashOutBool});
}

void EnterBtnBase::IsCashOutBool(const MessageEntity*) {
  node()->SetActive(cashout::DataManager::Instance()->CashOutBool);
}

}  // namespace bs
