#pragma once

#include <string>

#include "cashout/screens/EnterBtnBase.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// A wallet's button on the game screen: shows the wallet's balance and, for PayPal, Amazon and
// BTC, opens the wallet's screen. Shown only while the reward layer is open. With
// isUpdatePosData it tells the data store where it sits, so reward effects fly to it.
class WalletBtn : public EnterBtnBase {
 public:
  std::string walletName = "PayPal";
  Text* amountText = nullptr;
  bool isUpdatePosData = false;

  void AddListener() override;
  void RemoveListener() override;
  // Rewrites the balance when argument 0 of the message names this wallet.
  void RefreshWalletAmount(const MessageEntity* msgEntity);

  // Template properties: "walletName", "amountText" (node path from this node, a Text),
  // "isUpdatePosData".
  void Configure(Properties& p);

 protected:
  void OnEnable() override;

 private:
  void OnClick();
  bool OpensScreen() const;

  Button* button_ = nullptr;
  Image* image_ = nullptr;
};

}  // namespace bs
