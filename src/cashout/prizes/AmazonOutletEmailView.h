#pragma once

#include <string_view>

#include "cashout/prizes/PrizeEmailView.h"

namespace bs {

class AmazonOutletPanel;

// The delivery address form of the Amazon outlet ("PP_AM/AmazonOutletEmailView" on
// "InfoLayer"): the prize form's fields, filled with the answers stored under `key`. Saving with
// every field filled stores them and hands the e-mail (third field) and the address (fourth) to
// the outlet panel; otherwise the first empty field shows its mark.
//
// Arguments: int index (the outlet item, -1 for the address only), AmazonOutletPanel* (the panel
// that opened it). Stable names: the fields "OutletField0" onwards, "OutletSaveButton",
// "OutletEmailCloseButton".
class AmazonOutletEmailView : public PrizeEmailView {
 public:
  static constexpr std::string_view key = "AmazonOutletEmail";

  AmazonOutletPanel* _amazonOutletPanel = nullptr;
  int _index = -1;

  void UI_OnEnable(const WindowArgs& obj) override;
  void SaveBtnEvent() override;

 private:
  LifetimeRef panelLife_;
};

}  // namespace bs
