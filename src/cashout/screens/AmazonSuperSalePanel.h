#pragma once

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Properties;

// The announcement of the coming sale ("PP_AM/AmazonSuperSalePanel" on "NormalLayer").
//
// Stable name: "SuperSaleOkButton".
class AmazonSuperSalePanel : public UIBaseView {
 public:
  Button* OKBtn = nullptr;

  // Template property: "okBtn" (node path).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  NodeRef okRef_;
};

}  // namespace bs
