/*
 * Keeps one wallet's button up to date, with walletName deciding its picture, its balance and
 * whether it can be clicked. The balance is refreshed on enable and on each cash-change message
 * that names this wallet, both through RefreshWalletAmount. AddListener finds the button and image
 * and subscribes; RemoveListener ends the subscription.
 */
#include "cashout/screens/WalletBtn.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(WalletBtn)

using cashout::DataManager;

void WalletBtn::Configure(Properties& p) {
  p.Get("walletName", walletName);
  NodeRef amount;
  // The amount text is optional, but a node that is given and found must carry a Text, or the
  // template fails.
  if (p.Get("amountText", amount) && amount.Get()) {
    amountText = amount.Get()->GetComponent<Text>();
    if (!amountText) p.Fail("amountText", "is not a Text");
  }
  p.Get("isUpdatePosData", isUpdatePosData);
}

bool WalletBtn::OpensScreen() const {
  return walletName == DataManager::P1Name || walletName == DataManager::P2Name ||
         walletName == DataManager::P5Name;
}

void WalletBtn::AddListener() {
  EnterBtnBase::AddListener();
  button_ = node()->GetComponent<Button>();
  image_ = node()->GetComponent<Image>();
  // Wallets outside the three in OpensScreen get no click listener and merely display their
  // balance.
  if (button_ && OpensScreen()) button_->onClick.AddListener([this] { OnClick(); }, Life());
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_CashChange,
                                {this, &WalletBtn::RefreshWalletAmount});
}

void WalletBtn::RemoveListener() {
  EnterBtnBase::RemoveListener();
  // Names the same object and method pair as AddListener, so the two must be changed together.
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_CashChange,
                                   {this, &WalletBtn::RefreshWalletAmount});
}

void WalletBtn::OnClick() {
  if (CashOutManager* manager = CashOutManager::Instance()) manager->OpenCashOutView(walletName);
}

void WalletBtn::OnEnable() {
  // Builds a message naming this wallet, so the first fill passes the same filter as a broadcast
  // one.
  const MessageEntity own = MessageEntity::Of(walletName);
  RefreshWalletAmount(&own);
  // The P5Name wallet uses the picture folder "P3". Any other name gives nullptr and keeps the
  // picture already on the image, as does a picture that cannot be found.
  const char* picture = walletName == DataManager::P1Name   ? "P1/Btn"
                        : walletName == DataManager::P2Name ? "P2/Btn"
                        : walletName == DataManager::P5Name ? "P3/Btn"
                                                            : nullptr;
  if (picture && image_)
    if (SpritePtr sprite = ScreenSupport::Img(picture)) image_->sprite = sprite;
  if (isUpdatePosData) DataManager::Instance()->SetWalletPos(walletName, node()->localPosition());
}

void WalletBtn::RefreshWalletAmount(const MessageEntity* msgEntity) {
  const std::string* currency = msgEntity ? msgEntity->Arg<std::string>(0) : nullptr;
  // Every wallet button hears every cash change, so a message without a currency name, or with
  // another wallet's, is ignored here.
  if (!currency || *currency != walletName || !amountText) return;
  amountText->text = ScreenSupport::WalletAmount(
      walletName, DataManager::Instance()->GetCashByCurrencyName(walletName));
}

}  // namespace bs
