#pragma once

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Input;
class Properties;

// The hint that points at the PayPal wallet after the first PayPal reward
// ("PP_AM/CashOutNewbieView" on "TipLayer"). No arguments, and no buttons of its own: opening
// the PayPal wallet closes it, and so does the player's next press anywhere, which still goes on
// to whatever is under it (the hint never catches the pointer).
//
// The hint belongs to the game screen it points into: its template draws it just over that
// screen, under every popup, full screen and advert, and it hides its marker while anything
// covers the wallet (the game's own panels and the wheel share the screen's canvas).
class CashOutNewbieView : public UIBaseView {
 public:
  // The marker, placed over the PayPal wallet button.
  Node* btn = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;

  // Template property: "btn" (node path from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // A press at the marker's centre, the wallet's place, would reach the PayPal wallet.
  bool WalletUncovered(const Input& input) const;

  NodeRef btnRef_;
  // The marker was on screen in the last frame, so a press now was made with the hint in view.
  bool shown_ = false;
};

}  // namespace bs
