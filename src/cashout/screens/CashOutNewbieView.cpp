#include "cashout/screens/CashOutNewbieView.h"

#include "cashout/core/DataManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutNewbieView)

void CashOutNewbieView::Configure(Properties& p) { p.Get("btn", btnRef_); }

void CashOutNewbieView::Awake() { btn = btnRef_.Get(); }

void CashOutNewbieView::OnEnable() {
  if (!isCreate) isCreate = true;
}

void CashOutNewbieView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  // The wallet reports its place in the game screen's coordinates, which are this full-screen
  // window's too.
  if (btn) btn->SetLocalPosition(cashout::DataManager::Instance()->P1Pos());
}

}  // namespace bs
