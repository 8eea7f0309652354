/*
 * Shows a static announcement whose button hides the window without destroying it, so it can be
 * shown again.
 */
#include "cashout/screens/AmazonSuperSalePanel.h"

#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(AmazonSuperSalePanel)

void AmazonSuperSalePanel::Configure(Properties& p) { p.Get("okBtn", okRef_); }

void AmazonSuperSalePanel::Awake() {
  OKBtn = ScreenSupport::ComponentOf<Button>(okRef_);
  if (OKBtn) OKBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
}

// Nothing here needs refreshing on a show, so only the first enable is recorded.
void AmazonSuperSalePanel::OnEnable() {
  if (!isCreate) isCreate = true;
}

}  // namespace bs
