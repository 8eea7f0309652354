#pragma once

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The hint that points at the PayPal wallet after the first PayPal reward
// ("PP_AM/CashOutNewbieView" on "TipLayer"). It has no buttons of its own: opening the PayPal
// wallet closes it. No arguments.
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

 private:
  NodeRef btnRef_;
};

}  // namespace bs
